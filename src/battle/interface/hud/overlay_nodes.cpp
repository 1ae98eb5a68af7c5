#include "battle/interface/hud/overlay_nodes.h"

#include "battle/stratum/grid.h"
#include "corex/app_settings.h"
#include "device/graphics/application.h"
#include "platform/math/projection.h"

#include <limits>

namespace pellmar::Interface {

namespace {

constexpr float nan_value = std::numeric_limits<float>::quiet_NaN();

D3DXVECTOR2 screen_offset()
{
    const RECT& view = AppSettings.view_rect;
    return {static_cast<float>(view.left), static_cast<float>(view.top)};
}

} // namespace

float display_scale()
{
    return static_cast<float>(AppSettings.display_scale);
}

D3DXVECTOR2 layout_point_of(const D3DXVECTOR3& world)
{
    const D3DApplication* application = D3DApplication::Get();
    if (application == nullptr)
        return {nan_value, nan_value};
    const D3DXVECTOR3 pixel =
        D3DXVec3Project(world, application->viewport, application->view * application->projection);
    const D3DXVECTOR2 offset = screen_offset();
    return {(pixel.x - offset.x) / display_scale(), (pixel.y - offset.y) / display_scale()};
}

D3DXVECTOR2 layout_point_of(horizontal_t cell)
{
    const grid_point_t point =
        cell.has_value() ? stratum::grid_to_float(cell) : grid_point_t{nan_value, nan_value};
    return layout_point_of(stratum::float_grid_to_world_at_height(point, 0.0f));
}

D3DXVECTOR2 pixels_of_layout(D3DXVECTOR2 point)
{
    const D3DXVECTOR2 offset = screen_offset();
    return {point.x * display_scale() + offset.x, point.y * display_scale() + offset.y};
}

} // namespace pellmar::Interface
