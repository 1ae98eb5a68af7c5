#include "camp/buildup_menu.h"

#include "camp/itemlike_menu.h"
#include "camp/money_viewer.h"
#include "camp/plain_balloons.h"
#include "camp/system.h"
#include "camp/valet_balloon.h"
#include "camp/valet_growth.h"
#include "camp/valet_submenu.h"
#include "corex/format.h"
#include "data/state/level_state.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"
#include "data/valet/build_up.h"
#include "data/valet/valets.h"
#include "device/sound/sound_effects.h"
#include "ui/menu2/grid_menu.h"
#include "ui/menu2/menu_item.h"
#include "ui/widget/menu/menu.h"

namespace pellmar::camp {
namespace {

constexpr text_id back = 43;
constexpr text_id levels_row = 122;
constexpr text_id at_highest_level = 167;
constexpr text_id too_little_youkon = 114;
constexpr int visible_rows = 10;

/// The level that training counts from: the one the valet sets out with, which a build-up raises
/// while the valet's own level stays until the party rests.
std::int32_t trained_level(std::int32_t valet_id)
{
    return data::valet_battle_level(valet_id);
}

} // namespace

bool buildup_menu_t::rows_ready = false;
std::weak_ptr<buildup_menu_t> buildup_menu_t::current;

wstring_t buildup_menu_t::data_t::right_text() const
{
    if (!data::valet_exists(valet_id))
        return {};
    return FormatString(u"%I32i%s", trained_level(valet_id), u"");
}

std::uint32_t buildup_menu_t::data_t::text_colour(bool enabled) const
{
    const bool below_top = trained_level(valet_id) < data::valet_max_level();
    return enabled && below_top ? 0xFFFFFFFFu : 0xFF808080u;
}

result_id buildup_menu_t::data_t::decide(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                                         const inputter::state_t& state, bool /*flag*/) const
{
    return open_valet_submenu<buildup_menu_t>(*this, menu, item, state);
}

void buildup_menu_t::data_t::describe_parts(pieces_t& parts, balloon_viewer_t* viewer) const
{
    if (viewer)
        add_valet_sheet(*system, parts, valet_id, info_kind);
    if (!data::valet_exists(valet_id))
        return;
    const std::int32_t level = trained_level(valet_id);
    const std::int32_t next = std::min(level + 1, data::valet_max_level());
    const std::vector<std::int32_t> c = data::buildup_costs_between(level, next, false);
    if (c.size() >= 2 && system->money_viewer)
        parts.push_back(system->money_viewer->preview(-c[1]));
}

buildup_menu_t::plugin_t::plugin_t(system_t& system)
    : valet_plugin_t(system), preview_switch(std::make_shared<bool>(true))
{
    valet_experience_flags.push_back(preview_switch);
}

std::unique_ptr<itemlike_plugin_t> make_buildup_plugin(system_t& system)
{
    return std::make_unique<buildup_menu_t::plugin_t>(system);
}

buildup_menu_t::buildup_menu_t(const std::shared_ptr<buildup_menu_t>& self, system_t& system,
                               const chain_t& ancestors, const data_t& valet_row)
    : itemlike_submenu_t(self, system, ancestors, valet_row),
      valet_row(static_cast<const data_t*>(row.get()))
{
    if (system.balloon_viewer)
        passive_part = valet_balloon_plain(*system.balloon_viewer, valet_row.valet_id,
                                           valet_under_line::level);
    position = row_placement(*this, 0.0f, 1.0f);
    build();
}

void buildup_menu_t::build()
{
    rows_ready = false;
    current = std::static_pointer_cast<buildup_menu_t>(self.lock());
    const std::int32_t valet_id = valet_row->valet_id;
    costs = data::build_up_costs(valet_id, true);
    const bool has_choices = costs.size() >= 2;
    const auto rows = [this, valet_id, has_choices](widget::menu::menu_t& widget,
                                                    position_restorer_t::store_t&) {
        if (!has_choices) {
            const bool at_top = data::build_up_costs(valet_id, false).size() < 2;
            // The notice carries a number of no levels, so that Enter or a click on it closes it
            // as deciding it should; a row that carries nothing is never reported as decided.
            widget.insert_item(-1,
                               bt_menu_text(at_top ? at_highest_level : too_little_youkon).view(),
                               any::CAny(0), 0xFFFFFFFF, 2);
            widget.grid().show_cursor = false;
            // With no cursor to rest on it, a left click anywhere closes it, as Escape does.
            widget.grid().decide_anywhere = true;
            return;
        }
        const auto n = static_cast<std::int32_t>(costs.size());
        for (std::int32_t k = n - 1; k >= 1; --k)
            widget.insert_item(1, FormatString(bt_menu_text(levels_row).view(), k).view(),
                               any::CAny(k));
        widget.insert_item(1, bt_menu_text(back).view(), any::CAny(true));
        widget.set_rows_shown(visible_rows);
        widget.pending_cursor = n - 2;
        rows_ready = true;
    };
    build_widget(20, has_choices ? position : position_t{}, 1, -1, 0, rows);
}

std::int32_t buildup_menu_t::filter_command(std::int32_t command, std::int32_t a, std::int32_t b)
{
    return page_sideways(command, a, b);
}

void buildup_menu_t::decide(menu2::CMenu2Item* /*item*/, const any::CAny& payload,
                            const inputter::state_t& state, bool /*flag*/)
{
    const auto hold = self.lock();
    if (payload.is_boolean()) {
        if (!payload.boolean())
            return;
        sound::play_se(u"se002");
        state.consume();
        suicide();
        return;
    }
    const std::int32_t levels = payload.integer();
    if (payload.is_integer() && levels >= 1) {
        build_up(levels, state);
        return;
    }
    state.consume();
    suicide();
}

void buildup_menu_t::build_up(std::int32_t levels, const inputter::state_t& state)
{
    const std::int32_t valet_id = valet_row->valet_id;
    if (static_cast<std::size_t>(levels) >= costs.size()) {
        sound::play_se(u"se003");
        return;
    }
    valet_growth_t growth(valet_id, true);
    if (!data::btl_build_up_valet(valet_id, levels).done) {
        sound::play_se(u"se003");
        return;
    }
    if (system->money_viewer) {
        system->money_viewer->set_amount(counter_amount(system->money_viewer->kind));
        system->money_viewer->refresh();
    }
    play(*system, *this);
    if (system->balloon_viewer)
        growth.holders.push_back(
            valet_balloon_plain(*system->balloon_viewer, valet_id, valet_under_line::level));
    growth.report(*system, {}, valet_notice_offset);
    state.consume();
    suicide();
}

void buildup_menu_t::on_focus(menu2::CMenu2Item* item, pieces_t& pieces)
{
    const any::CAny* payload = widget && item ? widget->user_data_of(item) : nullptr;
    if (!payload)
        return;
    if (payload->is_boolean()) {
        if (system->money_viewer)
            pieces.push_back(system->money_viewer->preview(0));
        if (payload->boolean() && system->balloon_viewer)
            pieces.push_back(make_text_balloon(*system->balloon_viewer, back));
        return;
    }
    const std::int32_t k = payload->integer();
    if (!payload->is_integer() || k < 1 || static_cast<std::size_t>(k) >= costs.size())
        return;
    if (system->money_viewer)
        pieces.push_back(system->money_viewer->preview(-costs[k]));
    if (system->balloon_viewer)
        pieces.push_back(valet_balloon_level_preview(*system->balloon_viewer, valet_row->valet_id,
                                                     k, valet_under_line::level));
}

} // namespace pellmar::camp
