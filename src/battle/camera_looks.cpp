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

bool btl_look_player(system_t& system, double time)
{
    const Interface::interface_t& facade = system.facade();
    const std::shared_ptr<driver::container_t>& first = facade.driver_a();
    const float speed = is_skipping() ? 0.0f : static_cast<float>(time);
    first->push(facade.reset_regard());
    if (std::function<void()> pending = std::exchange(system.progress.pending_camera, {}))
        first->push(facade.callback(std::move(pending)));
    first->push(facade.view(not_given, not_given, not_given, speed));
    if (const player_ptr player = system.active_player())
        first->push(facade.look_at_unit(player->area(), 0, speed));
    system.progress.camera_saved = false;
    return true;
}

bool btl_look_boss(system_t& system, std::int32_t target_mode, const boss_look_t& look)
{
    const Interface::interface_t& facade = system.facade();
    const std::shared_ptr<driver::container_t>& first = facade.driver_a();
    first->push(facade.reset_regard());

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
    first->push(facade.look_at(point, time));
    if (!std::isnan(look.distance))
        first->push(facade.view(look.yaw, look.pitch, framed_distance(look.distance), time));
    return true;
}

} // namespace pellmar::battle
