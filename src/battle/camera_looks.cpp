#include "battle/camera_looks.h"

#include "battle/interface/interface.h"
#include "battle/stratum/grid.h"
#include "battle/system.h"
#include "battle/unit/player_unit.h"
#include "core/core.h"
#include "core/input/input_mapping.h"
#include "core/nodes/driver.h"
#include "corex/app_settings.h"
#include "platform/mesh/bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace pellmar::battle {
namespace {

constexpr float not_given = std::numeric_limits<float>::quiet_NaN();

/// The middle of the cells that a unit stands on, on the ground.
D3DXVECTOR3 area_centre(const stratum::grid_rect_t& area)
{
    return stratum::float_grid_to_world(
        {static_cast<float>(area.x0) + (area.width() - 1) / 2.0f,
         static_cast<float>(area.z0) + (area.height() - 1) / 2.0f});
}

/// The centre of the sphere round the corners of the standing bosses' areas, on the ground; none
/// when no boss stands.
std::optional<D3DXVECTOR3> bosses_centre(const system_t& system)
{
    std::vector<D3DXVECTOR3> corners;
    for (const unit_ptr& unit : system.units.all()) {
        if (!unit->flags.is_boss() || unit->hp() < 1.0)
            continue;
        const stratum::grid_rect_t& area = unit->area();
        for (const horizontal_t corner :
             {horizontal_t{area.x0, area.z0}, horizontal_t{area.x1 - 1, area.z0},
              horizontal_t{area.x0, area.z1 - 1}, horizontal_t{area.x1 - 1, area.z1 - 1}}) {
            D3DXVECTOR3 point = stratum::grid_to_world(corner);
            point.y = 0;
            corners.push_back(point);
        }
    }
    if (corners.empty())
        return std::nullopt;
    return D3DXComputeBoundingSphere(corners).centre;
}

/// While the skip input hurries the battle along, the camera turns at once.
bool is_skipping()
{
    return IsSkipInput() && core::frame_clock.awaited.empty();
}

} // namespace

float framed_distance(float distance)
{
    const double started = AppSettings.display_aspect;
    const double current = AppSettings.aspect;
    if (!(started > current))
        return distance;
    // The widest screen that is allowed for, and how steeply the distance grows towards it.
    const double widest = std::pow(3.1604938271604937, 0.25);
    const double growth = std::pow(1.5, 4);
    const double narrow_bend = std::pow(1.1173185110092163, 4);
    const double r = std::pow(started / current, 0.25);
    const double t = widest == 1.0 ? 1.0 : (r - 1.0) / (widest - 1.0);
    double factor = std::pow(1.0 + (growth - 1.0) * t, 0.25);
    if (current < 1.7777777777777777)
        factor = std::pow(factor, narrow_bend);
    return static_cast<float>(distance * factor);
}

float settling_time(float time)
{
    return std::isnan(time) ? time : (time - 1.0f) / 3.0f + 1.0f;
}

bool btl_look_player(system_t& system, double time)
{
    const Interface::interface_t& facade = system.facade();
    const std::shared_ptr<driver::container_t>& first = facade.driver_a();
    progress_state_t& progress = system.progress;
    const float speed = is_skipping() ? 0.0f : static_cast<float>(time);
    first->push(facade.reset_regard());
    if (Interface::node_ptr pending = std::exchange(progress.pending_camera, {}))
        first->push(std::move(pending));

    // The floor's own angles and distance come back. Without a time the way back is gentler than
    // a usual turn.
    const float back = std::isnan(speed)
                           ? 1.5f * system.holder_3d().default_camera_speed.distance
                           : speed;
    const bool saved = std::exchange(progress.camera_saved, false);
    first->push(facade.view3(not_given, not_given, not_given,
                             {speed, speed, saved ? speed : back}));
    if (const player_ptr player = system.active_player())
        first->push(facade.look_at_unit(player->area(), 0, speed));
    if (saved) {
        // Where the camera stood before a long look at the bosses; a long way back is as slow.
        const float turn = speed > 1.0f ? speed : not_given;
        first->push(facade.orbit3(progress.saved_yaw, progress.saved_pitch,
                                  progress.saved_distance, {turn, turn, turn}));
    }
    return true;
}

bool btl_look_boss(system_t& system, std::int32_t target_mode, const boss_look_t& look)
{
    const Interface::interface_t& facade = system.facade();
    const std::shared_ptr<driver::container_t>& first = facade.driver_a();
    progress_state_t& progress = system.progress;
    // How the camera stands before this look, which a long look keeps for the way back.
    const graphic::raw_camera_t before = system.holder_3d().camera;
    first->push(facade.reset_regard());
    const bool framed = !std::isnan(look.distance);
    if (framed)
        progress.pending_camera = facade.perspective0(not_given, look.lens_time);

    std::optional<D3DXVECTOR3> target;
    if (target_mode == 0) {
        if (const player_ptr player = system.active_player())
            target = area_centre(player->area());
    } else {
        target = bosses_centre(system);
    }
    if (!target)
        return false;
    const auto given = [](float value, float fallback) {
        return std::isnan(value) ? fallback : value;
    };
    const D3DXVECTOR3 point = target_mode == 0
                                  ? D3DXVECTOR3{given(look.x, target->x), given(look.height, 0),
                                                given(look.z, target->z)}
                                  : D3DXVECTOR3{target->x + given(look.x, 0),
                                                given(look.height, 0), target->z + given(look.z, 0)};
    const float time = is_skipping() ? 0.0f : look.time;
    const float settle = settling_time(time);
    first->push(facade.look_at_speeds(point, {time, settle, time}));
    if (framed) {
        first->push(facade.view3(look.yaw, look.pitch, framed_distance(look.distance),
                                 {time, time, time}));
        first->push(facade.perspective0(look.field_of_view, look.lens_time));
    }
    // A long look keeps how the camera stood, so that the look back at the player retraces it; a
    // short one leaves the way back to the floor's usual view.
    if (time > 1.0f) {
        progress.saved_yaw = before.yaw;
        progress.saved_pitch = before.pitch;
        progress.saved_distance = before.distance;
        progress.camera_saved = true;
    }
    return true;
}

} // namespace pellmar::battle
