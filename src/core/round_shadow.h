#pragma once

#include "device/graphics/render_node.h"
#include "device/graphics/vertices.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace pellmar::graphic {
class texture_t;
}

namespace pellmar::core::ROUND_SHADOW {

/// The blob shadows of a frame, drawn in one call. Whoever casts one appends its square while the
/// render nodes are prepared.
class shadow_t final : public render::node_t {
public:
    using vertex_t = graphic::textured_vertex_t<graphic::l_vertex_t>;

    explicit shadow_t(std::shared_ptr<graphic::texture_t> texture);

    /// Adds a square, its corners in the order of a strip, to be drawn `copies` times over.
    void append(const std::array<vertex_t, 4>& square, int copies = 1);

    /// Changes each time the batch has been drawn and emptied; it starts at 2.
    std::int32_t revision() const { return revision_; }
    std::size_t triangle_count() const { return indices_.size() / 3; }

    /// Draws and empties the batch in the main view, whatever the pass number.
    void render_pass(const render::pass_t& pass) override;

private:
    void draw() const;

    std::shared_ptr<graphic::texture_t> texture_;
    std::vector<vertex_t> vertices_;
    std::vector<std::uint16_t> indices_;
    std::int32_t revision_ = 2;
};

} // namespace pellmar::core::ROUND_SHADOW
