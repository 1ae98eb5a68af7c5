#include "camp/record_menu.h"

#include "camp/balloon_viewer.h"
#include "camp/itemlike_submenu.h"
#include "camp/plain_balloons.h"
#include "camp/system.h"
#include "camp/valet_balloon.h"
#include "corex/format.h"
#include "data/info/race_numbers.h"
#include "data/info/tables.h"
#include "data/state/level_state.h"
#include "data/text/text_tables.h"
#include "data/valet/valets.h"
#include "data/valet/youkon.h"
#include "data/valet/youriki.h"
#include "device/sound/sound_effects.h"
#include "ui/menu2/menu_item.h"
#include "ui/widget/menu/menu.h"

#include <algorithm>
#include <map>
#include <set>

namespace pellmar::camp {
namespace {

constexpr text_id caption = 75;
constexpr text_id catalogue_list = 76;
constexpr text_id sorted_list = 77;
constexpr text_id back = 43;
constexpr text_id no_data_text = 193;
constexpr int column = 8;
constexpr int no_data_width = 24;
constexpr std::uint16_t companion_kind = 2;
constexpr std::uint16_t companion_sub = 4;
constexpr std::uint8_t listed_kinds = 0x7B;

std::int32_t sum_parts(const data::youkon_t& youkon)
{
    return youkon[1] + youkon[2] + youkon[3];
}

/// The "no data" text in the middle of the three columns.
wstring_t no_data_right_text()
{
    const wstring_t text = bt_menu_text(no_data_text);
    const int length = static_cast<int>(text.view().size());
    const int left = std::max((no_data_width - length) / 2 + 3, 0);
    const int right = std::max(no_data_width - length - left, 0);
    return FormatString(u"%*s%*s%*s", left, u"", length, text, right, u"");
}

} // namespace

// The rows.

std::uint32_t record_menu_t::data_t::text_colour(bool /*enabled*/) const
{
    switch (state) {
    case no_data: return 0xFF808080;
    case in_party: return 0xFFFFFF00;
    default: return 0xFFFFFFFF;
    }
}

void record_menu_t::data_t::describe(pieces_t& pieces, std::int32_t /*mode*/) const
{
    balloon_viewer_t* viewer = system->balloon_viewer.get();
    if (!viewer)
        return;
    if (state == no_data)
        pieces.push_back(make_title_balloon(*viewer, label()));
    else
        describe_detail(pieces, *viewer);
}

result_id record_menu_t::data_t::decide(itemlike_menu_t&, menu2::CMenu2Item&,
                                        const inputter::state_t&, bool) const
{
    sound::play_se(u"se001");
    return result_id::close;
}

void record_menu_t::data_t::make_right_text()
{
    if (state == no_data) {
        right = no_data_right_text();
        return;
    }
    const stats_t stats = row_stats();
    right =
        FormatString(u"%*d%*d%*d", column, stats.level, column, stats.rank, column, stats.youkon);
}

wstring_t record_menu_t::active_data_t::label() const
{
    return bt_name(unit);
}

record_menu_t::data_t::stats_t record_menu_t::active_data_t::row_stats() const
{
    // The level it fights at: what its best experience reaches, and never below its own level.
    return {data::valet_battle_level(unit), data::valet_youriki_rank(unit),
            sum_parts(data::valet_youkon_block(unit))};
}

void record_menu_t::active_data_t::describe_detail(pieces_t& pieces, balloon_viewer_t& viewer) const
{
    pieces.push_back(valet_balloon_plain(viewer, unit, valet_under_line::none));
}

std::unique_ptr<itemlike_data_t> record_menu_t::active_data_t::clone() const
{
    auto copy = std::make_unique<active_data_t>(*this);
    copy->make_right_text();
    return copy;
}

wstring_t record_menu_t::inactive_data_t::label() const
{
    return bt_text_get(text_table::race, unit);
}

record_menu_t::data_t::stats_t record_menu_t::inactive_data_t::row_stats() const
{
    if (!has_record)
        return {1, 0, 0};
    return {data::level_from_experience(experience, data::player_max_level()), rank,
            sum_parts(youkon)};
}

void record_menu_t::inactive_data_t::describe_detail(pieces_t& pieces,
                                                     balloon_viewer_t& viewer) const
{
    pieces.push_back(make_title_balloon(viewer, label()));
}

std::unique_ptr<itemlike_data_t> record_menu_t::inactive_data_t::clone() const
{
    auto copy = std::make_unique<inactive_data_t>(*this);
    copy->make_right_text();
    return copy;
}

// The lists.

record_menu_t::plugin_t::plugin_t(system_t& system, bool sorted) : system(&system), sorted(sorted)
{
    const wstring_t level = bt_menu_text(203, 3);
    const wstring_t rank = bt_menu_text(164);
    const wstring_t youkon = bt_menu_text(150);
    title_ = bt_menu_text(sorted ? sorted_list : catalogue_list);
    header_ = FormatString(u"%*s%*s%*s", column, level, column, rank, column, youkon);
    data::initialize_party();
    if (sorted)
        list_sorted();
    else
        list_catalogue();
    for (const auto& row : rows)
        row->make_right_text();
}

void record_menu_t::plugin_t::list_catalogue()
{
    for (const info::racenoinf_t& record : info::race_number_rows()) {
        if (record.kind != companion_kind || record.sub != companion_sub)
            continue;
        const bool present = data::valet_exists(record.unit_id);
        rows.push_back(std::make_unique<active_data_t>(
            system, record.unit_id, false, present ? data_t::has_data : data_t::no_data));
    }
}

void record_menu_t::plugin_t::list_sorted()
{
    std::set<std::int32_t> seen;
    std::multimap<std::u16string, std::unique_ptr<data_t>> order;
    const std::size_t variant = is_japanese_language() ? 2 : 0;
    for (const auto& [id, valet] : data::valet_map()) {
        const std::int32_t race = info::valet_race_number(id);
        if (race != 0 && !seen.insert(race).second)
            continue;
        order.emplace(bt_text_get(text_table::name, id, variant).str(),
                      std::make_unique<active_data_t>(system, id, false, data_t::in_party));
    }
    for (const auto& [race, record] : data::valet_records()) {
        if (race == 0 || !seen.insert(race).second)
            continue;
        auto row = std::make_unique<inactive_data_t>(system, race, true, data_t::has_data);
        row->experience = record.experience;
        row->rank = record.youriki_rank;
        row->youriki = record.youriki;
        row->youkon = record.youkon;
        row->has_record = true;
        order.emplace(bt_text_get(text_table::race, race, variant).str(), std::move(row));
    }
    for (const info::racenoinf_t& record : info::race_number_rows()) {
        const auto first_byte = static_cast<std::uint8_t>(record.kind & 0xFF);
        const std::int32_t race = record.race_number;
        if ((first_byte & listed_kinds) == 0 || race == 0 || !seen.insert(race).second)
            continue;
        order.emplace(bt_text_get(text_table::race, race, variant).str(),
                      std::make_unique<inactive_data_t>(system, race, true, data_t::no_data));
    }
    for (auto& [text, row] : order)
        rows.push_back(std::move(row));
}

void record_menu_t::plugin_t::populate(widget::menu::menu_t& widget, itemlike_menu_t& /*menu*/)
{
    for (const auto& row : rows)
        add_row(widget, row->clone());
}

// The menu.

record_menu_t::record_menu_t(const std::shared_ptr<record_menu_t>& self, system_t& system,
                             const chain_t& ancestors)
    : menu_node_t(self, system, ancestors)
{
    if (system.balloon_viewer)
        balloon_token = system.balloon_viewer->show();
    position = placement();
    position.y = 133;
    build();
}

void record_menu_t::build()
{
    build_widget(20, position, -1, -1, 0,
                 [](widget::menu::menu_t& widget, position_restorer_t::store_t&) {
                     widget.set_icon_image(u"battle\\bt_icons16");
                     widget.set_caption(bt_menu_text(caption).view(), 0xFF00FFFF);
                     for (const text_id id : {catalogue_list, sorted_list, back})
                         widget.add_item(bt_menu_text(id).view(), any::CAny(id));
                 });
}

void record_menu_t::decide(menu2::CMenu2Item* item, const any::CAny& payload,
                           const inputter::state_t& state, bool /*flag*/)
{
    const auto hold = self.lock();
    const text_id id = payload.is_integer() ? payload.integer() : 0;
    if (id == back) {
        sound::play_se(u"se002");
        state.consume();
        suicide();
        return;
    }
    if (id == catalogue_list || id == sorted_list) {
        if (item)
            item->SetMarkedColour();
        open_submenu(*this, std::make_unique<plugin_t>(*system, id == sorted_list), state);
        return;
    }
    sound::play_se(u"se003");
}

void record_menu_t::on_focus(menu2::CMenu2Item* item, pieces_t& pieces)
{
    const any::CAny* payload = widget && item ? widget->user_data_of(item) : nullptr;
    if (payload && payload->is_integer() && payload->integer() != 0 && system->balloon_viewer)
        pieces.push_back(make_text_balloon(*system->balloon_viewer, payload->integer()));
}

bool open_record_menu(menu_node_t& menu, const inputter::state_t& state)
{
    const auto opened = pre_shared::make<record_menu_t>(*menu.system, menu.chain);
    if (!opened || !opened->is_attached())
        return false;
    menu.cursor_memory = menu.capture_position();
    state.consume();
    return true;
}

} // namespace pellmar::camp
