#include "effect/spell/screen_fades.h"

#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "device/graphics/screen_quad.h"
#include "effect/light.h"

namespace efEffect {

CScreenFade::CScreenFade(const Args& args) : Recipe(args, {.layer = effect_layer::screen}) {}

bool CScreenFade::Update(double)
{
    return time < duration;
}

D3DCOLOR CScreenFade::FillColor() const
{
    float level = 1;
    tween_fade(level, 1.0f, {time, duration},
               {.function = tween_fade, .p1 = fadeInUntil, .p2 = fadeOutFrom});
    const auto alpha = static_cast<std::uint32_t>(std::max(0.0f, alpha_of(color) * level));
    if (blend != darkened)
        return with_alpha(color, alpha);
    return D3DCOLOR_ARGB(alpha, red_of(color) * alpha / 255, green_of(color) * alpha / 255,
                         blue_of(color) * alpha / 255);
}

bool CScreenFade::Draw()
{
    using namespace pellmar::graphic;
    const device_stage_state_guard stage(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    const device_render_state_guard source(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    const device_render_state_guard destination(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    const device_render_state_guard depthTest(D3DRS_ZENABLE, 0);
    const device_render_state_guard depthWrite(D3DRS_ZWRITEENABLE, 0);
    const fvf_guard vertexFormat;
    auto& device = D3DApp::Device();
    if (blend == added) {
        device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    } else if (blend == darkened) {
        device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
        device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCCOLOR);
    }
    D3D_ColorFill(nullptr, FillColor());
    return true;
}

CFieldFade::CFieldFade(const Args& args) : Recipe(args) {}

bool CFieldFade::Update(double)
{
    if (time < delay)
        return true;
    if (duration == 0)
        return false;
    return std::min(1.0, (time - delay) / duration) < 1;
}

CFieldFade* NewFieldFade(const FieldFadeArgs& args)
{
    if (args.duration == 0 && args.delay == 0)
        return nullptr;
    return &spawn<CFieldFade>(args);
}

CAutoLight::CAutoLight(const Args& args) : Recipe(args) {}

bool CAutoLight::Update(double)
{
    if (time < rise + hold)
        return true;
    if (light)
        light->FadeOut(fall);
    return false;
}

CAutoLight& NewAutoLight(const AutoLightArgs& args)
{
    CAutoLight& steering = spawn<CAutoLight>(args);
    steering.light = new CLight(args.position, args.color, args.intensity, args.rise);
    return steering;
}

} // namespace efEffect
