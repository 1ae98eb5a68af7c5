// What the battle's presentation does not do yet.

#include "corex/unbuilt.h"
#include "battle/interface/actor/actor.h"
#include "battle/interface/implement.h"
#include "battle/interface/shape.h"

namespace pellmar::Interface {

// Marks

void implement_t::refresh_markers(bool /*keep_map*/)
{
    unbuilt("implement_t::refresh_markers");
}

} // namespace pellmar::Interface

// The act builder and its warp record

#include "battle/act/action.h"

namespace pellmar::battle::act {

anchor_t build_sequence(action_t& /*action*/, sequence_t& /*seq*/)
{
    unbuilt("act::build_sequence");
}

std::shared_ptr<Interface::warp_t> make_warp_record(
    const user_t& /*user*/, std::int32_t /*value*/,
    const std::shared_ptr<const logic::warping_t>& /*destination*/)
{
    unbuilt("act::make_warp_record");
}

} // namespace pellmar::battle::act

// What the suborders of the rules show

#include "battle/act/rule_suborders.h"

namespace pellmar::battle::act {

template <int N>
void show_log_t<N>::issue(Interface::interface_t&, stage_t&, const timing_t&)
{
    unbuilt("act::show_log_t::issue");
}

template <int N>
void discard_object_t<N>::issue(Interface::interface_t&, stage_t&, const timing_t&)
{
    unbuilt("act::discard_object_t::issue");
}

void actor_condition_so::issue(Interface::interface_t&, stage_t&, const timing_t&)
{
    unbuilt("act::actor_condition_so::issue");
}

void begin_hug_so::issue(Interface::interface_t&, stage_t&, const timing_t&)
{
    unbuilt("act::begin_hug_so::issue");
}

void show_levelup_t::issue(Interface::interface_t&, stage_t&, const timing_t&)
{
    unbuilt("act::show_levelup_t::issue");
}

void hide_marker_t::issue(Interface::interface_t&, stage_t&, const timing_t&)
{
    unbuilt("act::hide_marker_t::issue");
}

template void show_log_t<0>::issue(Interface::interface_t&, stage_t&, const timing_t&);
template void show_log_t<1>::issue(Interface::interface_t&, stage_t&, const timing_t&);
template void show_log_t<2>::issue(Interface::interface_t&, stage_t&, const timing_t&);
template void show_log_t<3>::issue(Interface::interface_t&, stage_t&, const timing_t&);
template void show_log_t<4>::issue(Interface::interface_t&, stage_t&, const timing_t&);
template void show_log_t<5>::issue(Interface::interface_t&, stage_t&, const timing_t&);
template void show_log_t<6>::issue(Interface::interface_t&, stage_t&, const timing_t&);
template void show_log_t<7>::issue(Interface::interface_t&, stage_t&, const timing_t&);
template void show_log_t<8>::issue(Interface::interface_t&, stage_t&, const timing_t&);
template void discard_object_t<6>::issue(Interface::interface_t&, stage_t&, const timing_t&);

} // namespace pellmar::battle::act

// What the rules do not do yet.

#include "battle/logic/awareness.h"
#include "battle/unit/advance_conditions.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/hug.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"

namespace pellmar::battle::unit {

advance_conditions_result_t unit_t::advance_conditions()
{
    unbuilt("unit_t::advance_conditions");
}

advance_conditions_result_t player_unit_t::advance_conditions()
{
    unbuilt("player_unit_t::advance_conditions");
}

void player_unit_t::attach_to_actor()
{
    unbuilt("player_unit_t::attach_to_actor");
}

reaction npc_unit_t::react(bool /*forced*/)
{
    unbuilt("npc_unit_t::react");
}

double valet_unit_t::react_value() const
{
    unbuilt("valet_unit_t::react_value");
}

bool valet_unit_t::senses_opponent()
{
    unbuilt("valet_unit_t::senses_opponent");
}

bool enemy_unit_t::senses_opponent()
{
    unbuilt("enemy_unit_t::senses_opponent");
}

bool enemy_unit_t::is_present() const
{
    unbuilt("enemy_unit_t::is_present");
}

} // namespace pellmar::battle::unit

namespace pellmar::battle::logic {

void hide_unit(npc_unit_t& /*unit*/, order_list_t& /*orders*/, const unit_t* /*observer*/)
{
    unbuilt("hide_unit");
}

void show_unit(npc_unit_t& /*unit*/, order_list_t& /*orders*/, bool /*with_wait*/,
               const unit_t* /*observer*/)
{
    unbuilt("show_unit");
}

void hide_unit_sub(npc_unit_t& /*unit*/, act::action_t& /*action*/)
{
    unbuilt("hide_unit_sub");
}

void show_unit_sub(npc_unit_t& /*unit*/, act::action_t& /*action*/, bool /*with_wait*/)
{
    unbuilt("show_unit_sub");
}

} // namespace pellmar::battle::logic

#include "battle/driver/idle.h"
#include "battle/setup_steps.h"

namespace pellmar::battle {

// The driver

bool idle_elapsed(const system_t&)
{
    unbuilt("idle_elapsed");
}

// Setting a battle up

std::shared_ptr<Interface::unit_actor_init_t> make_unit_actor_record(system_t&, unit_t&)
{
    unbuilt("make_unit_actor_record");
}

std::shared_ptr<Interface::unit_actor_init_t> make_object_actor_record(system_t&, lower_t&)
{
    unbuilt("make_object_actor_record");
}

void decorate_unit_actor(system_t&, unit_t&, const Interface::node_ptr&, std::int32_t)
{
    unbuilt("decorate_unit_actor");
}

void decorate_object_actor(system_t&, lower_t&, const Interface::node_ptr&, std::int32_t)
{
    unbuilt("decorate_object_actor");
}

spawned_companion_t spawn_companion(system_t&, std::int32_t, std::int32_t, horizontal_t,
                                    std::int32_t)
{
    unbuilt("spawn_companion");
}

void setup_player_hud(system_t&, player_unit_t&)
{
    unbuilt("setup_player_hud");
}

} // namespace pellmar::battle
