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

/// Two triangles for each of the eight cells around the window, row by row: the veil alone, which
/// needs nothing from the texture.
constexpr std::array<std::uint16_t, 48> veil_indices = [] {
    std::array<std::uint16_t, 48> indices{};
    std::size_t n = 0;
    for (std::uint16_t row = 0; row < 3; ++row)
        for (std::uint16_t column = 0; column < 3; ++column) {
            if (row == 1 && column == 1)
                continue;
            const auto k = static_cast<std::uint16_t>(4 * row + column);
            for (const int offset : {0, 1, 5, 5, 4, 0})
                indices[n++] = static_cast<std::uint16_t>(k + offset);
        }
    return indices;
}();

/// The picture of the window is clear within this distance of its middle (its rim starts at 0.39
/// of its width), so an octagon this far out shows nothing of it and is left undrawn.
constexpr float clear_reach = 0.37f;
constexpr std::size_t octagon_corners = 8;
/// The window's cell: its four corners, then the octagon's, clockwise from just below the right.
using window_vertices_t = std::array<graphic::screen_vertex_t, 4 + octagon_corners>;
constexpr std::uint16_t top_left = 0, top_right = 1, bottom_right = 2, bottom_left = 3;

/// The ring between the cell's edges and the octagon: a triangle towards each corner, and two
/// towards each side. Every triangle turns the way the cells' do.
constexpr std::array<std::uint16_t, 36> window_indices = [] {
    std::array<std::uint16_t, 36> indices{};
    std::size_t n = 0;
    // Each edge of the octagon faces, in turn, a corner and then a side.
    constexpr std::uint16_t corners[] = {bottom_right, bottom_left, top_left, top_right};
    for (std::uint16_t edge = 0; edge < octagon_corners; ++edge) {
        const auto from = static_cast<std::uint16_t>(4 + edge);
        const auto to = static_cast<std::uint16_t>(4 + (edge + 1) % octagon_corners);
        const std::uint16_t near = corners[edge / 2];
        if (edge % 2 == 0) {
            for (const std::uint16_t index : {from, near, to})
                indices[n++] = index;
        } else {
            const std::uint16_t next = corners[(edge / 2 + 1) % 4];
            for (const std::uint16_t index : {from, near, next, from, next, to})
                indices[n++] = index;
        }
    }
    return indices;
}();

window_vertices_t window_ring(const scope_t::vertices_t& cells)
{
    // The window's cell spans the second and third of the four rows and columns.
    const graphic::screen_vertex_t& first = cells[5];
    const graphic::screen_vertex_t& last = cells[10];
    window_vertices_t ring;
    ring[top_left] = cells[5];
    ring[top_right] = cells[6];
    ring[bottom_right] = cells[10];
    ring[bottom_left] = cells[9];
    for (std::size_t k = 0; k < octagon_corners; ++k) {
        const double angle = D3DX_PI / 8 * static_cast<double>(2 * k + 1);
        const auto u = static_cast<float>(0.5 + clear_reach * std::cos(angle));
        const auto v = static_cast<float>(0.5 + clear_reach * std::sin(angle));
        graphic::screen_vertex_t& corner = ring[4 + k];
        corner = first;
        corner.x = first.x + (last.x - first.x) * u;
        corner.y = first.y + (last.y - first.y) * v;
        corner.u = u;
        corner.v = v;
    }
    return ring;
}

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

    // The veil is filled once, and the texture only where the window's rim is.
    const graphic::blend_guard blend(*graphic::default_raw_blend());
    const graphic::fvf_guard format(graphic::screen_vertex_t::fvf);
    platform::GraphicsDevice& device = D3DApp::Device();
    {
        const graphic::texture_stage_guard no_texture;
        device.DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 16, 16, veil_indices.data(),
                                      D3DFMT_INDEX16, chosen.data(),
                                      sizeof(graphic::screen_vertex_t));
    }
    const window_vertices_t ring = window_ring(chosen);
    const graphic::sampler_filter_guard filters(D3DTEXF_LINEAR);
    const graphic::texture_bind_guard bound(*texture_);
    device.DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, ring.size(), window_indices.size() / 3,
                                  window_indices.data(), D3DFMT_INDEX16, ring.data(),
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
