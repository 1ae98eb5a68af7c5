#include "battle/act/screen_suborders.h"

#include "battle/act/action.h"
#include "battle/act/condition_suborders.h"
#include "battle/act/item_identification.h"
#include "battle/act/rule_suborders.h"
#include "battle/act/timeline.h"
#include "battle/interface/interface.h"
#include "battle/interface/launch/launcher.h"
#include "battle/interface/launch/singly_rows.h"
#include "battle/system.h"
#include "core/nodes/driver.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pellmar::battle::act {

namespace {

/// The moment just before `t`: a node of its own, no later than `t`'s. At 0 it is 0 itself.
double just_before(double t)
{
    return std::nextafter(t, 0.0);
}

/// A marker is hidden a little ahead of the impact.
constexpr double marker_lead = 0.1;

/// The "btSingly" row of a unit's white flash.
constexpr std::int32_t flash_effect = Interface::singly_row::flash;

} // namespace

// The markers and the radar

void marker_so::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    stage.side.at(at_impact ? timing.t1 : timing.t6)->push(face.marker(units));
}

void marker_blind_so::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    stage.side.at(timing.t6)->push(face.marker_blind(blind));
}

void reset_marker_t::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    anchor_t at = stage.side.at(timing.t1);
    if (set_mode)
        at = at->push(face.update_markers(mode));
    at->push(face.reset_marker(units));
}

void update_marker_t::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    anchor_t at = std::isnan(delay) ? anchor_t(stage.side.at(timing.t1))
                                    : stage.side.at(timing.t8)->push(face.wait_time(delay));
    if (set_mode)
        at = at->push(face.update_markers(mode));
    at->push(face.update_marker(keep_radar));
}

void update_detect_so::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    stage.side.at(just_before(timing.t1))->push(face.update_markers(mode));
}

void touch_ladar_so::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    std::vector<stratum::grid_no> indices;
    indices.reserve(cells.size());
    for (const std::uint32_t cell : cells)
        if (cell != no_cell)
            indices.push_back(static_cast<stratum::grid_no>(cell));
    stage.side.at(just_before(timing.t2))->push(face.touch_radar(std::move(indices)));
}

void hide_marker_t::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    const std::shared_ptr<int> watched = watch.lock();
    if (!watched)
        return;
    stage.side.at(std::max(timing.t1 - marker_lead, 0.0))
        ->push(face.hide_marker(unit, Interface::watch_t(watched)));
    watch.reset();
}

// The whole screen

void show_alert_so::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    stage.side.at(timing.t1)->push(face.alert(on));
}

void show_anacoustic_so::issue(Interface::interface_t& face, stage_t& stage,
                               const timing_t& timing)
{
    stage.side.at(timing.t1)->push(face.anacoustic(on));
}

void show_loss_so::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    stage.side.at(timing.t1)->push(face.loss(on, false));
}

void show_dark_so::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    stage.side.at(timing.t1)->push(face.dark(key, level));
}

void the_world_so::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    // The battle's time stop keeps the frozen picture; without one the token is dropped.
    auto receiver = [owner = owner](Interface::token_t token) {
        if (!token || !owner || !owner->general.time_stop)
            return;
        owner->general.time_stop->token = std::move(token);
    };
    stage.side.at(timing.t3)->push(face.the_world(std::move(receiver)));
}

void scope_so::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    stage.side.at(timing.t6)->push(face.scope(unit, subject, flag));
}

// Extras of an action

void shake_so::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    const double moment = (late ? timing.t6 : timing.t1) - advance * duration;
    stage.side.at(moment)->push(face.shake(static_cast<float>(amplitude), duration));
}

flash_unit_so::flash_unit_so(serial_t unit, const stratum::grid_rect_t& area)
{
    number = flash_effect;
    origin = area;
    this->unit = unit;
    target = area;
}

void singly_so::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    stage.side.at((late ? timing.t8 : timing.t1) + delay)
        ->push(face.effect(number, origin, unit, target));
}

void effect_so::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    const anchor_t at = stage.side.at((late ? timing.t8 : timing.t1) + delay);
    const stratum::grid_point_t centre = stratum::rect_center(area);
    Interface::effect_launch_t launch;
    launch.record_id = number;
    launch.user_row = data_id;
    launch.user_area = area;
    launch.direction = dir;
    launch.first_units = {centre};
    launch.second_units = {centre};
    launch.cells = {stratum::float_to_grid(centre)};
    launch.thrower_flags[0] = static_cast<std::uint8_t>(flags & 0xff);
    launch.thrower_flags[1] = static_cast<std::uint8_t>((flags >> 8) & 0xff);
    at->push(Interface::launch_effect(face.implement(), std::move(launch)));
}

void sound_so::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    stage.side.at(late ? timing.t6 : timing.t1)->push(face.se(name, volume));
}

void footer_so::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    stage.side.at(timing.t8)->push(face.footer_text(unit, text));
}

void set_pasive_so::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    stage.side.at(timing.t1)->push(face.set_passive(unit, kind, on, restart));
}

void actor_condition_so::issue(Interface::interface_t& face, stage_t& stage,
                               const timing_t& timing)
{
    const double moment = at_t8 ? timing.t8 : at_t3 ? timing.t3 : timing.t6;
    stage.side.at(moment)->push(face.actor_condition(unit, badges, modifiers));
}

void change_aura_so::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    stage.side.at(timing.t6)->push(face.change_aura(unit, {aura, {aura_a, aura_b}}, on));
}

} // namespace pellmar::battle::act
