#include "battle/stratum/overlay/drawers.h"

#include "corex/app_settings.h"
#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "device/graphics/vertices.h"
#include "device/graphics/view_state.h"
#include "platform/gfx/line.h"

#include <ranges>
#include <span>

namespace pellmar::stratum {
namespace {

struct pass_t {
    std::int32_t priority;
    bool depth_tested;
    int strength; ///< Of 255.

    D3DCOLOR dim(D3DCOLOR colour) const
    {
        return with_alpha(colour, alpha_of(colour) * strength / 255);
    }
};

constexpr pass_t passes[] = {{priority_bits(0x80000005), true, 191}, {6, false, 64}};

/// Those shapes of which a point is on the screen, sifted anew when the view has changed.
class visible_shapes_t {
public:
    explicit visible_shapes_t(shapes_t shapes) : all_(std::move(shapes)) {}

    void refresh()
    {
        const graphic::view_state_t& view = graphic::view_state();
        if (std::exchange(seen_view_, view.change_counter) == view.change_counter)
            return;
        const RECT& screen = view.screen_rect;
        const auto on_screen = [&](const D3DXVECTOR3& point) {
            const D3DXVECTOR3 pixel = view.project(point);
            return pixel.x >= screen.left && pixel.x < screen.right && pixel.y >= screen.top &&
                   pixel.y < screen.bottom;
        };
        shapes.clear();
        for (std::span rest(*all_.points); !rest.empty(); rest = rest.subspan(all_.points_each))
            if (const auto shape = rest.first(all_.points_each);
                std::ranges::any_of(shape, on_screen))
                shapes.push_back(shape);
    }

    std::vector<std::span<const D3DXVECTOR3>> shapes;

private:
    shapes_t all_;
    std::uint32_t seen_view_ = 0;
};

class line_drawer_t final : public draw::node_t {
public:
    line_drawer_t(std::shared_ptr<visible_shapes_t> lines, const pass_t& pass, D3DCOLOR colour,
                  float width)
        : node_t(pass.priority), lines_(std::move(lines)), depth_tested_(pass.depth_tested),
          colour_(pass.dim(colour))
    {
        pen_.SetAntialias(true);
        pen_.SetWidth(width * AppSettings.display_scale);
    }

    void draw(const draw::context_t&) override
    {
        lines_->refresh();
        const render_state_guard states[] = {{D3DRS_ZWRITEENABLE, false},
                                             {D3DRS_ZENABLE, depth_tested_}};
        const D3DXMATRIX to_clip = graphic::view_state().view_projection;
        for (const auto line : lines_->shapes)
            pen_.DrawTransform(D3DApp::Device(), line, to_clip, colour_);
    }

private:
    std::shared_ptr<visible_shapes_t> lines_;
    bool depth_tested_;
    D3DCOLOR colour_;
    platform::Line pen_;
};

class box_drawer_t final : public draw::node_t, public advancer::node_t {
public:
    box_drawer_t(std::shared_ptr<visible_shapes_t> quads, const pass_t& pass, D3DCOLOR colour)
        : draw::node_t(pass.priority), quads_(std::move(quads)), depth_tested_(pass.depth_tested),
          colour_(pass.dim(colour))
    {
    }

    void advance(const advancer::state_t& state) override
    {
        if (state.running)
            phase_ += 2 * state.elapsed;
    }

    void draw(const draw::context_t&) override
    {
        fill_triangles();
        if (triangles_.empty())
            return;
        const render_state_guard states[] = {{D3DRS_ALPHATESTENABLE, false},
                                             {D3DRS_ZWRITEENABLE, false},
                                             {D3DRS_ZENABLE, depth_tested_},
                                             {D3DRS_CULLMODE, D3DCULL_NONE}};
        const graphic::texture_stage_guard no_texture;
        const graphic::fvf_guard format(graphic::tl_vertex_t::fvf);
        D3DApp::Device().DrawPrimitiveUP(D3DPT_TRIANGLELIST, triangles_.size() / 3,
                                         triangles_.data(), sizeof(graphic::tl_vertex_t));
    }

private:
    void fill_triangles()
    {
        const double alpha = round_half_even(alpha_of(colour_) * std::abs(std::cos(phase_)));
        const D3DCOLOR colour = with_alpha(colour_, real_to_int(alpha));
        const graphic::view_state_t& view = graphic::view_state();
        quads_->refresh();
        triangles_.clear();
        // As many as 16-bit indices can reach.
        constexpr std::size_t most_quads = 10922;
        for (const auto quad : quads_->shapes | std::views::take(most_quads))
            for (const int corner : {0, 1, 2, 2, 3, 0}) {
                const D3DXVECTOR3 pixel = view.project(quad[corner]);
                triangles_.push_back({pixel.x, pixel.y, pixel.z, 1, colour});
            }
    }

    std::shared_ptr<visible_shapes_t> quads_;
    bool depth_tested_;
    D3DCOLOR colour_;
    double phase_ = 0;
    std::vector<graphic::tl_vertex_t> triangles_;
};

} // namespace

drawers_t add_line_drawers(draw::container_t& draw_nodes, shapes_t lines, D3DCOLOR colour,
                           float width)
{
    const auto visible = std::make_shared<visible_shapes_t>(std::move(lines));
    drawers_t drawers;
    for (const pass_t& pass : passes)
        draw_nodes.push(
            drawers.emplace_back(std::make_shared<line_drawer_t>(visible, pass, colour, width)));
    return drawers;
}

drawers_t add_box_drawers(draw::container_t& draw_nodes, advancer::container_t& advance_nodes,
                          shapes_t quads, D3DCOLOR colour)
{
    const auto visible = std::make_shared<visible_shapes_t>(std::move(quads));
    drawers_t drawers;
    for (const pass_t& pass : passes) {
        const auto drawer = std::make_shared<box_drawer_t>(visible, pass, colour);
        draw_nodes.push(drawer);
        advance_nodes.push(drawer);
        drawers.push_back(drawer);
    }
    return drawers;
}

} // namespace pellmar::stratum
