#include "battle/interface/hud/widget_drawers.h"

#include "core/core.h"
#include "corex/numbers.h"

#include <algorithm>
#include <cmath>

namespace pellmar::Interface {

namespace {

/// Within this distance of its target a panel has arrived.
constexpr double arrival_distance = 1.0;
/// A panel moves this many times the square root of its remaining distance a second, per axis.
constexpr double movement_speed = 50.0;

/// One axis's step towards `remaining`: quick from afar, slow at the end, never past it.
double step_along(double remaining, double speed_of_gap, double dt)
{
    const double gap = std::fabs(remaining);
    return std::copysign(std::min(gap, speed_of_gap * dt), remaining);
}

} // namespace

// The fixed panel

widgets_drawer_t::widgets_drawer_t(const std::shared_ptr<widgets_drawer_t>& self,
                                   core::core_t& core, std::int32_t priority)
    : draw::has_children_t(priority), enable_pre_shared_from_this<widgets_drawer_t>(self),
      core_(core)
{
    core.drawers.push(self);
}

void widgets_drawer_t::add_child(const std::shared_ptr<draw::node_t>& child)
{
    if (child)
        children.push(child);
}

void widgets_drawer_t::place_at(float x, float y)
{
    bone = draw::make_translation(x, y);
}

// The movable panel

movable_widgets_drawer_t::movable_widgets_drawer_t(
    const std::shared_ptr<movable_widgets_drawer_t>& self, core::core_t& core, point_t start)
    : widgets_drawer_t(self, core, priority), position(start)
{
    place_at(start.x, start.y);
    core.advancers.push(self);
    core.suiciders.attach(self);
}

void movable_widgets_drawer_t::move_to(point_t target, bool instant, bool vanish)
{
    if (instant) {
        position = target;
        place_at(target.x, target.y);
        if (vanish)
            movement = movement_t{target.x, target.y, target.x, target.y, true};
        else
            movement.reset();
        return;
    }
    if (target == position && !vanish)
        return;
    if (movement) {
        movement->target_x = target.x;
        movement->target_y = target.y;
        movement->vanish = vanish;
    } else {
        movement = movement_t{position.x, position.y, target.x, target.y, vanish};
    }
    position = target;
}

void movable_widgets_drawer_t::advance(const advancer::state_t& step)
{
    if (!step.running || !movement)
        return;
    movement_t& m = *movement;
    const double dx = m.target_x - m.x;
    const double dy = m.target_y - m.y;
    if (std::sqrt(dx * dx + dy * dy) <= arrival_distance) {
        place_at(static_cast<float>(m.target_x), static_cast<float>(m.target_y));
        const bool vanish = m.vanish;
        movement.reset();
        if (vanish)
            suicide();
        return;
    }
    const std::int32_t before_x = real_to_int(m.x);
    const std::int32_t before_y = real_to_int(m.y);
    m.x += step_along(dx, std::sqrt(std::fabs(dx)) * movement_speed, step.elapsed);
    m.y += step_along(dy, std::sqrt(std::fabs(dy)) * movement_speed, step.elapsed);
    // The panel moves on screen in whole layout pixels.
    if (real_to_int(m.x) != before_x || real_to_int(m.y) != before_y)
        place_at(static_cast<float>(m.x), static_cast<float>(m.y));
}

} // namespace pellmar::Interface
