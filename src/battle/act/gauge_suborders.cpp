#include "battle/act/gauge_suborders.h"

#include "battle/act/action.h"
#include "battle/act/rule_suborders.h"
#include "battle/act/timeline.h"
#include "battle/interface/interface.h"
#include "core/nodes/driver.h"
#include "device/sound/voices.h"

#include <cmath>

namespace pellmar::battle::act {

namespace {

/// The voices of a use start a little after its voice moment.
constexpr double voice_lead = 0.25;

Interface::node_ptr panel_node(Interface::interface_t& face, const valet_panel_t& panel)
{
    return face.add_valet_cockpit(panel.unit, panel.data_id, panel.level, panel.hp, panel.max_hp,
                                  panel.order, panel.trailing);
}

} // namespace

void show_hp_t::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    const anchor_t at = stage.side.at(now ? 0.0 : timing.t8);
    if (flags & gauge_owner::player)
        at->push(face.set_pc_hp(hp, max_hp, false));
    else if (flags & gauge_owner::valet)
        at->push(face.set_valet_hp(unit, hp, max_hp));
    at->push(face.footer_hp(unit, hp, max_hp, pinch));
}

void show_tp_t::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    stage.side.at(timing.t8)->push(face.set_tp(unit, tp, max_tp, restart));
}

void show_dp_t::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    stage.side.at(timing.t8)->push(face.set_dp(dp, false));
}

void show_consumed_t::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    const anchor_t at = stage.side.at(timing.t0);
    if (!std::isnan(hp))
        at->push(face.set_pc_hp(hp, max_hp, false));
    if (mp != unchanged)
        at->push(face.set_mp(mp, max_mp));
    if (tp != unchanged)
        at->push(face.set_tp(unit, tp, max_tp, false));
    if (!std::isnan(dp))
        at->push(face.set_dp(static_cast<std::int32_t>(std::trunc(dp)), false));
    if (voices && !voices->empty())
        stage.side.at(timing.t3 + voice_lead)->push(face.speak_voice(*voices));
}

void show_levelup_t::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    anchor_t at = stage.side.at(timing.t8);
    if (flags & gauge_owner::player)
        at = at->push(face.set_pc_level(level))->push(face.set_pc_hp(hp, max_hp, false));
    else if (flags & gauge_owner::valet)
        at = at->push(face.set_valet_level(unit, level))->push(face.set_valet_hp(unit, hp, max_hp));
    if (gained > 0)
        at->push(face.pop_level(area, unit, 0.0f, sound));
    at->push(face.footer_hp(unit, hp, max_hp, pinch != 0));
}

void show_valet_turn_t::issue(Interface::interface_t&, stage_t&, const timing_t&) {}

void add_valet_cockpit_so::issue(Interface::interface_t& face, stage_t& stage,
                                 const timing_t& timing)
{
    stage.side.at(timing.t6)->push(panel_node(face, panel));
}

anchor_t add_valet_cockpit_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    after->push(panel_node(face, panel));
    return after;
}

} // namespace pellmar::battle::act
