#pragma once

#include "device/graphics/render_node.h"
#include "platform/gfx/line.h"
#include "platform/gfx/types.h"
#include "platform/math/matrix.h"
#include "platform/math/projection.h"
#include "platform/math/vector.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pellmar::Interface {

struct parabola_t {
    float a = 0;
    float b = 0;
    float c = 0;
    float shift = 0; ///< Added to every abscissa, so that none of the first two is 0.

    float operator()(float x) const { return a * x * x + b * x + c; }
};

/// The parabola through three points.
parabola_t fit_parabola(float x1, float y1, float x2, float y2, float x3, float y3);

struct arrow_vertex_t {
    float x = 0;
    float y = 0;
    float z = 0;
    D3DCOLOR colour = 0;
};

/// A ribbon along an arc through the field, from a thin tail to a wide head, as wide on screen
/// wherever it runs. One side shows the fill, the other the darker outline colour.
struct arrow_shape_t {
    static constexpr int samples = 30; ///< Steps along the path; there is a point more.

    std::vector<arrow_vertex_t> fill;
    std::vector<arrow_vertex_t> back;
    std::vector<std::uint16_t> indices;
    std::vector<D3DXVECTOR3> outline; ///< Closed.
    int head_start = 0;               ///< The sample where the head begins.
};

/// The shape for a camera seen through `viewport` and `to_clip` (view times projection).
arrow_shape_t make_arrow_shape(D3DCOLOR colour, const D3DXVECTOR3& from, const D3DXVECTOR3& to,
                               float lift, const D3DVIEWPORT9& viewport,
                               const D3DXMATRIX& to_clip, float display_scale);

/// An arrow drawn into the field, in the pass for it, for as long as its holder keeps it. Its
/// shape is fixed for the camera of the moment it is made.
class arrow_t final : public render::node_t {
public:
    static constexpr std::int32_t pass = 7;

    arrow_t(D3DCOLOR colour, const D3DXVECTOR3& from, const D3DXVECTOR3& to, float lift);

    void render_pass(const render::pass_t& pass) override;

    const arrow_shape_t& shape() const { return shape_; }
    /// The pen of the outline: as wide on screen, at every screen size, as the rest of the HUD.
    const platform::Line& outline_pen() const { return outline_pen_; }

private:
    arrow_shape_t shape_;
    platform::Line outline_pen_;
};

/// A red arrow in `container`, which only refers to it.
std::shared_ptr<arrow_t> make_arrow(render::container_t& container, const D3DXVECTOR3& from,
                                    const D3DXVECTOR3& to, float lift);

} // namespace pellmar::Interface
