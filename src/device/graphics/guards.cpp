#include "device/graphics/guards.h"

#include "device/graphics/application.h"
#include "device/graphics/file_texture.h"

namespace pellmar::graphic {

guard_base_t::guard_base_t() : device_(D3DApp::GetDevice()) {}

device_render_state_guard::device_render_state_guard(D3DRENDERSTATETYPE state)
    : state_(state), saved_(device_ ? device_->GetRenderState(state) : 0)
{
}

device_render_state_guard::device_render_state_guard(D3DRENDERSTATETYPE state, std::uint32_t value)
    : device_render_state_guard(state)
{
    if (device_)
        device_->SetRenderState(state, value);
}

device_render_state_guard::~device_render_state_guard()
{
    if (device_)
        device_->SetRenderState(state_, saved_);
}

device_sampler_state_guard::device_sampler_state_guard(std::uint32_t sampler,
                                                       D3DSAMPLERSTATETYPE state)
    : sampler_(sampler), state_(state),
      saved_(device_ ? device_->GetSamplerState(sampler, state) : 0)
{
}

device_sampler_state_guard::device_sampler_state_guard(std::uint32_t sampler,
                                                       D3DSAMPLERSTATETYPE state,
                                                       std::uint32_t value)
    : device_sampler_state_guard(sampler, state)
{
    if (device_)
        device_->SetSamplerState(sampler, state, value);
}

device_sampler_state_guard::~device_sampler_state_guard()
{
    if (device_)
        device_->SetSamplerState(sampler_, state_, saved_);
}

device_stage_state_guard::device_stage_state_guard(std::uint32_t stage,
                                                   D3DTEXTURESTAGESTATETYPE state)
    : stage_(stage), state_(state),
      saved_(device_ ? device_->GetTextureStageState(stage, state) : 0)
{
}

device_stage_state_guard::device_stage_state_guard(std::uint32_t stage,
                                                   D3DTEXTURESTAGESTATETYPE state,
                                                   std::uint32_t value)
    : device_stage_state_guard(stage, state)
{
    if (device_)
        device_->SetTextureStageState(stage, state, value);
}

device_stage_state_guard::~device_stage_state_guard()
{
    if (device_)
        device_->SetTextureStageState(stage_, state_, saved_);
}

sampler_filter_guard::sampler_filter_guard(std::uint32_t filter)
    : minification_(0, D3DSAMP_MINFILTER, filter), magnification_(0, D3DSAMP_MAGFILTER, filter)
{
}

fvf_guard::fvf_guard()
{
    if (device_)
        saved_ = device_->GetVertexLayout();
}

fvf_guard::fvf_guard(std::uint32_t fvf) : fvf_guard()
{
    if (device_)
        device_->SetFVF(fvf);
}

fvf_guard::~fvf_guard()
{
    if (device_)
        device_->SetVertexLayout(saved_);
}

texture_stage_guard::texture_stage_guard(std::uint32_t stage) : stage_(stage)
{
    if (!device_)
        return;
    saved_ = device_->GetTexture(stage);
    device_->SetTexture(stage, nullptr);
}

texture_stage_guard::~texture_stage_guard()
{
    if (device_)
        device_->SetTexture(stage_, saved_);
}

texture_bind_guard::texture_bind_guard(texture_t& texture)
{
    texture.bind(0);
}

texture_bind_guard::texture_bind_guard(const D3DTexture* texture)
{
    D3D_SetTexture(0, texture);
}

stream_source_guard::stream_source_guard()
{
    if (!device_)
        return;
    saved_ = device_->GetStreamSource();
    device_->SetStreamSource(nullptr, saved_.offset, saved_.stride);
}

stream_source_guard::~stream_source_guard()
{
    if (device_)
        device_->SetStreamSource(std::move(saved_.buffer), saved_.offset, saved_.stride);
}

index_buffer_guard::index_buffer_guard()
{
    if (!device_)
        return;
    saved_ = device_->GetIndices();
    device_->SetIndices(nullptr);
}

index_buffer_guard::~index_buffer_guard()
{
    if (device_)
        device_->SetIndices(std::move(saved_));
}

blend_guard::blend_guard() : saved_(blend_values_t::read()) {}

blend_guard::blend_guard(const raw_blend_t& blend) : blend_guard()
{
    blend.apply();
}

blend_guard::blend_guard(const blend_values_t& blend) : blend_guard()
{
    blend.apply();
}

blend_guard::~blend_guard()
{
    saved_.apply();
}

transform_guard::transform_guard(D3DTRANSFORMSTATETYPE type) : type_(type)
{
    if (device_)
        saved_ = device_->GetTransform(type);
}

transform_guard::~transform_guard()
{
    if (device_)
        D3DApp::SetTransform(type_, saved_);
}

world_transform_guard::world_transform_guard() : world_transform_guard(D3DXMatrixIdentity()) {}

world_transform_guard::world_transform_guard(const D3DXMATRIX& world) : transform_guard(D3DTS_WORLD)
{
    apply(world);
}

void world_transform_guard::apply(const D3DXMATRIX& world)
{
    D3DApp::SetTransform(D3DTS_WORLD, world);
}

viewport_guard::viewport_guard()
{
    if (device_)
        saved_ = device_->GetViewport();
}

viewport_guard::~viewport_guard()
{
    if (device_)
        device_->SetViewport(saved_);
}

material_guard::material_guard()
{
    if (device_)
        saved_ = device_->GetMaterial();
}

material_guard::~material_guard()
{
    if (device_)
        device_->SetMaterial(saved_);
}

light_guard::light_guard(std::uint32_t index) : index_(index)
{
    if (!device_)
        return;
    saved_ = device_->GetLight(index);
    enabled_ = device_->GetLightEnable(index);
}

light_guard::~light_guard()
{
    if (!device_)
        return;
    device_->SetLight(index_, saved_);
    device_->LightEnable(index_, enabled_);
}

scissor_guard::scissor_guard(const RECT& rect) : enable_(D3DRS_SCISSORTESTENABLE, true)
{
    if (!device_)
        return;
    saved_ = device_->GetScissorRect();
    device_->SetScissorRect(rect);
}

scissor_guard::~scissor_guard()
{
    if (device_)
        device_->SetScissorRect(saved_);
}

} // namespace pellmar::graphic
