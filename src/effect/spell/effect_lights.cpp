#include "device/graphics/application.h"
#include "effect/light.h"

#include <algorithm>
#include <limits>
#include <vector>

// The point lights of effects, and how they find the device's light slots.

namespace efEffect {

namespace {

/// Every light from its construction to its destruction, in the order they were made.
std::vector<CLight*>& live_lights()
{
    static std::vector<CLight*> lights;
    return lights;
}

/// Attenuation that leaves a light dark.
inline constexpr float dark = std::numeric_limits<float>::max();
/// The range of a light is its strength times this.
inline constexpr float range_per_strength = 9.869605f;

} // namespace

CLight::CLight(const D3DXVECTOR3& position, const D3DXCOLOR& color, float intensity,
               double riseTime)
    : intensity(intensity), riseTime(riseTime)
{
    light.Type = D3DLIGHT_POINT;
    light.Diffuse = light.Specular = light.Ambient = color;
    light.Position = position;
    light.Falloff = 1;
    light.Attenuation0 = light.Attenuation1 = light.Attenuation2 = dark;
    live_lights().push_back(this);
}

CLight::~CLight()
{
    std::erase(live_lights(), this);
    release_effect_light(*this);
}

bool CLight::Update(double)
{
    level = 0;
    if (fallTime > 0) {
        if (time > fallTime)
            return !removeWhenDark;
        level = 1 - static_cast<float>(std::min(1.0, time / fallTime));
    } else {
        if (riseTime == 0)
            return true;
        level = static_cast<float>(std::min(1.0, time / riseTime));
    }
    if (light.Type == D3DLIGHT_DIRECTIONAL)
        return true;
    SetStrength(curve(level) * intensity);
    return true;
}

void CLight::FadeOut(double seconds)
{
    fallTime = seconds;
    removeWhenDark = true;
    time = (1 - level) * seconds;
}

void CLight::SetStrength(float strength)
{
    if (strength == 0) {
        light.Range = 0;
        light.Attenuation0 = light.Attenuation1 = light.Attenuation2 = dark;
        return;
    }
    light.Range = strength * range_per_strength;
    light.Attenuation0 = 1;
    light.Attenuation1 = 6.2831855f / (strength * strength);
    light.Attenuation2 = light.Attenuation1 * attenuationRatio;
}

void CLight::Bind()
{
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!device) {
        lightSlot = -1;
        return;
    }
    if (lightSlot != -1) {
        if (FAILED(device->SetLight(lightSlot, light)) || FAILED(device->LightEnable(lightSlot, true)))
            lightSlot = -1;
        return;
    }
    const auto slots = static_cast<int>(device->GetDeviceCaps().MaxActiveLights);
    for (int slot = 1; slot < slots; ++slot) {
        if (device->GetLightEnable(slot))
            continue;
        if (FAILED(device->SetLight(slot, light)) || FAILED(device->LightEnable(slot, true)))
            return;
        lightSlot = slot;
        return;
    }
}

void CLight::BindDeviceLights()
{
    for (CLight* light : live_lights())
        light->Bind();
}

void release_effect_light(CLight& light)
{
    if (light.lightSlot == -1)
        return;
    if (platform::GraphicsDevice* device = D3DApp::GetDevice())
        device->LightEnable(light.lightSlot, false);
    light.lightSlot = -1;
}

} // namespace efEffect
