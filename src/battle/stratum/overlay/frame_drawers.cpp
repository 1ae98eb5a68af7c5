#include "battle/stratum/overlay/drawers.h"

#include "corex/files/file_names.h"
#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "device/graphics/texture.h"
#include "device/graphics/vertices.h"

namespace pellmar::stratum {
namespace {

using vertex_t = graphic::textured_vertex_t<graphic::l_vertex_t>;

struct layer_t {
    float margin; ///< Cells beyond the centres of the area's outer cells.
    float height;
    D3DCOLOR colour;
};

constexpr layer_t shadow{0.575f, 0.2f, 0x80000000};
constexpr layer_t frame{0.7f, 2.0f, 0xc0ffffff};
constexpr layer_t faint_frame{0.7f, 2.0f, 0x40ffffff};

/// Texels more opaque than this hide what lies behind them.
constexpr std::uint32_t solid_alpha = 0x60;

class frame_drawer_t : public draw::node_t {
public:
    frame_drawer_t(std::int32_t priority, const grid_rect_t& area,
                   std::initializer_list<layer_t> layers)
        : node_t(priority)
    {
        D3DTexture::LoadFile(CreateFileName(file_row::picture, u"battle\\waku02b"), texture_);
        for (const layer_t& layer : layers)
            add_quad(grid_to_float(area.first()), grid_to_float(area.last()), layer);
    }

protected:
    void draw_quads() const
    {
        const graphic::texture_bind_guard texture(texture_.get());
        const graphic::device_stage_state_guard alpha[] = {{0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE},
                                                           {0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE}};
        const render_state_guard states[] = {{D3DRS_LIGHTING, false},
                                             {D3DRS_CULLMODE, D3DCULL_NONE}};
        const graphic::world_transform_guard world;
        const graphic::fvf_guard format(vertex_t::fvf);
        D3DApp::Device().DrawPrimitiveUP(D3DPT_TRIANGLELIST, triangles_.size() / 3,
                                         triangles_.data(), sizeof(vertex_t));
    }

private:
    void add_quad(grid_point_t first, grid_point_t last, const layer_t& layer)
    {
        const auto corner = [&](float x, float z, float u, float v) {
            return vertex_t{
                {float_grid_to_world_at_height({x, z}, layer.height), layer.colour}, u, v};
        };
        const float west = first.x - layer.margin;
        const float north = first.z - layer.margin;
        const float east = last.x + layer.margin;
        const float south = last.z + layer.margin;
        const vertex_t corners[] = {corner(west, south, 0, 0), corner(west, north, 0, 1),
                                    corner(east, north, 1, 1), corner(east, south, 1, 0)};
        for (const int index : {0, 1, 2, 0, 2, 3})
            triangles_.push_back(corners[index]);
    }

    std::shared_ptr<D3DTexture> texture_;
    std::vector<vertex_t> triangles_;
};

/// The frame and its shadow, inside the scene.
class lo_t final : public frame_drawer_t {
public:
    explicit lo_t(const grid_rect_t& area)
        : frame_drawer_t(priority_bits(0x8000000f), area, {shadow, frame})
    {
    }

    void draw(const draw::context_t&) override
    {
        const render_state_guard states[] = {
            {D3DRS_ZENABLE, true}, {D3DRS_ALPHATESTENABLE, true}, {D3DRS_ALPHAREF, solid_alpha}};
        for (const bool solid : {true, false}) {
            const render_state_guard pass[] = {
                {D3DRS_ALPHAFUNC, solid ? D3DCMP_GREATER : D3DCMP_LESSEQUAL},
                {D3DRS_ZWRITEENABLE, solid}};
            draw_quads();
        }
    }
};

/// The frame again, through everything.
class hi_t final : public frame_drawer_t {
public:
    explicit hi_t(const grid_rect_t& area) : frame_drawer_t(0x10, area, {faint_frame}) {}

    void draw(const draw::context_t&) override
    {
        const render_state_guard states[] = {{D3DRS_ZENABLE, false}, {D3DRS_ZWRITEENABLE, false}};
        draw_quads();
    }
};

} // namespace

drawers_t add_frame_drawers(draw::container_t& draw_nodes, const grid_rect_t& area)
{
    drawers_t drawers{std::make_shared<lo_t>(area), std::make_shared<hi_t>(area)};
    for (const auto& drawer : drawers)
        draw_nodes.push(drawer);
    return drawers;
}

} // namespace pellmar::stratum
