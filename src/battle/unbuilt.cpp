// What the battle's presentation does not do yet.

#include "corex/unbuilt.h"

// The orders that show what a turn did: they come with the presentation of conditions, markers
// and removals, and of hiding, hit points and deaths.

#include "battle/turn/turn_orders.h"

namespace pellmar::battle::act {



void build_upd_marker(order_list_t&, std::uint32_t, std::uint32_t, partner_t)
{
    unbuilt("act::build_upd_marker");
}


void push_footer(order_list_t&, const unit::lower_t&, partner_t)
{
    unbuilt("act::push_footer");
}

void push_battle_log(order_list_t&, const unit::unit_t&, partner_t, std::int32_t)
{
    unbuilt("act::push_battle_log");
}

void push_restore_the_world(order_list_t&, const unit::unit_t&, partner_t)
{
    unbuilt("act::push_restore_the_world");
}

void push_show_loss(order_list_t&, const unit::unit_t&, partner_t)
{
    unbuilt("act::push_show_loss");
}

void push_change_tp(order_list_t&, const unit::unit_t&, std::int32_t, std::int32_t)
{
    unbuilt("act::push_change_tp");
}

void push_speak(order_list_t&, const unit::unit_t&, std::int32_t)
{
    unbuilt("act::push_speak");
}

bool build_dp_turn_update(order_list_t&, const unit::unit_t&)
{
    unbuilt("act::build_dp_turn_update");
}

void build_change_dp(order_list_t&, const unit::unit_t&)
{
    unbuilt("act::build_change_dp");
}

void build_player_death(order_list_t&, unit::unit_t&, const logic::hp_change_t&, partner_t)
{
    unbuilt("act::build_player_death");
}

bool push_hp_line(order_list_t&, const unit::unit_t&, partner_t, std::int32_t, std::int32_t,
                  std::int32_t)
{
    unbuilt("act::push_hp_line");
}

void push_se_speak(order_list_t&, const unit::unit_t&, std::int32_t, std::u16string_view, bool)
{
    unbuilt("act::push_se_speak");
}

void push_change_hp(order_list_t&, const unit::unit_t&, double, double, double, std::int32_t,
                    bool)
{
    unbuilt("act::push_change_hp");
}

void push_pop_hp(order_list_t&, const unit::unit_t&, std::int32_t, bool, double)
{
    unbuilt("act::push_pop_hp");
}

void push_dead_anime(order_list_t&, const unit::unit_t&, partner_t)
{
    unbuilt("act::push_dead_anime");
}

void build_dead_to_hide(order_list_t&, unit::unit_t&, const logic::hp_change_t&, partner_t)
{
    unbuilt("act::build_dead_to_hide");
}

void drop_reserve_on_death(order_list_t&, unit::unit_t&, partner_t)
{
    unbuilt("act::drop_reserve_on_death");
}

void present_growth(order_list_t&, unit::enemy_unit_t&, partner_t)
{
    unbuilt("act::present_growth");
}

void fire_reservation(system_t&, const data::reserve_t&, order_list_t&, partner_t)
{
    unbuilt("act::fire_reservation");
}

void lay_traps(system_t&, std::int32_t, order_list_t&)
{
    unbuilt("act::lay_traps");
}

void push_show_dark(order_list_t&, const unit::unit_t*, bool, float)
{
    unbuilt("act::push_show_dark");
}

void push_show_dark_so(action_t&, float)
{
    unbuilt("act::push_show_dark_so");
}

void push_hide(order_list_t&, const unit::npc_unit_t&, const token_t&, double, const unit::unit_t*, bool)
{
    unbuilt("act::push_hide");
}

void push_show(order_list_t&, const unit::npc_unit_t&, const token_t&)
{
    unbuilt("act::push_show");
}

void push_hides_so(action_t&, const unit::npc_unit_t&, const token_t&, double)
{
    unbuilt("act::push_hides_so");
}

void push_shows_so(action_t&, const unit::npc_unit_t&, const token_t&, bool)
{
    unbuilt("act::push_shows_so");
}

void push_hides(order_list_t&, const unit::unit_t&, std::vector<hide_entry_t>, order_flags_t, bool)
{
    unbuilt("act::push_hides");
}

void push_marker_blind(order_list_t&, const unit::unit_t&, order_flags_t, bool)
{
    unbuilt("act::push_marker_blind");
}

void push_markers(order_list_t&, const unit::unit_t&, order_flags_t, std::set<serial_t>)
{
    unbuilt("act::push_markers");
}

void push_unit_badges(order_list_t&, const unit::unit_t&)
{
    unbuilt("act::push_unit_badges");
}

} // namespace pellmar::battle::act

// What a condition change outside a skill use shows, and what it asks of the rules.

