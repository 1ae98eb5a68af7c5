#include "battle/interface/decoration/screen_place.h"

#include "corex/app_settings.h"
#include "device/graphics/application.h"
#include "platform/math/projection.h"

namespace pellmar::Interface {

std::optional<D3DXVECTOR3> project_to_screen(const D3DXVECTOR3& world)
{
    const D3DApplication* application = D3DApplication::Get();
    if (application == nullptr)
        return std::nullopt;
    return D3DXVec3Project(world, application->viewport,
                           application->view * application->projection);
}

bool in_depth(const D3DXVECTOR3& projected)
{
    return projected.z > 0.0f && projected.z < 1.0f;
}

bool in_view(const D3DXVECTOR3& projected)
{
    const D3DApplication* application = D3DApplication::Get();
    if (application == nullptr)
        return false;
    const D3DVIEWPORT9& view = application->viewport;
    return projected.x >= static_cast<float>(view.X) &&
           projected.x <= static_cast<float>(view.X + view.Width) &&
           projected.y >= static_cast<float>(view.Y) &&
           projected.y <= static_cast<float>(view.Y + view.Height);
}

float layout_scale()
{
    return static_cast<float>(AppSettings.display_scale);
}

D3DXVECTOR2 layout_of_pixel(float x, float y)
{
    const RECT& view = AppSettings.view_rect;
    return {(x - static_cast<float>(view.left)) / layout_scale(),
            (y - static_cast<float>(view.top)) / layout_scale()};
}

} // namespace pellmar::Interface
