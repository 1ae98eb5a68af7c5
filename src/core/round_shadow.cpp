#include "core/round_shadow.h"

#include "corex/numbers.h"
#include "device/graphics/application.h"
#include "device/graphics/file_texture.h"
#include "device/graphics/guards.h"

#include <utility>

namespace pellmar::core::ROUND_SHADOW {

shadow_t::shadow_t(std::shared_ptr<graphic::texture_t> texture) : texture_(std::move(texture)) {}

void shadow_t::append(const std::array<vertex_t, 4>& square, int copies)
{
    if (vertices_.size() + square.size() > UINT16_MAX)
        return;
    for (int copy = 0; copy < copies; ++copy)
        for (const int corner : {0, 2, 1, 3, 1, 2})
            indices_.push_back(static_cast<std::uint16_t>(vertices_.size() + corner));
    vertices_.insert(vertices_.end(), square.begin(), square.end());
}

void shadow_t::render_pass(const render::pass_t& pass)
{
    if (pass.offscreen)
        return;
    if (!indices_.empty() && D3DApp::GetDevice() && texture_->ensure_loaded())
        draw();
    vertices_.clear();
    indices_.clear();
    revision_ = wrapping_add(revision_, 1);
}

void shadow_t::draw() const
{
    const render_state_guard states[] = {
        {D3DRS_LIGHTING, false},        {D3DRS_SPECULARENABLE, false},
        {D3DRS_ZENABLE, true},          {D3DRS_ZWRITEENABLE, false},
        {D3DRS_ALPHATESTENABLE, false}, {D3DRS_ALPHABLENDENABLE, true},
        {D3DRS_CULLMODE, D3DCULL_NONE},
    };
    const graphic::blend_guard blend(*graphic::raw_blend_ex_t::preset(graphic::blend_id::alpha));
    const graphic::world_transform_guard world;
    const graphic::fvf_guard layout(vertex_t::fvf);
    const graphic::texture_bind_guard texture(*texture_);
    D3DApp::Device().DrawIndexedPrimitiveUP(
        D3DPT_TRIANGLELIST, 0, static_cast<std::uint32_t>(vertices_.size()),
        static_cast<std::uint32_t>(triangle_count()), indices_.data(), D3DFMT_INDEX16,
        vertices_.data(), sizeof(vertex_t));
}

} // namespace pellmar::core::ROUND_SHADOW
