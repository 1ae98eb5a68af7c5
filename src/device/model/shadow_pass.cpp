#include "device/model/shadow_pass.h"

#include "device/graphics/application.h"
#include "device/graphics/effect.h"
#include "device/graphics/surface.h"
#include "device/graphics/texture.h"
#include "device/model/light_space.h"
#include "device/model/model_effects.h"
#include "platform/gfx/texture.h"

#include <utility>

namespace {

/// The effect's passes. Surfaces whose texture is opaque all over have passes of their own that
/// leave it unread.
enum ShadowPass : std::uint32_t {
    depth_pass,
    receive_pass,
    opaque_receive_pass,
    opaque_depth_pass,
};

constexpr D3DRENDERSTATETYPE changed_states[] = {
    D3DRS_FOGENABLE, D3DRS_SPECULARENABLE, D3DRS_LIGHTING,        D3DRS_DITHERENABLE,
    D3DRS_ZENABLE,   D3DRS_ZWRITEENABLE,   D3DRS_ALPHATESTENABLE, D3DRS_ALPHABLENDENABLE,
    D3DRS_SRCBLEND,  D3DRS_DESTBLEND,      D3DRS_CULLMODE};

/// Takes every point outside the map, so that nothing casts a shadow and all is lit.
constexpr D3DXMATRIX out_of_sight{._11 = 0, ._22 = 0, ._33 = 0, ._41 = 2};

/// Null when there is none, or once the device has gone.
platform::Effect* shaders(const ShadowState& state)
{
    return state.effect ? state.effect->effect.get() : nullptr;
}

bool can_draw(const ShadowState& state)
{
    return shaders(state) && image_of(state.shadow_map.get()) && state.depth_surface;
}

/// Whether every read of `texture` through sampler 0 gives full alpha.
bool samples_opaque(const platform::GraphicsDevice& device, const platform::Texture* texture)
{
    // With no texture the sampler reads opaque black.
    if (texture && !texture->isOpaque())
        return false;
    const auto clear_border = [&](D3DSAMPLERSTATETYPE address) {
        return device.GetSamplerState(0, address) == D3DTADDRESS_BORDER &&
               device.GetSamplerState(0, D3DSAMP_BORDERCOLOR) >> 24 != 0xFF;
    };
    return !clear_border(D3DSAMP_ADDRESSU) && !clear_border(D3DSAMP_ADDRESSV);
}

/// Changes the pass that is open for the one that suits the next object's texture.
void choose_pass(platform::Effect& effect, const platform::Texture* texture, ShadowPass usual,
                 ShadowPass opaque)
{
    if (!effect.pass())
        return;
    const ShadowPass pass = samples_opaque(D3DApp::Device(), texture) ? opaque : usual;
    if (effect.pass() != &effect.technique()->passes[pass])
        effect.BeginPass(pass);
}

HRESULT begin_pass(ShadowState& state, ShadowPass pass, const D3DXMATRIX& view,
                   const D3DXMATRIX& projection)
{
    platform::GraphicsDevice& device = D3DApp::Device();
    for (const auto off : {D3DRS_FOGENABLE, D3DRS_SPECULARENABLE, D3DRS_LIGHTING,
                           D3DRS_DITHERENABLE, D3DRS_ALPHATESTENABLE})
        device.SetRenderState(off, false);
    const bool casting = pass == depth_pass;
    device.SetRenderState(D3DRS_ZENABLE, true);
    device.SetRenderState(D3DRS_ZWRITEENABLE, casting);
    // Depths are written as they are; the receivers multiply the frame by their light.
    device.SetRenderState(D3DRS_ALPHABLENDENABLE, !casting);
    device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
    device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_SRCCOLOR);

    state.current_view = view;
    state.current_projection = projection;
    state.current_view_projection = view * projection;
    shaders(state)->SetMatrix("mP", projection);
    return shaders(state)->BeginPass(pass);
}

} // namespace

HRESULT LoadShadowEffect(ShadowState& state)
{
    return load_model_effect(shadow_map_effect(), state.effect);
}

HRESULT CreateShadowMap(ShadowState& state, std::uint32_t width, std::uint32_t height)
{
    const bool has_halves = platform::GraphicsDevice::IsFormatSupported(D3DFMT_R16F);
    HRESULT result = D3DTexture::CreateNew(state.shadow_map, width, height,
                                           has_halves ? D3DFMT_R16F : D3DFMT_R32F);
    if (FAILED(result))
        return result;
    state.shadow_map->SetName(u"SHADOWMAP");

    result = D3DSurface::CreateDepthStencilSurface(state.depth_surface, width, height, D3DFMT_D16);
    if (SUCCEEDED(result))
        state.depth_surface->SetName(u"SHADOWDEPTH");
    return result;
}

