// The curved arrow that points from one place of the field to another.

#include "battle/interface/hud/pointer_arrow.h"

#include "battle/interface/hud/overlay_nodes.h"
#include "device/graphics/application.h"
#include "device/graphics/blend.h"
#include "device/graphics/guards.h"
#include "platform/math/projection.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace pellmar::Interface {

namespace {

constexpr D3DCOLOR arrow_red = 0xFFFF0000u;
constexpr float quarter_turn = 1.5707964f;
constexpr float tangent_step = 0.1f;
constexpr float tail_width = 0.05f;
constexpr float head_width = 3.0f;
/// The outline's width, in design pixels.
constexpr float outline_width = 1.5f;

D3DCOLOR fill_colour(D3DCOLOR c) { return (c & 0x00FFFFFFu) | (((c >> 24) >> 1) << 24); }
D3DCOLOR outline_colour(D3DCOLOR c) { return ((c >> 1) & 0x007F7F7Fu) | 0xFF000000u; }

/// Where the head begins: later for a flat end, earlier for a steep one or a short path.
int head_start_of(const parabola_t& height, float distance)
{
    const float u1 = distance * 29.9f / 30.0f + height.shift;
    const float u2 = distance * 30.1f / 30.0f + height.shift;
    const float slope = std::abs(height(u2) - height(u1));
    const float share = 1.0f / (std::sqrt(std::atan2(slope, 0.2f)) + 1.0f);
    const int head = std::max(1, static_cast<int>(std::trunc(share * 2500.0f / distance / 30.0f)));
    return std::max(1, arrow_shape_t::samples - head);
}

/// Half the width at a sample, as a share of the width unit.
float half_width(int i, int head_start)
{
    const auto fi = static_cast<float>(i);
    const float n = arrow_shape_t::samples;
    const float w = i <= head_start ? 0.95f * fi / static_cast<float>(head_start)
                                    : 2.95f * (fi - n) / (static_cast<float>(head_start) - n);
    return w + tail_width;
}

/// The two edges of the ribbon at a screen point, `r` pixels either side of it.
std::array<D3DXVECTOR3, 2> edges(const D3DXVECTOR3& at, float angle, float r)
{
    const float dx = std::cos(angle) * r;
    const float dy = std::sin(angle) * r;
    return {{{at.x + dx, at.y + dy, at.z}, {at.x - dx, at.y - dy, at.z}}};
}

} // namespace

parabola_t fit_parabola(float x1, float y1, float x2, float y2, float x3, float y3)
{
    parabola_t p;
    while (x1 + p.shift == 0.0f || x2 + p.shift == 0.0f)
        p.shift += 1.0f;
    x1 += p.shift;
    x2 += p.shift;
    x3 += p.shift;
    const float d = (x1 - x2) * (x1 - x3) * (x2 - x3);
    p.a = (x3 * (y2 - y1) + x2 * (y1 - y3) + x1 * (y3 - y2)) / d;
    p.b = (x3 * x3 * (y1 - y2) + x2 * x2 * (y3 - y1) + x1 * x1 * (y2 - y3)) / d;
    p.c = (x2 * x3 * (x2 - x3) * y1 + x3 * x1 * (x3 - x1) * y2 + x1 * x2 * (x1 - x2) * y3) / d;
    return p;
}

