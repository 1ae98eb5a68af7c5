#include "field/field_settings.h"

#include "corex/app_settings.h"
#include "corex/random.h"
#include "device/graphics/application.h"

#include <algorithm>

namespace {

/// Moves values towards their targets, and remembers whether any has not arrived.
class Smoother {
public:
    Smoother(double step, double reference_step) : step_(step), reference_step_(reference_step) {}

    void operator()(float& value, float target, float factor)
    {
        constexpr float near_enough = 0.01f;

        if (reference_step_ == 0 || factor <= 1)
            value = target;
        else if (step_ > 0)
            value += (target - value) / (factor / (step_ / reference_step_) + 1);
        moving = moving || std::abs(target - value) > near_enough;
    }

    bool moving = false;

private:
    double step_;
    double reference_step_;
};

D3DXVECTOR3 random_shake(float amplitude)
{
    D3DXVECTOR3 shake;
    for (float* along : {&shake.x, &shake.y, &shake.z})
        *along = random_between(-amplitude, amplitude);
    return shake;
}

} // namespace

float configured_screen_aspect()
{
    return static_cast<float>(AppSettings.ScreenWidth) / std::max<int>(AppSettings.ScreenHeight, 1);
}

D3DXVECTOR3 FieldCamera::EyePosition() const
{
    return pellmar::graphic::raw_camera_t{position, axis, angle, zoom}.eye();
}

FieldSettings::FieldSettings()
{
    perspective.aspect = configured_screen_aspect();
    lights[0] = {
        .Type = D3DLIGHT_DIRECTIONAL, .Diffuse = {0.7f, 0.7f, 0.7f, 1}, .Direction = {1, 1, 1}};
}

bool FieldSettings::SmoothCamera(const FieldCamera& target, double step, double reference_step)
{
    Smoother smooth(step, reference_step);
    for (const auto along : {&D3DXVECTOR3::x, &D3DXVECTOR3::y, &D3DXVECTOR3::z})
        smooth(camera.position.*along, target.position.*along, camera_speed.position.*along);
    for (const auto value : {&FieldCamera::axis, &FieldCamera::angle, &FieldCamera::zoom})
        smooth(camera.*value, target.*value, camera_speed.*value);
    return smooth.moving;
}

bool FieldSettings::SmoothPerspective(const _FLDPERS& target, double step, double reference_step)
{
    Smoother smooth(step, reference_step);
    for (const auto value :
         {&_FLDPERS::fieldOfView, &_FLDPERS::aspect, &_FLDPERS::nearZ, &_FLDPERS::farZ})
        smooth(perspective.*value, target.*value, perspective_speed.*value);
    return smooth.moving;
}

void FieldSettings::ApplyView() const
{
    D3DApp::SetView(camera.EyePosition(),
                    camera.position + camera_offset + random_shake(camera_shake), {0, 1, 0});
}

void FieldSettings::ApplyLights() const
{
    auto& device = D3DApp::Device();
    const bool any = std::ranges::count(light_enabled, true) > 0;
    device.SetRenderState(D3DRS_LIGHTING, any);
    for (int i = 0; any && i < kLightCount; ++i) {
        if (light_enabled[i]) {
            D3DLIGHT9 light = lights[i];
            light.Diffuse *= light_intensity;
            light.Ambient *= light_intensity;
            device.SetLight(i, light);
        }
        device.LightEnable(i, light_enabled[i]);
    }
}

D3DCOLOR FieldSettings::Dimmed(D3DCOLOR color) const
{
    return (D3DXCOLOR(color) * light_intensity).packed();
}

void FieldSettings::ApplyAmbient() const
{
    D3DApp::Device().SetRenderState(D3DRS_AMBIENT, Dimmed(ambient));
}

void FieldSettings::ApplyFog() const
{
    auto& device = D3DApp::Device();
    device.SetRenderState(D3DRS_FOGENABLE, fog.enabled);
    if (!fog.enabled)
        return;
    const auto follow_zoom = [&](float distance) {
        return fog.zoom_reference == 0
                   ? distance
                   : std::max(distance + (camera.zoom - fog.zoom_reference), 0.0f);
    };
    // Fog by the pixel, or by the vertex on a device that will not fog by the pixel.
    if (SUCCEEDED(device.SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR))) {
        device.SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_NONE);
    } else {
        device.SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
        device.SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_NONE);
    }
    device.SetRenderState(D3DRS_FOGCOLOR, fog.color);
    device.SetRenderState(D3DRS_RANGEFOGENABLE, true);
    device.SetRenderStateFloat(D3DRS_FOGSTART, follow_zoom(fog.start));
    device.SetRenderStateFloat(D3DRS_FOGEND, follow_zoom(fog.end));
}
