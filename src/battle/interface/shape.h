#pragma once

#include <memory>

namespace pellmar::core {
class core_t;
}

namespace pellmar::Interface {

struct actorinf_t;

/// A picture of its own, placed in screen space: a HUD picture, or a unit's figure.
class shape_t {
public:
    shape_t() = default;
    shape_t(const shape_t&) = delete;
    shape_t& operator=(const shape_t&) = delete;
    virtual ~shape_t() = default;

    virtual void set_position(float x, float y) = 0;
    /// 1 is the natural size.
    virtual void set_scale(float scale) = 0;
    virtual void set_alpha(double alpha) = 0;
};

/// The figure of a look, in screen pixels: a model or a sprite, and null for any other kind.
std::shared_ptr<shape_t> make_unit_shape(const actorinf_t& info, core::core_t& draw_core,
                                         core::core_t& render_core);

} // namespace pellmar::Interface
