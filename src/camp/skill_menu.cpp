#include "camp/skill_menu.h"

#include "battle/interface/hud/message_box.h"
#include "camp/itemlike_menu.h"
#include "camp/itemlike_submenu.h"
#include "camp/skill_balloon.h"
#include "camp/summon_menu.h"
#include "camp/system.h"
#include "camp/tool_menus.h"
#include "corex/format.h"
#include "data/info/floor_row.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/query/io.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"
#include "device/sound/sound_effects.h"
#include "ui/widget/menu/menu.h"

#include <algorithm>

namespace pellmar::camp {

namespace {

namespace text {
constexpr std::int32_t skill_prefix = 18;
constexpr std::int32_t title = 37;
constexpr std::int32_t subtitle = 129;
constexpr std::int32_t variable_cost = 170;
constexpr std::int32_t group_heading = 194;
constexpr std::int32_t partner_heading = 195;
} // namespace text

/// The variant of a command text that says why it is refused.
constexpr std::size_t refusal_variant = 3;
constexpr std::int32_t notice_class = 0x13;
constexpr std::int32_t grouped_class = 0x14;
constexpr int max_rows = 15;

std::int32_t skill_class(std::int32_t id)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(id) >> 24);
}

std::int32_t active_member()
{
    const auto& list = data::ivalue_list();
    return list.empty() ? 0 : list.front();
}

void add_example_row(widget::menu::menu_t& widget, system_t* system, wstring_t text)
{
    add_row(widget, std::make_unique<itemlike_example_data_t>(
                        system, std::make_shared<const wstring_t>(std::move(text))));
}

} // namespace

bool skills_are_free()
{
    const std::int32_t difficulty = info::difficulty_id();
    if (difficulty == 0)
        return false;
    const info::difficultyinf_t* row = info::find_difficultyinf(difficulty);
    return row && row->free_skills;
}

wstring_t make_cost_text(const info::skillinf_t& record, const wstring_t& prefix, bool zero_cost)
{
    if (!zero_cost && record.mp_cost < 0)
        return bt_menu_text(text::variable_cost);
    const std::int32_t value = zero_cost ? 0 : record.mp_cost;
    return FormatString(u" %s %d", prefix, value);
}

std::shared_ptr<void> make_skill_row_balloon(system_t& system, std::int32_t skill_id,
                                             row_key_t key, const info::skillinf_t* record)
{
    if (!system.balloon_viewer)
        return nullptr;
    const std::int32_t entry[2] = {key.id, key.sub};
    return make_skill_balloon(*system.balloon_viewer, skill_id, entry, record);
}

skill_menu_t::data_t::data_t(system_t* system, std::int32_t skill_id)
    : itemlike_data_t(system), skill_id(skill_id), record(info::find_skillinf(skill_id)),
      cost_free(skills_are_free()), opens_summon(skill_id == summon_skill_id),
      notice_only(skill_class(skill_id) == notice_class)
{
}

row_key_t skill_menu_t::data_t::key() const
{
    if (notice_only)
        return {};
    if (record && record->basic_attack)
        return {basic_attack_key, 0};
    return {skill_id, 0};
}

wstring_t skill_menu_t::data_t::label() const
{
    return bt_menu_text(text::skill_prefix) + bt_name(skill_id);
}

wstring_t skill_menu_t::data_t::right_text() const
{
    if (notice_only)
        return {};
    if (!record)
        return u"   0";
    return make_cost_text(*record, u" ", cost_free);
}

bool skill_menu_t::data_t::is_enabled() const
{
    return notice_only || opens_summon || system->io->can_use_skill(record);
}

void skill_menu_t::data_t::on_focus(pieces_t& pieces) const
{
    if (auto part = make_skill_row_balloon(*system, skill_id, key(), record)) {
        balloon = part;
        pieces.push_back(std::move(part));
    }
    if (record)
        keep_preview(*system, pieces, system->io->preview_skill(*record));
}

result_id skill_menu_t::data_t::decide(itemlike_menu_t& menu, menu2::CMenu2Item&,
                                       const inputter::state_t& state, bool) const
{
    if (notice_only) {
        // The balloon stays up with the box; the menu shows its row's balloon again after it.
        std::shared_ptr<void> shown = balloon.lock();
        const std::weak_ptr<node_t> weak = menu.self;
        const auto closed = [shown, weak]() mutable {
            shown.reset();
            if (const auto node = std::dynamic_pointer_cast<menu_node_t>(weak.lock()))
                node->notify_selection();
        };
        Interface::make_notice_msgbox(*system,
                                      bt_menu_text(text::partner_heading, refusal_variant), closed);
        sound::play_se(sound::cue::decide);
        return result_id::stay;
    }
    std::unique_ptr<itemlike_plugin_t> child;
    if (opens_summon)
        child = make_summon_plugin(*system, skill_id);
    else if (record && record->id == food_skill_id)
        child = make_food2sweets_plugin(*system, record);
    if (child) {
        open_submenu(menu, std::move(child), state);
        return result_id::stay;
    }
    // The menus hand the frame's input on as it came; using a skill may consume it.
    return system->io->use_skill(record, const_cast<inputter::state_t&>(state));
}

