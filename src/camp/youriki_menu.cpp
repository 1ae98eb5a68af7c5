#include "camp/youriki_menu.h"

#include "battle/interface/hud/message_box.h"
#include "camp/itemlike_menu.h"
#include "camp/itemlike_submenu.h"
#include "camp/money_viewer.h"
#include "camp/plain_balloons.h"
#include "camp/system.h"
#include "camp/valet_balloon.h"
#include "camp/valet_growth.h"
#include "camp/valet_submenu.h"
#include "camp/valet_plugins.h"
#include "camp/valet_tables.h"
#include "corex/format.h"
#include "data/info/tables.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"
#include "data/valet/valets.h"
#include "data/valet/youriki.h"
#include "device/sound/sound_effects.h"
#include "ui/menu2/menu_item.h"
#include "ui/widget/menu/menu.h"

#include <algorithm>

namespace pellmar::camp {
namespace {

constexpr text_id back = 43;
constexpr text_id reset = 62;
constexpr text_id nothing_to_reset = 189;
constexpr text_id reset_question = 187;
constexpr text_id reset_done = 188;
constexpr text_id too_little_youkon = 114;

/// The row text of a rank by its state: available, acquired, else out of reach.
text_id rank_text(std::int32_t state)
{
    return state == youriki_menu_t::skill_t::available  ? 190
           : state == youriki_menu_t::skill_t::acquired ? 192
                                                        : 191;
}

text_id refusal_text(std::int32_t state)
{
    return state == youriki_menu_t::skill_t::acquired       ? 165
           : state == youriki_menu_t::skill_t::lacks_points ? 166
                                                            : too_little_youkon;
}

bool youriki_locked(std::int32_t valet_id)
{
    const info::unitinf_t* unit = valet_id != 0 ? info::find_unitinf(valet_id) : nullptr;
    return !unit || unit->guest;
}

} // namespace

bool youriki_menu_t::rows_ready = false;
std::weak_ptr<youriki_menu_t> youriki_menu_t::current;

// The rows of the list.

wstring_t youriki_menu_t::data_t::right_text() const
{
    return FormatString(u"%I32i%s", data::valet_youriki_rank(valet_id), u"");
}

std::uint32_t youriki_menu_t::data_t::text_colour(bool enabled) const
{
    constexpr std::uint32_t grey = 0xFF808080, white = 0xFFFFFFFF, yellow = 0xFFFFFF00;
    if (!enabled)
        return grey;
    const std::int32_t rank = data::valet_youriki_rank(valet_id);
    const std::int32_t limit = data::youriki_rank_limit(valet_id);
    if (rank >= limit)
        return yellow;
    if (rank >= 1)
        return white;
    const bool can_start =
        limit > 0 && data::valet_youriki(valet_id) >= data::youriki_for_rank(rank + 1);
    return can_start ? white : grey;
}

result_id youriki_menu_t::data_t::decide(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                                         const inputter::state_t& state, bool /*flag*/) const
{
    return open_valet_submenu<youriki_menu_t>(*this, menu, item, state);
}

void youriki_menu_t::data_t::describe_parts(pieces_t& parts, balloon_viewer_t* viewer) const
{
    if (viewer)
        add_valet_sheet(*system, parts, valet_id, info_kind);
    // The counter shows what the next rank would cost.
    if (auto* counter = dynamic_cast<dynamic_youkon_viewer_t*>(system->money_viewer.get())) {
        const std::int32_t rank = data::valet_youriki_rank(valet_id);
        parts.push_back(counter->preview(-data::plan_youriki_rank(valet_id, rank, rank + 1).cost));
    }
    if (auto table = show_youriki_table(valet_id, 0))
        parts.push_back(std::move(table));
}

void youriki_menu_t::data_t::preview_change(pieces_t& parts, balloon_viewer_t* viewer,
                                            std::int32_t from, std::int32_t to) const
{
    const data::youriki_trial_t plan =
        valet_id != 0 ? data::plan_youriki_rank(valet_id, from, to) : data::youriki_trial_t{};
    const std::int32_t gain = plan.rank - data::valet_youriki_rank(valet_id);
    if (viewer)
        parts.push_back(
            valet_balloon_youriki_preview(*viewer, valet_id, &gain, valet_under_line::youriki));
    if (auto* counter = dynamic_cast<dynamic_youkon_viewer_t*>(system->money_viewer.get()))
        parts.push_back(counter->preview(-plan.cost));
    if (auto table = show_youriki_table(valet_id, to - from))
        parts.push_back(std::move(table));
}

std::unique_ptr<itemlike_plugin_t> make_youriki_plugin(system_t& system)
{
    return std::make_unique<youriki_menu_t::plugin_t>(system);
}

// The menu of one valet's ranks.

youriki_menu_t::youriki_menu_t(const std::shared_ptr<youriki_menu_t>& self, system_t& system,
                               const chain_t& ancestors, const data_t& valet_row)
    : menu_node_t(self, system, ancestors), row(valet_row.clone()),
      valet_row(dynamic_cast<const data_t*>(row.get()))
{
    if (system.balloon_viewer)
        passive_part = valet_balloon_plain(*system.balloon_viewer, valet_row.valet_id,
                                           valet_under_line::youriki);
    position = row_placement(*this, 0.0f, 1.0f);
    build();
}

std::vector<youriki_menu_t::skill_t> youriki_menu_t::list_ranks(std::int32_t valet_id)
{
    const bool locked = youriki_locked(valet_id);
    const std::int32_t limit = data::youriki_rank_limit(valet_id);
    const std::int32_t current_rank = data::valet_youriki_rank(valet_id);
    const std::int32_t points = data::valet_youriki(valet_id);
    const std::int32_t means = data::party_money();
    std::vector<skill_t> ranks;
    for (std::int32_t i = 1; i <= limit; ++i) {
        const data::youriki_trial_t plan = data::plan_youriki_rank(valet_id, current_rank, i);
        skill_t skill;
        skill.state = plan.rank <= current_rank                           ? skill_t::acquired
                      : plan.requirement > 0 && plan.requirement > points ? skill_t::lacks_points
                      : plan.cost > 0 && plan.cost > means                ? skill_t::lacks_youkon
                      : locked                                            ? skill_t::locked
                                                                          : skill_t::available;
        skill.skill_id = data::valet_exists(valet_id) ? data::youriki_rank_skill(valet_id, i) : 0;
        skill.record = skill.skill_id != 0 ? info::find_skillinf(skill.skill_id) : nullptr;
        skill.rank = plan.rank;
        skill.rank_delta = plan.rank - current_rank;
        skill.requirement = plan.requirement;
        skill.cost = plan.cost;
        ranks.push_back(skill);
    }
    return ranks;
}

void youriki_menu_t::build()
{
    rows_ready = false;
    current = std::static_pointer_cast<youriki_menu_t>(self.lock());
    const std::int32_t valet_id = valet_row ? valet_row->valet_id : 0;
    current_rank = data::valet_youriki_rank(valet_id);
    ranks = list_ranks(valet_id);
    build_widget(25, {}, -1, -1, 0,
                 [this, valet_id](widget::menu::menu_t& widget, position_restorer_t::store_t&) {
                     widget.set_caption(bt_name(valet_id).view(), 0xFF00FFFF);
                     int cursor = -1;
                     for (const skill_t& skill : ranks) {
                         const bool open = skill.state == skill_t::available;
                         widget.add_item(FormatString(bt_menu_text(rank_text(skill.state)).view(),
                                                      bt_name(skill.skill_id))
                                             .view(),
                                         any::CAny::of(skill), open ? 0xFFFFFFFF : 0xFF808080);
                         if (open)
                             cursor = static_cast<int>(&skill - ranks.data());
                     }
                     const bool has_rank = current_rank > 0;
                     widget.add_item(bt_menu_text(reset).view(),
                                     any::CAny(has_rank ? reset : nothing_to_reset),
                                     has_rank ? 0xFFFFFFFF : 0xFF808080);
                     widget.add_item(bt_menu_text(back).view(), any::CAny(back));
                     widget.pending_cursor = cursor;
                     rows_ready = true;
                 });
}

void youriki_menu_t::decide(menu2::CMenu2Item* /*item*/, const any::CAny& payload,
                            const inputter::state_t& state, bool /*flag*/)
{
    const auto hold = self.lock();
    if (const skill_t* skill = payload.get<skill_t>()) {
        if (skill->state == skill_t::available)
            raise(*skill, state);
        else if (skill->state == skill_t::locked)
            sound::play_se(u"se003");
        else
            notice(refusal_text(skill->state), {}, false);
        return;
    }
    switch (payload.integer()) {
    case back:
        sound::play_se(u"se002");
        state.consume();
        suicide();
        return;
    case reset: ask_reset(); return;
    case nothing_to_reset: notice(nothing_to_reset, {}, false); return;
    default: sound::play_se(u"se003");
    }
}

void youriki_menu_t::raise(const skill_t& skill, const inputter::state_t& state)
{
    const std::int32_t valet_id = valet_row->valet_id;
    valet_growth_t growth(valet_id);
    if (!data::raise_youriki_rank(valet_id, skill.rank_delta)) {
        sound::play_se(u"se003");
        return;
    }
    if (system->money_viewer)
        system->money_viewer->refresh();
    play(*system, *this);
    if (system->balloon_viewer)
        growth.holders.push_back(
            valet_balloon_plain(*system->balloon_viewer, valet_id, valet_under_line::youriki));
    if (auto table = show_youriki_table(valet_id, 0))
        growth.holders.push_back(std::move(table));
    growth.report(*system, {}, valet_notice_offset);
    state.consume();
    suicide();
}

void youriki_menu_t::ask_reset()
{
    auto token = std::make_shared<restore_token_t>(make_restore_token());
    sound::play_se(u"se001");
    const std::int32_t valet_id = valet_row->valet_id;
    const wstring_t question = FormatString(bt_menu_text(reset_question).view(), bt_name(valet_id));
    Interface::make_query_msgbox(
        *system, question, {},
        [token, valet_id](bool yes) {
            const auto menu = std::dynamic_pointer_cast<youriki_menu_t>(token->menu.lock());
            if (yes && menu) {
                data::set_valet_youriki_rank(valet_id, 0);
                if (info::find_unitinf(valet_id))
                    data::sync_shared_youriki(valet_id);
            }
            if (!yes || !menu || data::valet_youriki_rank(valet_id) != 0) {
                restore(*token);
                return;
            }
            menu->notify_selection();
            sound::play_se(u"ef098");
            menu->notice(reset_done,
                         FormatString(bt_menu_text(reset_done).view(), bt_name(valet_id)), true);
        },
        false);
}

void youriki_menu_t::notice(text_id id, const wstring_t& text, bool close_after)
{
    auto token = std::make_shared<restore_token_t>(make_restore_token());
    Interface::make_notice_msgbox(*system, text.empty() ? bt_menu_text(id) : text,
                                  [token, close_after] {
                                      const auto menu = restore(*token);
                                      if (menu && close_after)
                                          menu->suicide();
                                  });
    if (!close_after)
        sound::play_se(u"se003");
}

youriki_menu_t::restore_token_t youriki_menu_t::make_restore_token() const
{
    return {focus_pieces, self};
}

std::shared_ptr<youriki_menu_t> youriki_menu_t::restore(restore_token_t& token)
{
    auto menu = std::dynamic_pointer_cast<youriki_menu_t>(token.menu.lock());
    if (!menu) {
        token.pieces.clear();
        return {};
    }
    // What the box showed stays until the menu goes; the cursor's row describes itself again.
    // The menu keeps them, not the camp visit: the visit lets go of what it keeps only when it
    // ends, so a change preview or a balloon kept there would come back into view, out of date,
    // whenever nothing newer covered it, long after this menu had closed.
    for (auto& piece : token.pieces)
        menu->kept_pieces.push_back(std::move(piece));
    token.pieces.clear();
    menu->notify_selection();
    return menu;
}

void youriki_menu_t::on_focus(menu2::CMenu2Item* item, pieces_t& pieces)
{
    const any::CAny* payload = widget && item ? widget->user_data_of(item) : nullptr;
    if (!payload || !valet_row)
        return;
    balloon_viewer_t* viewer = system->balloon_viewer.get();
    if (const skill_t* skill = payload->get<skill_t>()) {
        valet_row->preview_change(pieces, viewer, current_rank,
                                  std::max(current_rank, skill->rank));
        return;
    }
    if (payload->integer() == reset) {
        valet_row->preview_change(pieces, viewer, current_rank, 0);
        return;
    }
    if (auto* counter = dynamic_cast<dynamic_youkon_viewer_t*>(system->money_viewer.get()))
        pieces.push_back(counter->preview(0));
    // Only a row that carries the boolean true gets the help of the back text; the back row here
    // carries its command.
    if (payload->boolean() && viewer)
        pieces.push_back(make_text_balloon(*viewer, back));
    if (auto table = show_youriki_table(valet_row->valet_id, 0))
        pieces.push_back(std::move(table));
}

} // namespace pellmar::camp
