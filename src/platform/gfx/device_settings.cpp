// Setting and reading the device's states. Nothing here reaches OpenGL.

#include "platform/gfx/device.h"

#include "platform/gfx/opengl/state_groups.h"

#include <bit>

namespace platform {

namespace group = gl::group;

template <class T>
HRESULT GraphicsDevice::Change(T& current, const T& value, std::uint32_t group)
{
    if (!(current == value)) {
        current = value;
        changedGroups_ |= group;
    }
    return S_OK;
}

HRESULT GraphicsDevice::SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value)
{
    if (state >= state_.render.size())
        return D3DERR_INVALIDCALL;
    return Change(state_.render[state], value, group::kRenderStates);
}

HRESULT GraphicsDevice::SetRenderStateFloat(D3DRENDERSTATETYPE state, float value)
{
    return SetRenderState(state, std::bit_cast<std::uint32_t>(value));
}

std::uint32_t GraphicsDevice::GetRenderState(D3DRENDERSTATETYPE state) const
{
    return state < state_.render.size() ? state_.render[state] : 0;
}

float GraphicsDevice::GetRenderStateFloat(D3DRENDERSTATETYPE state) const
{
    return std::bit_cast<float>(GetRenderState(state));
}

HRESULT GraphicsDevice::SetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE state,
                                        std::uint32_t value)
{
    if (sampler >= kStageCount || state > D3DSAMP_MAXANISOTROPY)
        return D3DERR_INVALIDCALL;
    return Change(state_.samplers[sampler][state], value, group::kTextures);
}

std::uint32_t GraphicsDevice::GetSamplerState(std::uint32_t sampler,
                                              D3DSAMPLERSTATETYPE state) const
{
    const bool exists = sampler < kStageCount && state <= D3DSAMP_MAXANISOTROPY;
    return exists ? state_.samplers[sampler][state] : 0;
}

HRESULT GraphicsDevice::SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE state,
                                             std::uint32_t value)
{
    if (stage >= kStageCount || state > D3DTSS_CONSTANT)
        return D3DERR_INVALIDCALL;
    return Change(state_.stages[stage][state], value, group::kStages);
}

std::uint32_t GraphicsDevice::GetTextureStageState(std::uint32_t stage,
                                                   D3DTEXTURESTAGESTATETYPE state) const
{
    const bool exists = stage < kStageCount && state <= D3DTSS_CONSTANT;
    return exists ? state_.stages[stage][state] : 0;
}

HRESULT GraphicsDevice::SetTexture(std::uint32_t stage, const std::shared_ptr<Texture>& texture)
{
    if (stage >= kStageCount || (texture && !texture->object().alive()))
        return D3DERR_INVALIDCALL;
    return Change(state_.textures[stage], texture, group::kTextures);
}

std::shared_ptr<Texture> GraphicsDevice::GetTexture(std::uint32_t stage) const
{
    return stage < kStageCount ? state_.textures[stage] : nullptr;
}

HRESULT GraphicsDevice::SetTransform(D3DTRANSFORMSTATETYPE type, const D3DXMATRIX& matrix)
{
    if (type >= state_.transforms.size())
        return D3DERR_INVALIDCALL;
    // Lights are handed to the shaders in view space.
    const std::uint32_t groups = group::kTransforms | (type == D3DTS_VIEW ? group::kLights : 0);
    return Change(state_.transforms[type], matrix, groups);
}

const D3DXMATRIX& GraphicsDevice::GetTransform(D3DTRANSFORMSTATETYPE type) const
{
    static constexpr D3DXMATRIX kIdentity;
    return type < state_.transforms.size() ? state_.transforms[type] : kIdentity;
}

HRESULT GraphicsDevice::SetViewport(const D3DVIEWPORT9& viewport)
{
    if (viewport.Width < 0 || viewport.Height < 0)
        return D3DERR_INVALIDCALL;
    return Change(state_.viewport, viewport, group::kTarget);
}

HRESULT GraphicsDevice::SetScissorRect(const RECT& rect)
{
    return Change(state_.scissor, rect, group::kTarget);
}

HRESULT GraphicsDevice::SetClipPlane(const D3DXPLANE& plane)
{
    return Change(state_.clipPlane, plane, group::kTransforms);
}

HRESULT GraphicsDevice::SetMaterial(const D3DMATERIAL9& material)
{
    return Change(state_.material, material, group::kLights);
}

HRESULT GraphicsDevice::SetLight(std::uint32_t index, const D3DLIGHT9& light)
{
    if (index >= kLightSlotCount)
        return D3DERR_INVALIDCALL;
    return Change(state_.lights[index], light, group::kLights);
}

D3DLIGHT9 GraphicsDevice::GetLight(std::uint32_t index) const
{
    return index < kLightSlotCount ? state_.lights[index] : D3DLIGHT9{};
}

HRESULT GraphicsDevice::LightEnable(std::uint32_t index, bool enable)
{
    if (index >= kLightSlotCount)
        return D3DERR_INVALIDCALL;
    auto enabled = state_.lightsEnabled;
    return Change(state_.lightsEnabled, enabled.set(index, enable), group::kLights);
}

bool GraphicsDevice::GetLightEnable(std::uint32_t index) const
{
    return index < kLightSlotCount && state_.lightsEnabled[index];
}

HRESULT GraphicsDevice::SetFVF(std::uint32_t fvf)
{
    if (fvf != 0 && fvf == state_.layout.fvf)
        return S_OK;
    return SetVertexLayout(VertexLayout::FromFVF(fvf));
}

HRESULT GraphicsDevice::SetVertexLayout(const VertexLayout& layout)
{
    return Change(state_.layout, layout, group::kLayout);
}

HRESULT GraphicsDevice::SetStreamSource(std::shared_ptr<VertexBuffer> buffer, std::uint32_t offset,
                                        std::uint32_t stride)
{
    state_.stream = {std::move(buffer), offset, stride};
    return S_OK;
}

HRESULT GraphicsDevice::SetIndices(std::shared_ptr<IndexBuffer> indices)
{
    state_.indices = std::move(indices);
    return S_OK;
}

void GraphicsDevice::SetEffect(const Effect* effect)
{
    effect_ = effect;
    changedGroups_ |= group::kEffect;
}

} // namespace platform
