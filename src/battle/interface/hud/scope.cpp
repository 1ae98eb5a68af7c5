// The scope: a veil over the battle screen with a window that the field shows through.

#include "battle/interface/hud/scope.h"

#include "battle/interface/hud/cockpit.h"
#include "battle/interface/hud/overlay_nodes.h"
#include "battle/interface/implement.h"
#include "core/core.h"
#include "corex/app_settings.h"
#include "corex/files/file_names.h"
#include "corex/numbers.h"
#include "device/graphics/application.h"
#include "device/graphics/blend.h"
#include "device/graphics/file_texture.h"
#include "device/graphics/guards.h"

#include <algorithm>
#include <cmath>

namespace pellmar::Interface {

namespace {

constexpr double fade_per_second = 3.0;

struct size_class_t {
    float radius;
    float width_factor;
    float height_factor;
    float anchor_y;
};

/// From the narrowest window to the widest, which is also flatter.
constexpr std::array<size_class_t, 5> size_classes{{
    {80.0f, 1.0f, 1.0f, 0.43f},
    {140.0f, 1.0f, 1.0f, 0.4475f},
    {200.0f, 1.1f, 0.966f, 0.465f},
    {260.0f, 1.2f, 0.933f, 0.4825f},
    {320.0f, 1.3f, 0.9f, 0.5f},
}};

/// Two triangles for each of the nine cells, row by row: the window's picture in the middle cell,
/// its edges stretched over the eight around it.
constexpr std::array<std::uint16_t, 54> cell_indices = [] {
    std::array<std::uint16_t, 54> indices{};
    std::size_t n = 0;
    for (std::uint16_t row = 0; row < 3; ++row)
        for (std::uint16_t column = 0; column < 3; ++column) {
            const auto k = static_cast<std::uint16_t>(4 * row + column);
            for (const int offset : {0, 1, 5, 5, 4, 0})
                indices[n++] = static_cast<std::uint16_t>(k + offset);
        }
    return indices;
}();

D3DCOLOR veil_colour(double alpha)
{
    if (alpha == 1.0)
        return scope_t::veil;
    const double byte = std::clamp(std::trunc((scope_t::veil >> 24) * alpha), 0.0, 255.0);
    return static_cast<D3DCOLOR>(byte) << 24;
}

} // namespace

scope_t::scope_t(implement_t& implement, std::int32_t size, bool visible)
    : draw::node_t(priority), size(size), implement_(implement),
      texture_(graphic::make_file_texture(CreateFileName(file_row::picture, u"battle\\hole"))),
      alpha_(visible ? 1.0 : 0.0)
{
    const size_class_t& chosen = size_classes[static_cast<std::size_t>(std::clamp(size, 0, 4))];
    const double scale = display_scale();
    half_width_ = static_cast<float>(chosen.radius * scale * chosen.width_factor);
    half_height_ = static_cast<float>(chosen.radius * scale * chosen.height_factor);
    anchor_y_ = chosen.anchor_y;
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        const std::size_t row = i / 4;
        const std::size_t column = i % 4;
        vertices_[i].u = column < 2 ? 0.0f : 1.0f;
        vertices_[i].v = row < 2 ? 0.0f : 1.0f;
    }
    place_vertices(vertices_, {0.0f, 0.0f});
}

scope_t::~scope_t() = default;

std::shared_ptr<scope_t> make_scope(implement_t& implement, std::int32_t size, bool visible)
{
    return implement.core().add(std::make_shared<scope_t>(implement, size, visible));
}

void scope_t::place_vertices(vertices_t& vertices, D3DXVECTOR2 offset) const
{
    const RECT& view = AppSettings.view_rect;
    const auto left = static_cast<float>(view.left);
    const auto top = static_cast<float>(view.top);
    const auto right = static_cast<float>(view.right);
    const auto bottom = static_cast<float>(view.bottom);
    const float cx = left + (right - left) * anchor_x_ + offset.x;
    const float cy = top + (bottom - top) * anchor_y_ + offset.y;

    const float x1 = round_half_even_f(cx - half_width_) - 0.5f;
    const float x2 = round_half_even_f(cx + half_width_) - 0.5f;
    const std::array<float, 4> xs{std::min(x1, left - 0.5f), x1, x2, std::max(x2, right - 0.5f)};
    const float y1 = round_half_even_f(cy - half_height_) - 0.5f;
    const float y2 = round_half_even_f(cy + half_height_) - 0.5f;
    const std::array<float, 4> ys{std::min(y1, top - 0.5f), y1, y2, std::max(y2, bottom - 0.5f)};
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].x = xs[i % 4];
        vertices[i].y = ys[i / 4];
    }
}

void scope_t::advance(const advancer::state_t& state)
{
    if (!state.running)
        return;
    while (!keepers_.empty() && keepers_.back().expired())
        keepers_.pop_back();
    if (keepers_.empty()) {
        alpha_ -= fade_per_second * state.elapsed;
        if (alpha_ <= 0.0)
            suicide();
    } else if (alpha_ < 1.0) {
        alpha_ = std::min(1.0, alpha_ + fade_per_second * state.elapsed);
    }
}

/// While the camera is still on its way to a new target, the window is carried along with the
/// target's place on screen; once the camera is there the window is back at its anchor.
scope_t::vertices_t& scope_t::vertices_to_draw()
{
    const bool following = implement_.is_regard_following();
    if (following && !moved_)
        return vertices_;
    if (!moved_)
        moved_ = vertices_;
    const D3DXVECTOR2 offset = implement_.regard_screen_offset();
    if (offset.x == 0.0f && offset.y == 0.0f) {
        if (following)
            moved_.reset();
        return vertices_;
    }
    place_vertices(*moved_, offset);
    return *moved_;
}

void scope_t::draw(const draw::context_t& context)
{
    const D3DCOLOR colour = veil_colour(alpha_ * context.opacity);
    if ((colour >> 24) == 0)
        return;
    vertices_t& chosen = vertices_to_draw();
    drawn_ = &chosen;
    for (auto& vertex : chosen)
        vertex.colour = colour;
    if (D3DApp::GetDevice() == nullptr)
        return;

    const graphic::sampler_filter_guard filters(D3DTEXF_LINEAR);
    const graphic::blend_guard blend(*graphic::default_raw_blend());
    const graphic::fvf_guard format(graphic::screen_vertex_t::fvf);
    const graphic::texture_bind_guard bound(*texture_);
    D3DApp::Device().DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 16, cell_indices.size() / 3,
                                            cell_indices.data(), D3DFMT_INDEX16, chosen.data(),
                                            sizeof(graphic::screen_vertex_t));
}

// The cockpit's side

void cockpit_t::scope(std::int32_t size, const watch_t& keeper, bool visible)
{
    auto current = scope_.lock();
    if (current && current->size == size) {
        current->keep(keeper);
        return;
    }
    if (current)
        current->drop_keepers();
    current = make_scope(implement, size, visible);
    scope_ = current;
    current->keep(keeper);
}

} // namespace pellmar::Interface