arrow_shape_t make_arrow_shape(D3DCOLOR colour, const D3DXVECTOR3& from, const D3DXVECTOR3& to,
                               float lift, const D3DVIEWPORT9& viewport,
                               const D3DXMATRIX& to_clip, float display_scale)
{
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float dz = to.z - from.z;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    const bool along_z = std::abs(dz) > 3.0f * std::abs(dx);
    const bool forward = dz > 0.0f;
    const parabola_t height = fit_parabola(0, 0, distance / 2, dy / 2 + lift, distance, dy);
    const float unit = 10.0f * display_scale;

    arrow_shape_t shape;
    shape.head_start = head_start_of(height, distance);
    const int h = shape.head_start;
    const auto point = [&](float u) {
        const D3DXVECTOR3 world{from.x + u * dx, from.y + height(u * distance + height.shift),
                                from.z + u * dz};
        return D3DXVec3Project(world, viewport, to_clip);
    };
    const D3DCOLOR fill = fill_colour(colour);
    const auto append = [&](std::array<D3DXVECTOR3, 2> pair) {
        for (auto& p : pair)
            p = D3DXVec3Unproject(p, viewport, to_clip);
        if (along_z && pair[0].x != pair[1].x && ((pair[0].x < pair[1].x) != forward))
            std::swap(pair[0], pair[1]);
        for (const auto& p : pair)
            shape.fill.push_back({p.x, p.y, p.z, fill});
    };
    for (int i = 0; i <= arrow_shape_t::samples; ++i) {
        const auto fi = static_cast<float>(i);
        const D3DXVECTOR3 before = point((fi - tangent_step) / 30.0f);
        const D3DXVECTOR3 at = point(fi / 30.0f);
        const D3DXVECTOR3 after = point((fi + tangent_step) / 30.0f);
        const float angle = std::atan2(after.y - before.y, after.x - before.x) - quarter_turn;
        append(edges(at, angle, unit * half_width(i, h)));
        if (i == h)
            append(edges(at, angle, unit * head_width));
    }

    shape.back = shape.fill;
    for (auto& vertex : shape.back)
        vertex.colour = outline_colour(colour);

    for (int i = 0; i <= arrow_shape_t::samples; ++i) {
        if (i == h)
            continue;
        const auto k = static_cast<std::uint16_t>(2 * i);
        for (const int offset : {0, 2, 1, 1, 2, 3})
            shape.indices.push_back(static_cast<std::uint16_t>(k + offset));
    }

    // One edge from the tip back to the tail, then the other from the tail to the tip.
    std::deque<D3DXVECTOR3> loop;
    for (std::size_t n = 0; n < shape.fill.size(); ++n) {
        const D3DXVECTOR3 p{shape.fill[n].x, shape.fill[n].y, shape.fill[n].z};
        if (n % 2 == 0)
            loop.push_back(p);
        else
            loop.push_front(p);
    }
    shape.outline.assign(loop.begin(), loop.end());
    shape.outline.push_back(shape.outline.front());
    return shape;
}

arrow_t::arrow_t(D3DCOLOR colour, const D3DXVECTOR3& from, const D3DXVECTOR3& to, float lift)
{
    if (const D3DApplication* application = D3DApplication::Get())
        shape_ = make_arrow_shape(colour, from, to, lift, application->viewport,
                                  application->view * application->projection, display_scale());
    outline_pen_.SetAntialias(true);
    outline_pen_.SetWidth(outline_width * display_scale());
}

std::shared_ptr<arrow_t> make_arrow(render::container_t& container, const D3DXVECTOR3& from,
                                    const D3DXVECTOR3& to, float lift)
{
    auto arrow = std::make_shared<arrow_t>(arrow_red, from, to, lift);
    container.push(arrow);
    return arrow;
}

void arrow_t::render_pass(const render::pass_t& pass)
{
    const D3DApplication* application = D3DApplication::Get();
    if (pass.number != arrow_t::pass || shape_.fill.empty() || application == nullptr)
        return;
    auto& device = D3DApp::Device();
    device.Clear(D3DCLEAR_ZBUFFER, 0, 1.0f);

    const graphic::fvf_guard format(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    const graphic::texture_stage_guard no_texture;
    const graphic::index_buffer_guard no_indices;
    const graphic::stream_source_guard no_stream;
    const graphic::blend_guard blend(*graphic::default_raw_blend());
    // The ribbon's points are already in the field.
    const graphic::world_transform_guard world(D3DXMatrixIdentity());
    const graphic::device_render_state_guard states[] = {
        {D3DRS_ALPHABLENDENABLE, 1}, {D3DRS_ALPHATESTENABLE, 0}, {D3DRS_ZENABLE, 1},
        {D3DRS_ZWRITEENABLE, 1},     {D3DRS_ZFUNC, D3DCMP_LESSEQUAL}, {D3DRS_FOGENABLE, 0},
        {D3DRS_LIGHTING, 0},         {D3DRS_CULLMODE, D3DCULL_CW},
    };
    const auto draw = [&](const std::vector<arrow_vertex_t>& vertices) {
        device.DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0,
                                      static_cast<std::uint32_t>(vertices.size()),
                                      static_cast<std::uint32_t>(shape_.indices.size() / 3),
                                      shape_.indices.data(), D3DFMT_INDEX16, vertices.data(),
                                      sizeof(arrow_vertex_t));
    };
    draw(shape_.back);
    device.SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    draw(shape_.fill);

    // The outline runs over everything, in the darker colour.
    const graphic::device_render_state_guard no_depth(D3DRS_ZENABLE, 0);
    // Through the same camera as the ribbon.
    const D3DXMATRIX to_clip =
        device.GetTransform(D3DTS_VIEW) * device.GetTransform(D3DTS_PROJECTION);
    outline_pen_.DrawTransform(device, shape_.outline, to_clip, shape_.back.front().colour);
}

} // namespace pellmar::Interface