HRESULT RenderShadowScene(ShadowState& state)
{
    if (!shaders(state))
        return E_FAIL;
    state.saved_states.clear();
    for (const D3DRENDERSTATETYPE changed : changed_states)
        state.saved_states.emplace_back(changed);
    shaders(state)->SetTechnique("RenderShadowScene");

    const D3DApplication& holder = *D3DApplication::Get();
    state.scene_box.widen(holder.eye);
    const ShadowCamera camera{holder.eye, holder.lookAt, holder.view * holder.projection};
    const LightSpace space = FitLightSpace(camera, state.scene_box, state.light.Direction)
                                 .value_or(LightSpace{.projection = out_of_sight});
    state.light_view = space.view;
    state.light_projection = space.projection;
    return state.effect->Begin();
}

HRESULT EndShadowScene(ShadowState& state)
{
    state.saved_states.clear();
    return state.effect ? state.effect->End() : E_FAIL;
}

HRESULT BeginShadowDepthPass(ShadowState& state)
{
    if (!can_draw(state))
        return E_FAIL;
    EndShadowDepthPass(state);

    platform::GraphicsDevice& device = D3DApp::Device();
    state.saved_target = {device.GetRenderTarget(), device.GetDepthStencilSurface(),
                          device.GetViewport()};
    D3D_SetRenderTarget(state.shadow_map.get());
    device.SetDepthStencilSurface(state.depth_surface->surface);
    D3DApp::SetViewport(device.GetViewport());
    constexpr D3DCOLOR farthest = 0x00FFFFFF;
    device.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, farthest);
    return begin_pass(state, depth_pass, state.light_view, state.light_projection);
}

HRESULT EndShadowDepthPass(ShadowState& state)
{
    const auto saved = std::exchange(state.saved_target, std::nullopt);
    if (!saved || !shaders(state))
        return E_FAIL;
    D3DApp::Device().SetRenderTarget(saved->colour);
    D3DApp::Device().SetDepthStencilSurface(saved->depth);
    D3DApp::SetViewport(saved->viewport);
    return shaders(state)->EndPass();
}

HRESULT BeginShadowReceivePass(ShadowState& state)
{
    if (!can_draw(state))
        return E_FAIL;
    platform::Effect& effect = *shaders(state);
    effect.SetTexture("ShadowTex", state.shadow_map->texture);
    effect.SetFloat("TexSize", static_cast<float>(state.shadow_map->textureWidth));
    effect.SetMatrix("mLVP", state.light_view * state.light_projection);
    effect.SetFloat("Bias", state.bias);

    const platform::GraphicsDevice& device = D3DApp::Device();
    return begin_pass(state, receive_pass, device.GetTransform(D3DTS_VIEW),
                      device.GetTransform(D3DTS_PROJECTION));
}

HRESULT EndShadowReceivePass(ShadowState& state)
{
    return shaders(state) ? shaders(state)->EndPass() : E_FAIL;
}

void SetShadowObjectConstants(ShadowState& state, bool use_view_projection, bool with_light_matrix)
{
    platform::Effect* effect = shaders(state);
    if (!effect)
        return;
    const D3DXMATRIX& world = D3DApp::Device().GetTransform(D3DTS_WORLD);
    if (with_light_matrix)
        effect->SetMatrix("mLVP", world * (state.light_view * state.light_projection));
    if (use_view_projection)
        effect->SetMatrix("mWVP", world * state.current_view_projection);
    else
        effect->SetMatrix("mWV", world * state.current_view);
    effect->SetMatrix("mTex0", texture_transform(0));
}

void SetShadowCaster(ShadowState& state, const D3DTexture* texture)
{
    if (platform::Effect* effect = shaders(state)) {
        const auto image = image_of(texture);
        choose_pass(*effect, image.get(), depth_pass, opaque_depth_pass);
        effect->SetTexture("SceneTex", image);
    }
    SetShadowObjectConstants(state, true, false);
}

void SetShadowReceiver(ShadowState& state, const D3DTexture* texture, float opacity)
{
    if (platform::Effect* effect = shaders(state)) {
        const auto image = image_of(texture);
        choose_pass(*effect, image.get(), receive_pass, opaque_receive_pass);
        effect->SetTexture("SceneTex", image);
        effect->SetFloat("LightAmbient", 1 - opacity * state.shade);
    }
    SetShadowObjectConstants(state, false, true);
}
