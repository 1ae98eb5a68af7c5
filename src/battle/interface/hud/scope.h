#pragma once

#include "battle/interface/types.h"
#include "core/nodes/advancer.h"
#include "core/nodes/draw.h"
#include "core/nodes/suicider.h"
#include "device/graphics/vertices.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace pellmar::graphic {
class file_texture_t;
}

namespace pellmar::Interface {

class implement_t;

/// A dark veil over the screen with an oval window onto the field. It stays while one of its
/// keepers lives, and follows the camera's target on screen until the camera has caught up.
class scope_t final : public suicider::node_t, public draw::node_t, public advancer::node_t {
public:
    using vertices_t = std::array<graphic::screen_vertex_t, 16>;

    static constexpr std::int32_t priority = 0x7FFF8004;
    static constexpr D3DCOLOR veil = 0x60000000;

    scope_t(implement_t& implement, std::int32_t size, bool visible);
    ~scope_t() override;

    void advance(const advancer::state_t& state) override;
    void draw(const draw::context_t& context) override;

    /// Puts the window at the anchor moved by `offset` pixels; the outer ring reaches the borders.
    void place_vertices(vertices_t& vertices, D3DXVECTOR2 offset) const;

    void keep(const watch_t& keeper) { keepers_.push_back(keeper); }
    void drop_keepers() { keepers_.clear(); }

    const std::int32_t size;
    double alpha() const { return alpha_; }
    D3DXVECTOR2 half_extent() const { return {half_width_, half_height_}; }
    const vertices_t& vertices() const { return vertices_; }
    /// Those drawn last.
    const vertices_t& drawn() const { return *drawn_; }

private:
    vertices_t& vertices_to_draw();

    implement_t& implement_;
    std::shared_ptr<graphic::file_texture_t> texture_;
    vertices_t vertices_{};
    std::optional<vertices_t> moved_;
    const vertices_t* drawn_ = &vertices_;
    float half_width_ = 0;
    float half_height_ = 0;
    float anchor_x_ = 0.5f;
    float anchor_y_ = 0;
    double alpha_;
    std::vector<watch_t> keepers_;
};

std::shared_ptr<scope_t> make_scope(implement_t& implement, std::int32_t size, bool visible);

} // namespace pellmar::Interface
