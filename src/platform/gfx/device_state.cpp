#include "platform/gfx/device_state.h"

#include <bit>
#include <utility>

namespace platform {

namespace {

constexpr std::uint32_t kAllBits = 0xFFFFFFFF;
constexpr auto kFloatOne = std::bit_cast<std::uint32_t>(1.0f);

/// The render states that do not start at 0.
constexpr std::pair<D3DRENDERSTATETYPE, std::uint32_t> kRenderDefaults[] = {
    {D3DRS_ZENABLE, true},
    {D3DRS_ZWRITEENABLE, true},
    {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
    {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
    {D3DRS_CULLMODE, D3DCULL_CCW},
    {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
    {D3DRS_SRCBLEND, D3DBLEND_ONE},
    {D3DRS_DESTBLEND, D3DBLEND_ZERO},
    {D3DRS_BLENDOP, D3DBLENDOP_ADD},
    {D3DRS_SRCBLENDALPHA, D3DBLEND_ONE},
    {D3DRS_DESTBLENDALPHA, D3DBLEND_ZERO},
    {D3DRS_BLENDOPALPHA, D3DBLENDOP_ADD},
    {D3DRS_FOGEND, kFloatOne},
    {D3DRS_FOGDENSITY, kFloatOne},
    {D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILPASS, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILFUNC, D3DCMP_ALWAYS},
    {D3DRS_STENCILMASK, kAllBits},
    {D3DRS_STENCILWRITEMASK, kAllBits},
    {D3DRS_TEXTUREFACTOR, kAllBits},
    {D3DRS_LIGHTING, true},
    {D3DRS_COLORVERTEX, true},
};

SamplerStates DefaultSampler()
{
    SamplerStates sampler{};
    sampler[D3DSAMP_ADDRESSU] = D3DTADDRESS_WRAP;
    sampler[D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
    sampler[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
    sampler[D3DSAMP_MAGFILTER] = D3DTEXF_POINT;
    sampler[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
    sampler[D3DSAMP_MAXANISOTROPY] = 1;
    return sampler;
}

/// Stage 0 multiplies texture and vertex colour, alpha included, since every fade relies on that.
StageStates DefaultStage(std::uint32_t index)
{
    StageStates stage{};
    stage[D3DTSS_COLOROP] = index == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    stage[D3DTSS_ALPHAOP] = stage[D3DTSS_COLOROP];
    stage[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
    stage[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    stage[D3DTSS_COLORARG2] = D3DTA_CURRENT;
    stage[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    stage[D3DTSS_RESULTARG] = D3DTA_CURRENT;
    stage[D3DTSS_TEXCOORDINDEX] = index;
    stage[D3DTSS_CONSTANT] = kAllBits;
    return stage;
}

} // namespace

DeviceState::DeviceState()
{
    for (const auto& [state, value] : kRenderDefaults)
        render[state] = value;
    samplers.fill(DefaultSampler());
    for (std::uint32_t index = 0; index < kStageCount; ++index)
        stages[index] = DefaultStage(index);
    lights.fill({.Type = D3DLIGHT_DIRECTIONAL, .Diffuse = {1, 1, 1, 0}, .Direction = {0, 0, 1}});
}

} // namespace platform