std::unique_ptr<itemlike_data_t> skill_menu_t::data_t::clone() const
{
    auto copy = std::make_unique<data_t>(*this);
    copy->balloon.reset();
    return copy;
}

const info::skill_list_t& skill_menu_t::plugin_t::own_list() const
{
    const std::int32_t member = active_member();
    auto found = own_lists.find(member);
    if (found == own_lists.end())
        found = own_lists.emplace(member, system->io->get_skill_list()).first;
    return found->second;
}

const info::skill_list_t& skill_menu_t::plugin_t::partner_list() const
{
    // Both members' lists come from one look at the growth record, on the first request.
    if (partner_lists.empty())
        partner_lists = partner_skill_lists(*system->io);
    static const info::skill_list_t none;
    const auto found = partner_lists.find(active_member());
    return found != partner_lists.end() ? found->second : none;
}

int skill_menu_t::plugin_t::row_count() const
{
    const auto own = static_cast<int>(own_list().size());
    const auto partner = static_cast<int>(partner_list().size());
    const int empty_row = system->io->in_battle() ? 0 : 1;
    return std::min(max_rows, own + partner + empty_row + (partner > 0 ? 1 : 0));
}

wstring_t skill_menu_t::plugin_t::title() const
{
    return bt_menu_text(text::title);
}

wstring_t skill_menu_t::plugin_t::subtitle() const
{
    return bt_menu_text(text::subtitle);
}

void skill_menu_t::plugin_t::populate(widget::menu::menu_t& widget, itemlike_menu_t&)
{
    initial_index = -1;
    const std::int32_t member = active_member();
    const std::int32_t other = member == 10 ? 20 : member == 20 ? 10 : 0;
    for (const skill_menu_row_t& row : skill_menu_rows(own_list(), partner_list())) {
        switch (row.heading) {
        case skill_menu_row_t::heading_t::none:
            add_row(widget, std::make_unique<data_t>(system, row.skill_id));
            break;
        case skill_menu_row_t::heading_t::group:
            add_example_row(widget, system, bt_menu_text(text::group_heading));
            break;
        case skill_menu_row_t::heading_t::partner:
            add_example_row(widget, system,
                            FormatString(bt_menu_text(text::partner_heading), bt_name(other)));
            break;
        }
    }
}

std::map<std::int32_t, info::skill_list_t> partner_skill_lists(const io_t& io)
{
    std::map<std::int32_t, info::skill_list_t> taught{{10, {}}, {20, {}}};
    const data::level_passive_map_t growth = io.get_growth_record();
    for (const info::learned_skill_t& entry : io.get_passive_list()) {
        if (!info::find_skillinf(entry.id()))
            continue;
        for (auto& [member, list] : taught)
            if (data::growth_allows(growth, entry.id(), member))
                list.push_back(entry);
    }
    return taught;
}

std::vector<skill_menu_row_t> skill_menu_rows(const info::skill_list_t& own,
                                              const info::skill_list_t& partner)
{
    using heading_t = skill_menu_row_t::heading_t;
    std::vector<skill_menu_row_t> rows;
    const auto grouped = [](const info::learned_skill_t& entry) {
        return skill_class(entry.id()) == grouped_class;
    };
    for (const info::learned_skill_t& entry : own)
        if (!grouped(entry))
            rows.push_back({entry.id(), heading_t::none});
    if (std::any_of(own.begin(), own.end(), grouped)) {
        rows.push_back({0, heading_t::group});
        for (const info::learned_skill_t& entry : own)
            if (grouped(entry))
                rows.push_back({entry.id(), heading_t::none});
    }
    if (partner.empty())
        return rows;
    rows.push_back({0, heading_t::partner});
    for (const info::learned_skill_t& entry : partner)
        rows.push_back({entry.id(), heading_t::none});
    return rows;
}

std::unique_ptr<itemlike_plugin_t> make_skill_plugin(system_t& system)
{
    return std::make_unique<skill_menu_t::plugin_t>(system);
}

} // namespace pellmar::camp
