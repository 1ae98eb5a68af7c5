#include "device/graphics/view_state.h"

#include "device/graphics/application.h"
#include "device/graphics/defaults.h"

#include <algorithm>

namespace pellmar::graphic {

namespace {

/// camera_pull brings nothing nearer to the eye than this.
constexpr float nearest_pull = 5.0f;

D3DXMATRIX clip_to_screen(const D3DVIEWPORT9& viewport)
{
    const float half_width = viewport.Width / 2.0f;
    const float half_height = viewport.Height / 2.0f;
    return D3DXMatrixScaling(half_width, -half_height, viewport.MaxZ - viewport.MinZ) *
           D3DXMatrixTranslation(viewport.X + half_width, viewport.Y + half_height, viewport.MinZ);
}

void refresh(view_state_t& state, const D3DVIEWPORT9& viewport, const D3DXMATRIX& view,
             const D3DXMATRIX& projection)
{
    if (state.change_counter != 0 && state.viewport == viewport && state.view == view &&
        state.projection == projection)
        return;

    const D3DXMATRIX camera = D3DXMatrixInverse(view).value_or(D3DXMatrixIdentity());
    state.change_counter = std::max(state.change_counter + 1, 1u);
    state.viewport = viewport;
    state.screen_rect = RECT{0, 0, viewport.Width, viewport.Height}.moved(viewport.X, viewport.Y);
    state.view = view;
    state.projection = projection;
    state.view_projection = view * projection;
    state.world_to_screen = state.view_projection * clip_to_screen(viewport);
    // Inverted once here, for all the points that are unprojected under this view.
    state.screen_to_world = D3DXMatrixInverse(state.world_to_screen).value_or(D3DXMATRIX{});
    state.eye = camera.translation();
    state.direction = D3DXVec3Normalize(camera.axis(2));
    state.projection_scale = std::abs(projection._22) * viewport.Height / 2.0f;
    state.upside_down = projection._22 < 0;
    const float across = std::abs(projection._11) * viewport.Width;
    const float down = std::abs(projection._22) * viewport.Height;
    state.pixel_aspect = across > 0 && down > 0 ? across / down : 1.0f;
}

} // namespace

D3DXVECTOR3 view_state_t::project(const D3DXVECTOR3& point) const
{
    return D3DXVec3Project(point, viewport, view_projection);
}

D3DXVECTOR3 view_state_t::unproject(const D3DXVECTOR3& screen) const
{
    return D3DXVec3TransformCoord(screen, screen_to_world);
}

const view_state_t& view_state()
{
    static view_state_t state;
    if (const platform::GraphicsDevice* device = D3DApp::GetDevice())
        refresh(state, device->GetViewport(), device->GetTransform(D3DTS_VIEW),
                device->GetTransform(D3DTS_PROJECTION));
    else
        refresh(state, default_viewport(), *default_view_matrix(), *default_projection_matrix());
    return state;
}

bool camera_pull(D3DXVECTOR3& point, float& scale, float distance)
{
    const D3DXVECTOR3 eye = view_state().eye;
    const float length = D3DXVec3Length(point - eye);
    if (!(length > 0.0f))
        return false;
    const float share = std::max(std::min(length, nearest_pull), length - distance) / length;
    point = eye + (point - eye) * share;
    scale *= share;
    return true;
}

} // namespace pellmar::graphic
