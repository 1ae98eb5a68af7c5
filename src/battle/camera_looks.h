#pragma once

#include "battle/fwd.h"

#include <cmath>

// The camera turns that scripts ask for before and after their events.
namespace pellmar::battle {

/// Radians of an angle in degrees; NaN, which asks for the usual angle, stays NaN.
inline float degrees(float angle)
{
    return std::isnan(angle) ? angle : angle * 0.017453292f;
}

/// Where a look at the bosses is aimed and framed. NaN takes the usual value.
struct boss_look_t {
    float x = 0;      ///< Added to the bosses' centre.
    float z = 0;
    float height = 0; ///< Of the point looked at.
    float yaw = 0;
    float pitch = 0;
    float distance = 0; ///< NaN keeps the camera as far off as it stands, and its lens.
    float field_of_view = 0; ///< The lens that frames the bosses; NaN gives the floor's own.
    float lens_time = 0;     ///< How fast the lens turns; NaN takes the camera's usual speed.
    float time = 0;
};

/// The time in which the camera settles on the height of what it looks at: a long turn settles
/// it sooner than the rest, so that the sight rises before it sweeps across.
float settling_time(float time);

/// The distance that frames the bosses: a game started on a wider screen than the one it shows
/// on now stands further off, so that they still fit.
float framed_distance(float distance);

/// Turns the camera back to the active player over `time` seconds, with the lens and the distance
/// that a look at the bosses took away. Always true.
bool btl_look_player(system_t& system, double time);
/// With `target_mode` 0 the camera looks at the player, else at the bosses that stand. False when
/// there is nothing to look at.
bool btl_look_boss(system_t& system, std::int32_t target_mode, const boss_look_t& look);

} // namespace pellmar::battle
