// What the battle's presentation does not do yet.

#include "corex/unbuilt.h"

// The orders that show what a turn did: they come with the presentation of conditions, markers
// and removals, and of hiding, hit points and deaths.

#include "battle/turn/turn_orders.h"

namespace pellmar::battle::act {

void fire_reservation(system_t&, const data::reserve_t&, order_list_t&, partner_t)
{
    unbuilt("act::fire_reservation");
}

void lay_traps(system_t&, std::int32_t, order_list_t&)
{
    unbuilt("act::lay_traps");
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

void update_npc_view(order_list_t&, npc_unit_t&, stratum::grid_no, bool)
{
    unbuilt("update_npc_view");
}

void update_player_view(order_list_t&, stratum::grid_no, stratum::grid_no, std::int32_t, bool)
{
    unbuilt("update_player_view");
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

} // namespace pellmar::battle

// The entry points of a skill use and what becomes of the units that it fells

#include "battle/logic/deaths.h"
#include "battle/logic/skill_use.h"

namespace pellmar::battle::logic {

skill_flags_t skill_flags_t::init(unit_t&, const use_context_t&)
{
    unbuilt("skill_flags_t::init");
}

rand_seed_t rand_seed_t::from_unit(std::int32_t, unit_t&)
{
    unbuilt("rand_seed_t::from_unit");
}

FLICK_WEAPON test_flick_weapon(const use_context_t&, const act::actor_state_t&,
                               const std::vector<std::unique_ptr<act::actor_state_t>>&)
{
    unbuilt("test_flick_weapon");
}

bool record_death(death_triple_t&, act::action_t&, act::subject_t&, std::int32_t, std::int32_t&,
                  unit_t&, unit_t&, bool, const unit_ptr&)
{
    unbuilt("record_death");
}

void handle_death(hit_context_t&, act::action_t&, unit_t&, unit_t&, std::int32_t, warping_t*)
{
    unbuilt("handle_death");
}

void resolve_departures(act::action_t&, unit_t&, const std::set<serial_t>&,
                        const departure_death_t&)
{
    unbuilt("resolve_departures");
}

void apply_transform(act::action_t&, act::subject_t&, act::actor_state_t&)
{
    unbuilt("apply_transform");
}

void apply_kind_change(act::action_t&, act::subject_t&, act::actor_state_t&)
{
    unbuilt("apply_kind_change");
}

void apply_split(act::action_t&, act::subject_t&, act::actor_state_t&)
{
    unbuilt("apply_split");
}

} // namespace pellmar::battle::logic
