#pragma once

#include "battle/interface/decoration/rolling_value.h"
#include "core/nodes/advancer.h"
#include "core/nodes/suicider.h"

#include <cstdint>
#include <memory>

namespace pellmar::core {
class core_t;
}

namespace pellmar::widget {
class image_box_t;
}

namespace pellmar::Interface {

/// A haze over the whole screen whose opacity eases towards that of the battle's miasma level.
/// Once made it stays until the battle ends.
class miasma_t final : public suicider::node_t, public advancer::node_t {
public:
    /// Five times slower than a gauge's number over the same gap.
    static constexpr double easing = 0.2;

    explicit miasma_t(core::core_t& core);
    ~miasma_t() override;

    void advance(const advancer::state_t& state) override;
    /// Levels above the configured ones show as the highest.
    void set_level(std::uint32_t level, bool immediate);

    const rolling_value_t& opacity() const { return opacity_; }
    const std::shared_ptr<widget::image_box_t>& image() const { return image_; }

private:
    void apply();

    rolling_value_t opacity_; ///< In 1/255.
    bool pending_ = false;
    std::shared_ptr<widget::image_box_t> image_;
};

std::shared_ptr<miasma_t> make_miasma(core::core_t& core);

} // namespace pellmar::Interface
