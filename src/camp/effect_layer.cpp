#include "camp/effect_layer.h"

#include "camp/system.h"
#include "corex/app_settings.h"
#include "corex/geometry.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "device/graphics/application.h"
#include "device/graphics/defaults.h"
#include "device/graphics/guards.h"
#include "device/graphics/state_guards.h"
#include "effect/effect_system.h"
#include "effect/skill/rising_aura.h"
#include "platform/math/projection.h"

#include <algorithm>

namespace pellmar::camp {
namespace {

/// Over the camp's panels, under its menus.
constexpr auto layer_draw_priority = static_cast<std::int32_t>(0x7FFFFF80u);
constexpr float field_of_view = 0.19634954f; ///< An eighth of a right angle.
constexpr float degree = 0.0174533f;
constexpr float wide_aspect = 16.0f / 9.0f;
/// Where the auras of a growth rise, in the 1280 x 720 layout.
constexpr float aura_x = 1184.0f;
constexpr float aura_y = 684.0f;
constexpr D3DCOLOR aura_colours[] = {0xC8C83232, 0xC8C85032};
constexpr double aura_layer_seconds = 10.0;

std::weak_ptr<effects_t> live_layer;

float screen_aspect()
{
    const RECT& view = AppSettings.view_rect;
    const long height = view.bottom - view.top;
    return height > 0 ? static_cast<float>(view.right - view.left) / static_cast<float>(height)
                      : wide_aspect;
}

/// What effects are drawn at in the camp, read once.
float aura_size()
{
    static const float size =
        btconfig_float(config::entry::camp_effect_size, 5.0f) * 0.4f;
    return size;
}

} // namespace

effects_t::effects_t() : draw::node_t(layer_draw_priority) {}

std::shared_ptr<effects_t> effects_t::live()
{
    return live_layer.lock();
}

std::shared_ptr<effects_t> effects_t::extend(system_t& system, double seconds)
{
    std::shared_ptr<effects_t> layer = live_layer.lock();
    if (!layer || !layer->is_attached()) {
        layer = system.add(std::make_shared<effects_t>());
        live_layer = layer;
        system.effects_used = true;
    }
    layer->remaining = std::max(layer->remaining, seconds);
    return layer;
}

void effects_t::advance(const advancer::state_t& state)
{
    if (state.running)
        remaining -= state.elapsed;
    if (remaining <= 0.0) {
        if (!effects_alive()) {
            suicide();
            return;
        }
        remaining = grace_seconds;
    }
    AdvanceEffects(state.elapsed);
}

void effects_t::draw(const draw::context_t& /*context*/)
{
    draw_in_camera(&effects_t::draw_layers);
}

D3DXVECTOR3 effects_t::camera_position()
{
    const graphic::raw_camera_t& camera = *graphic::default_camera();
    float distance = camera.distance;
    const float aspect = screen_aspect();
    if (aspect < wide_aspect)
        distance *= wide_aspect / aspect;
    const float pitch = btconfig_float(config::entry::camp_camera_pitch, 25.0f) * degree;
    return camera.target + orbit_offset(camera.yaw, pitch, -distance);
}

void effects_t::draw_in_camera(const std::function<void()>& callback)
{
    if (!callback)
        return;
    if (!D3DApp::GetDevice()) {
        callback();
        return;
    }
    D3DApplication& holder = *D3DApplication::Get();
    const float lens[] = {holder.fieldOfView, holder.aspect, holder.nearZ, holder.farZ};
    const D3DXVECTOR3 eye = holder.eye, look_at = holder.lookAt, up = holder.up,
                      direction = holder.viewDirection;
    {
        const graphic::view_transform_guard view;
        const graphic::projection_transform_guard projection;
        const graphic::world_transform_guard world;
        const _FLDPERS& standard = *graphic::default_perspective();
        D3DApp::SetPerspective(field_of_view, screen_aspect(), standard.nearZ, standard.farZ);
        D3DApp::SetView(camera_position(), graphic::default_camera()->target, {0.0f, 1.0f, 0.0f});
        callback();
    }
    holder.fieldOfView = lens[0];
    holder.aspect = lens[1];
    holder.nearZ = lens[2];
    holder.farZ = lens[3];
    holder.eye = eye;
    holder.lookAt = look_at;
    holder.up = up;
    holder.viewDirection = direction;
}

void effects_t::draw_layers()
{
    if (!D3DApp::GetDevice())
        return;
    const graphic::state_guard_3d_t states;
    const render_state_guard fog(D3DRS_FOGENABLE, false);
    const render_state_guard lighting(D3DRS_LIGHTING, false);
    const render_state_guard specular(D3DRS_SPECULARENABLE, false);
    const render_state_guard alpha_reference(D3DRS_ALPHAREF, 8);
    PrepareEffects();
    {
        const render_state_guard depth_test(D3DRS_ZENABLE, true);
        const render_state_guard depth_write(D3DRS_ZWRITEENABLE, true);
        const render_state_guard blending(D3DRS_ALPHABLENDENABLE, false);
        EffectDrawLayer(effect_layer::cut_out);
    }
    const render_state_guard depth_test(D3DRS_ZENABLE, false);
    const render_state_guard depth_write(D3DRS_ZWRITEENABLE, false);
    const render_state_guard blending(D3DRS_ALPHABLENDENABLE, true);
    for (const int group : {effect_layer::subtracted, effect_layer::blended, effect_layer::added})
        EffectDrawLayer(group);
}

device_view_t read_device_view()
{
    device_view_t seen{graphic::default_viewport(), *graphic::default_projection_matrix(),
                       *graphic::default_view_matrix(), *graphic::default_world_matrix()};
    if (const platform::GraphicsDevice* device = D3DApp::GetDevice()) {
        seen.viewport = device->GetViewport();
        seen.projection = device->GetTransform(D3DTS_PROJECTION);
        seen.view = device->GetTransform(D3DTS_VIEW);
        seen.world = device->GetTransform(D3DTS_WORLD);
    } else if (const D3DApplication* holder = D3DApplication::Get()) {
        seen.projection = holder->projection;
        seen.view = holder->view;
        seen.world = holder->world;
    }
    return seen;
}

D3DXVECTOR3 layout_point_in_world(const device_view_t& view, float x, float y)
{
    const D3DXMATRIX to_clip = view.world * view.view * view.projection;
    const D3DXVECTOR3 origin = D3DXVec3Project({0.0f, 0.0f, 0.0f}, view.viewport, to_clip);
    const auto scale = static_cast<float>(AppSettings.display_scale);
    const RECT& area = AppSettings.view_rect;
    const D3DXVECTOR3 spot{scale * x + static_cast<float>(area.left),
                           scale * y + static_cast<float>(area.top), origin.z};
    return D3DXVec3Unproject(spot, view.viewport, to_clip);
}

void play_growth_feedback(system_t& system)
{
    const float size = aura_size();
    effects_t::extend(system, aura_layer_seconds);
    effects_t::draw_in_camera([size] {
        const D3DXVECTOR3 at = layout_point_in_world(read_device_view(), aura_x, aura_y);
        for (const D3DCOLOR colour : aura_colours)
            efEffect::fx_rising_aura(at, size, colour);
    });
}

} // namespace pellmar::camp