#include "battle/act/condition_orders.h"
#include "battle/logic/actions/departures.h"
#include "battle/turn/turn_steps.h"

namespace pellmar::battle::logic {

bool valet_departure(valet_unit_t&, order_list_t&, const unit_t*)
{
    unbuilt("valet_departure");
}

bool enemy_departure(enemy_unit_t&, order_list_t&, const unit_t*)
{
    unbuilt("enemy_departure");
}

} // namespace pellmar::battle::logic

// Giving conditions and working out damage come with the actions.

#include "battle/turn/hp_effects.h"

namespace pellmar::battle::logic {

std::optional<double> turn_hit_damage(object_t&, unit_t&, const info::skillinf_t&)
{
    unbuilt("turn_hit_damage");
}

} // namespace pellmar::battle::logic

#include "battle/driver/idle.h"
#include "battle/driver/main.h"
#include "battle/setup_steps.h"

namespace pellmar::battle {

// The driver

bool idle_elapsed(const system_t&)
{
    unbuilt("idle_elapsed");
}

std::shared_ptr<main_t> main_t::create(system_t&)
{
    unbuilt("main_t::create");
}

void main_t::refresh_floor_start_view()
{
    unbuilt("main_t::refresh_floor_start_view");
}

bool main_t::holds_pending_commands() const
{
    unbuilt("main_t::holds_pending_commands");
}

bool main_t::is_ending() const
{
    unbuilt("main_t::is_ending");
}

pickup_result_t main_t::pick_up_at_feet(player_unit_t&)
{
    unbuilt("main_t::pick_up_at_feet");
}

} // namespace pellmar::battle

// The minds of the units that the AI drives, and what they see

#include "battle/logic/ai/think.h"
#include "battle/logic/ai/visibility_marks.h"
#include "battle/logic/summons.h"

namespace pellmar::battle::logic {

std::int32_t npc_think(order_list_t&, turn_command_t&, npc_unit_t&, std::int32_t,
                       const unit_ptr&, std::int32_t, bool, bool, bool)
{
    unbuilt("npc_think");
}

void mark_visible_in_room(system_t&, player_unit_t&, std::int32_t, std::set<serial_t>&,
                          std::int32_t, scoped_t&)
{
    unbuilt("mark_visible_in_room");
}

void mark_visible_units(system_t&, player_unit_t&, std::int32_t, scoped_t&)
{
    unbuilt("mark_visible_units");
}

void mark_visible_object(scoped_t&, player_unit_t&, std::int32_t, object_t&)
{
    unbuilt("mark_visible_object");
}

void enter_visible_object(scoped_t&, object_t&, std::int32_t, bool)
{
    unbuilt("enter_visible_object");
}

void build_turn_end_scope(scoped_t&&, order_list_t&, std::vector<serial_t>, std::int32_t,
                          std::int32_t, std::int32_t)
{
    unbuilt("build_turn_end_scope");
}

valet_ptr add_guest_valet(system_t&, order_list_t&, const data::pending_guest_t&, const unit_ptr&)
{
    unbuilt("add_guest_valet");
}

} // namespace pellmar::battle::logic

// The ways into the use of a skill

#include "battle/act/condition_suborders.h"
#include "battle/logic/skill_use.h"

namespace pellmar::battle::act {

void build_discard_objects(action_t&, logic::scoped_t&, bool, bool, bool)
{
    unbuilt("act::build_discard_objects");
}

} // namespace pellmar::battle::act

namespace pellmar::battle::logic {

std::int32_t execute_skill(const execution_request_t&)
{
    unbuilt("execute_skill");
}

skill_flags_t skill_flags_t::init(unit_t&, const use_context_t&)
{
    unbuilt("skill_flags_t::init");
}

void begin_action_round(system_t&)
{
    unbuilt("begin_action_round");
}

std::int32_t use_skill(order_list_t&, unit_t&, use_context_t&, const skill_flags_t*,
                       std::unique_ptr<walk_record_t>*, std::uint8_t)
{
    unbuilt("use_skill");
}

std::int32_t use_skill_fresh(order_list_t&, unit_t&, use_context_t&,
                             std::unique_ptr<walk_record_t>*, std::uint8_t)
{
    unbuilt("use_skill_fresh");
}

bool turn_and_use_item(order_list_t&, unit_t&)
{
    unbuilt("turn_and_use_item");
}

bool retitle_double_use(order_list_t&, const unit_t&, std::size_t, bool)
{
    unbuilt("retitle_double_use");
}

std::int32_t refresh_moved_views(act::action_t&, const moved_units_t&, bool, bool)
{
    unbuilt("refresh_moved_views");
}

std::int32_t refresh_moved_views(order_list_t&, const moved_units_t&, bool, bool)
{
    unbuilt("refresh_moved_views");
}

} // namespace pellmar::battle::logic
