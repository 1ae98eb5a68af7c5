#include "corex/easing.h"
#include "corex/files/file_names.h"
#include "device/graphics/application.h"
#include "device/graphics/blend.h"
#include "device/graphics/file_texture.h"
#include "device/graphics/guards.h"
#include "device/graphics/texture.h"
#include "puppet/locater.h"
#include "puppet/model_loading.h"
#include "puppet/pieces.h"

#include <cmath>
#include <cwctype>
#include <map>

namespace pellmar::puppet {
namespace {

constexpr std::size_t reserved_samples = 50;
constexpr std::uint32_t locus_fvf = 0x142;
constexpr std::uint32_t untextured_fvf = 0x42;

/// The (u, v) of a sample's two ends at `c` along the ribbon, by orientation.
std::array<D3DXVECTOR2, 2> ribbon_uv(int orientation, float c)
{
    switch (orientation) {
    case 1: return {{{c, 0}, {c, 1}}};
    case 2: return {{{1, 1 - c}, {0, 1 - c}}};
    case 3: return {{{1 - c, 1}, {1 - c, 0}}};
    default: return {{{0, c}, {1, c}}};
    }
}

std::uint32_t with_alpha(std::uint32_t colour, int alpha)
{
    return (static_cast<std::uint32_t>(alpha) << 24) | (colour & 0xFFFFFF);
}

} // namespace

std::shared_ptr<D3DTexture> locus_texture(std::u16string_view name)
{
    static std::map<std::u16string, std::weak_ptr<D3DTexture>> loaded;
    std::u16string key(name);
    for (char16_t& c : key)
        c = static_cast<char16_t>(std::towupper(c));
    if (const auto entry = loaded.find(key); entry != loaded.end()) {
        if (auto live = entry->second.lock())
            return live;
    }
    graphic::file_texture_t file(CreateFileName(file_row::picture, key), puppet_mip_levels);
    if (!file.load())
        return nullptr;
    std::shared_ptr<D3DTexture> texture = file.get();
    loaded[key] = texture;
    return texture;
}

void draw_locus_strip(const graphic::textured_vertex_t<graphic::l_vertex_t>* vertices,
                      std::size_t count)
{
    if (count < 3)
        return;
    D3DApp::Device().DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, static_cast<std::uint32_t>(count - 2),
                                     vertices, sizeof(*vertices));
}

implement_t::locus_t::locus_t(std::array<std::unique_ptr<locater_t>, 2> ends,
                              std::shared_ptr<const locus_param_t> parameters, look_t look)
    : render::node_t(1.0f), ends_(std::move(ends)), parameters_(std::move(parameters)),
      look_(std::move(look)), duration_(parameters_->duration)
{
    look_.orientation &= 3;
    samples_.reserve(reserved_samples);
    strip_a_.reserve(2 * reserved_samples);
    strip_b_.reserve(2 * reserved_samples);
}

void implement_t::locus_t::sample(double seconds)
{
    if (!(clock_ < duration_) || (seconds <= 0 && !samples_.empty()))
        return;
    if (!ends_[0] && !ends_[1])
        return;
    const D3DXVECTOR3 p0 = (ends_[0] ? ends_[0] : ends_[1])->position();
    const D3DXVECTOR3 p1 = ends_[1] ? ends_[1]->position() : p0;
    const D3DXVECTOR3 d = p1 - p0;
    samples_.push_back({D3DXVec3Normalize(d), D3DXVec3Length(d), 0, 0, clock_});
    const std::uint32_t colour = parameters_->colour;
    strip_a_.push_back({{p0, colour}, 0, 0});
    strip_a_.push_back({{p1, colour}, 0, 0});
    strip_b_.push_back({{p0, 0xFFFFFFFF}, 0, 0});
    strip_b_.push_back({{p1, 0xFFFFFFFF}, 0, 0});
}

