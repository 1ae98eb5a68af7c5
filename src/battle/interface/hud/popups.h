#pragma once

#include "battle/interface/shape.h"
#include "battle/interface/types.h"
#include "core/nodes/advancer.h"
#include "core/nodes/suicider.h"

#include <memory>

namespace pellmar::core {
class core_t;
}

namespace pellmar::widget {
class image_box_t;
}

namespace pellmar::Interface {

class interface_t;

// Pictures and figures that rise from a cell of the floor and fade.
namespace POP_ANY {

/// How a pop-up moves; times in seconds, distances in layout units.
struct pop_profile_t {
    double fade_in_end;
    double hold_end;
    double total;
    double rise_time;
    float y_offset;
    float rise; ///< Negative is upwards.
    double scale_time;
    float scale_from;
    float scale_to;
};

/// Any index that is not one of the five gives the second.
const pop_profile_t& pop_profile(std::int32_t index);

/// A HUD picture.
class image_shape_t final : public shape_t {
public:
    image_shape_t(core::core_t& core, std::int32_t image_id);
    ~image_shape_t() override;

    void set_position(float x, float y) override;
    void set_scale(float scale) override;
    void set_alpha(double alpha) override;

    const std::shared_ptr<widget::image_box_t>& box() const { return box_; }

private:
    std::shared_ptr<widget::image_box_t> box_;
};

/// A unit's figure, placed in layout units and scaled by `factor`.
class shape_ex final : public shape_t {
public:
    shape_ex(std::shared_ptr<shape_t> figure, float factor)
        : figure_(std::move(figure)), factor_(factor)
    {
    }

    void set_position(float x, float y) override;
    void set_scale(float scale) override;
    void set_alpha(double alpha) override;

private:
    std::shared_ptr<shape_t> figure_;
    float factor_;
};

/// An effect that a pop-up sets off shortly before it ends.
struct pop_effect_t {
    const interface_t& facade;
    std::int32_t effect_number = 0;
    grid_rect_t cells;
    double time_offset = -0.3; ///< From the end of the pop-up.
};

class pop_any_t final : public advancer::node_t, public suicider::node_t {
public:
    pop_any_t(horizontal_t cell, const pop_profile_t& profile, std::unique_ptr<pop_effect_t> effect,
              std::shared_ptr<shape_t> shape);

    /// Shows the pop-up, placed for its first frame already.
    static std::shared_ptr<pop_any_t> create(core::core_t& core, horizontal_t cell,
                                             const pop_profile_t& profile,
                                             std::unique_ptr<pop_effect_t> effect,
                                             std::shared_ptr<shape_t> shape);

    void advance(const advancer::state_t& state) override;

    double elapsed() const { return elapsed_; }

private:
    void update();

    D3DXVECTOR3 position_;
    const pop_profile_t& profile_;
    std::shared_ptr<shape_t> shape_;
    std::unique_ptr<pop_effect_t> effect_;
    double elapsed_ = 0.0;
};

/// The figure of a look for a pop-up, sized for the HUD; null for a look of another kind.
std::shared_ptr<shape_t> make_figure_shape(core::core_t& core, const actorinf_t& info);

} // namespace POP_ANY

} // namespace pellmar::Interface
