#pragma once

#include "effect/easing.h"
#include "effect/effect.h"
#include "platform/gfx/types.h"

namespace efEffect {

/// A point light that rises to its strength, holds it, and falls when told to.
class CLight : public CEffect {
public:
    CLight(const D3DXVECTOR3& position, const D3DXCOLOR& color, float intensity, double riseTime);
    ~CLight() override;

    bool Update(double dt) override;

    /// Falls from the present level, at a rate that would take `seconds` from full strength, and
    /// ends when it is dark.
    void FadeOut(double seconds);

    /// Copies every living light to the device, finding slots for those that have none.
    static void BindDeviceLights();

    D3DLIGHT9 light;
    int lightSlot = -1;
    float intensity;
    float attenuationRatio = 1;
    float level = 0;
    double riseTime;
    double fallTime = 0; ///< 0 while it rises or holds.
    bool removeWhenDark = false;
    Easing curve = ease_linear;

private:
    void Bind();
    void SetStrength(float strength);
};

/// Switches a light off and gives its slot back.
void release_effect_light(CLight& light);

} // namespace efEffect
