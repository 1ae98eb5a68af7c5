#include "battle/interface/launch/screen_flash.h"

#include "core/core.h"
#include "ui/widget/boxes.h"

#include <algorithm>
#include <array>

namespace pellmar::Interface {
namespace {

constexpr std::int32_t flash_priority = priority_bits(0x7ffffffc);

struct flash_times_t {
    double fade_in;
    double hold;
};

constexpr std::array<flash_times_t, 3> times_by_speed{{{0.1, 0.3}, {0.1, 0.1}, {0.0, 0.0}}};

const flash_times_t& times_of(ScreenFlashSpeed speed)
{
    const auto index = static_cast<std::size_t>(speed);
    return index < times_by_speed.size() ? times_by_speed[index] : times_by_speed[1];
}

/// A white box over the whole design screen that fades in, stays and fades out.
class white_t final : public suicider::node_t, public advancer::node_t {
public:
    white_t(const std::shared_ptr<white_t>& self, core::core_t& core, ScreenFlashSpeed speed,
            double fade_out)
        : times_(times_of(speed)), fade_out_(fade_out),
          box_(std::make_shared<widget::solid_box_t>(RECTF{0, 0, 1280, 720}, 0xFFFFFFFF, 0.0))
    {
        // The box starts unseen: until its first running frame sets the fade-in's opacity, a box
        // at full white would light the whole screen at once, and for as long as time is paused.
        box_->set_draw_priority(flash_priority, 1.0f);
        core.drawers.push(box_);
        core.add(self);
    }

    void advance(const advancer::state_t& state) override
    {
        if (!state.running || !is_attached())
            return;
        elapsed_ += state.elapsed;
        if (state_ == state::idle)
            enter(state::fading_in, times_.fade_in);
        if (state_ == state::fading_in) {
            box_->set_alpha(phase_ == 0.0 ? 1.0 : std::clamp(elapsed_ / phase_, 0.0, 1.0));
            if (phase_ > elapsed_)
                return;
            enter(state::holding, times_.hold);
        }
        if (state_ == state::holding) {
            if (elapsed_ < phase_)
                return;
            enter(state::fading_out, fade_out_);
        }
        if (state_ == state::fading_out) {
            box_->set_alpha(phase_ == 0.0 ? 0.0 : std::clamp(1.0 - elapsed_ / phase_, 0.0, 1.0));
            if (phase_ > elapsed_)
                return;
            enter(state::done, 0.0);
        }
        suicide();
    }

private:
    enum class state { idle, fading_in, holding, fading_out, done };

    /// The time left over by the state that ends is dropped.
    void enter(state next, double phase)
    {
        state_ = next;
        phase_ = phase;
        elapsed_ = 0.0;
    }

    flash_times_t times_;
    double fade_out_;
    state state_ = state::idle;
    double elapsed_ = 0.0;
    double phase_ = 0.0;
    std::shared_ptr<widget::solid_box_t> box_;
};

} // namespace

void playScreenFlash(core::core_t& core, ScreenFlashSpeed speed, double fade_out)
{
    (void)pre_shared::make<white_t>(core, speed, fade_out);
}

} // namespace pellmar::Interface
