#include "effect/light.h"

#include "device/graphics/application.h"
#include "field/light_slots.h"

#include <algorithm>
#include <cfloat>
#include <vector>

namespace efEffect {
namespace {

/// Every light from its construction to its destruction, in the order they were made.
std::vector<CLight*>& live_lights()
{
    static std::vector<CLight*> lights;
    return lights;
}

constexpr float dark = FLT_MAX;
constexpr float pi_squared = 9.869605f;
constexpr float two_pi = 6.2831855f;

/// The first slot from 1 that neither the scene nor the device has lit.
int free_slot(const platform::GraphicsDevice& device)
{
    const int limit = std::min<int>(LightSlots::count, device.GetDeviceCaps().MaxActiveLights);
    for (int slot = light_slots.find_free(1); slot != LightSlots::none && slot < limit;
         slot = light_slots.find_free(slot + 1))
        if (!device.GetLightEnable(slot))
            return slot;
    return LightSlots::none;
}

} // namespace

CLight::CLight(const D3DXVECTOR3& position, const D3DXCOLOR& color, float intensity,
               double riseTime)
    : CEffect(effect_layer::none), intensity(intensity), riseTime(riseTime)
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
        level = static_cast<float>(1 - std::min(1.0, time / fallTime));
    } else if (riseTime == 0) {
        return true;
    } else {
        level = static_cast<float>(std::min(1.0, time / riseTime));
    }
    const float eased = curve(level);
    if (light.Type != D3DLIGHT_DIRECTIONAL)
        SetStrength(eased * intensity);
    return true;
}

void CLight::SetStrength(float strength)
{
    if (strength == 0) {
        light.Range = 0;
        light.Attenuation0 = light.Attenuation1 = light.Attenuation2 = dark;
        return;
    }
    light.Range = strength * pi_squared;
    light.Attenuation0 = 1;
    light.Attenuation1 = two_pi / (strength * strength);
    light.Attenuation2 = light.Attenuation1 * attenuationRatio;
}

void CLight::FadeOut(double seconds)
{
    fallTime = seconds;
    removeWhenDark = true;
    time = (1 - level) * seconds;
}

void CLight::Bind()
{
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!device)
        return;
    if (lightSlot == LightSlots::none) {
        lightSlot = free_slot(*device);
        if (lightSlot == LightSlots::none)
            return;
        light_slots.set_taken(lightSlot, true);
    }
    if (FAILED(device->SetLight(lightSlot, light)) || FAILED(device->LightEnable(lightSlot, true))) {
        light_slots.set_taken(lightSlot, false);
        lightSlot = LightSlots::none;
    }
}

void CLight::BindDeviceLights()
{
    for (CLight* light : live_lights())
        light->Bind();
}

void release_effect_light(CLight& light)
{
    if (light.lightSlot == LightSlots::none)
        return;
    if (platform::GraphicsDevice* device = D3DApp::GetDevice())
        device->LightEnable(light.lightSlot, false);
    light_slots.set_taken(light.lightSlot, false);
    light.lightSlot = LightSlots::none;
}

} // namespace efEffect