bool implement_t::locus_t::age(double seconds)
{
    if (seconds <= 0)
        return true;
    clock_ += seconds;
    const locus_param_t& p = *parameters_;
    const int start_alpha = static_cast<int>(p.colour >> 24);
    bool first_found = false;
    bool any_live = false;
    const double newest = samples_.empty() ? 0 : samples_.back().birth;
    for (std::size_t i = first_live_; i < samples_.size(); ++i) {
        sample_t& s = samples_[i];
        vertex_t* a = &strip_a_[2 * i];
        vertex_t* b = &strip_b_[2 * i];
        // While every sample was taken at the start, all lie at the ribbon's far end.
        const float c = static_cast<float>(newest > 0 ? s.birth / newest : 1.0) * look_.repeat;
        const auto uv = ribbon_uv(look_.orientation, c);
        for (int end = 0; end < 2; ++end) {
            a[end].u = b[end].u = uv[end].x;
            a[end].v = b[end].v = uv[end].y;
        }
        if (s.shrink < 1)
            s.shrink = p.shrink_time <= 0 ? 1 : std::min(1.0, s.shrink + seconds / p.shrink_time);
        const double factor =
            p.shrink_end == 1.0f ? 1 : 1 + (p.shrink_end - 1) * apply_easing(p.shrink_curve, s.shrink);
        const D3DXVECTOR3 tip = a[0].position + s.direction * static_cast<float>(s.length * factor);
        a[1].position = b[1].position = tip;
        if (s.fade < 1) {
            s.fade = p.fade_time <= 0 ? 1 : s.fade + seconds / p.fade_time;
            if (s.fade >= 1) {
                s.fade = 1;
                a[0].colour = a[1].colour = b[0].colour = b[1].colour = 0;
            } else {
                if (!first_found) {
                    first_found = true;
                    first_live_ = i;
                }
                any_live = true;
                const double opacity =
                    std::trunc((1 - apply_easing(p.fade_curve, s.fade)) * start_alpha + 0.5);
                const int alpha = static_cast<int>(std::clamp(opacity, 0.0, 255.0));
                a[0].colour = a[1].colour = with_alpha(p.colour, alpha);
                b[0].colour = b[1].colour = with_alpha(0xFFFFFF, alpha);
            }
        }
    }
    return any_live || clock_ < duration_;
}

void implement_t::locus_t::render_pass(const render::pass_t& pass)
{
    if (pass.number != 4 || pass.offscreen || strip_a_.size() <= 2 * first_live_ ||
        !D3DApp::GetDevice())
        return;
    using graphic::device_render_state_guard;
    using graphic::device_sampler_state_guard;
    const device_render_state_guard lighting(D3DRS_LIGHTING, 0);
    const device_render_state_guard depth(D3DRS_ZENABLE, 1);
    const device_render_state_guard depth_write(D3DRS_ZWRITEENABLE, 0);
    const device_render_state_guard alpha_test(D3DRS_ALPHATESTENABLE, 1);
    const device_render_state_guard alpha_ref(D3DRS_ALPHAREF, 0x10);
    const device_render_state_guard cull(D3DRS_CULLMODE, D3DCULL_NONE);
    const bool repeats = look_.repeat > 1.0f;
    const bool along_u = look_.orientation == 1 || look_.orientation == 3;
    const device_sampler_state_guard address_u(
        0, D3DSAMP_ADDRESSU, repeats && along_u ? D3DTADDRESS_WRAP : D3DTADDRESS_CLAMP);
    const device_sampler_state_guard address_v(
        0, D3DSAMP_ADDRESSV, repeats && !along_u ? D3DTADDRESS_WRAP : D3DTADDRESS_CLAMP);
    const graphic::sampler_filter_guard filter(D3DTEXF_LINEAR);
    const graphic::blend_guard blend;
    const std::size_t from = 2 * first_live_;
    const std::size_t count = strip_a_.size() - from;
    platform::GraphicsDevice& device = D3DApp::Device();
    if (look_.texture) {
        const graphic::texture_bind_guard texture(look_.texture.get());
        const graphic::fvf_guard fvf(locus_fvf);
        graphic::raw_blend_t::preset(graphic::blend_id::alpha)->apply();
        draw_locus_strip(strip_a_.data() + from, count);
        draw_locus_strip(strip_a_.data() + from, count);
        graphic::raw_blend_t::preset(graphic::blend_id::add)->apply();
        draw_locus_strip(strip_b_.data() + from, count);
        draw_locus_strip(strip_b_.data() + from, count);
    } else {
        const graphic::texture_stage_guard no_texture(0);
        const graphic::fvf_guard fvf(untextured_fvf);
        graphic::raw_blend_t::preset(graphic::blend_id::add)->apply();
        draw_locus_strip(strip_a_.data() + from, count);
    }
    (void)device;
}

} // namespace pellmar::puppet
