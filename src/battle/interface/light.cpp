// The lights that the battle adds to the scene for as long as someone holds a token.

#include "battle/interface/implement.h"
#include "core/core.h"

#include <cmath>

namespace pellmar::Interface {

namespace {

constexpr D3DLIGHTTYPE point_light = static_cast<D3DLIGHTTYPE>(1);

D3DXCOLOR scaled(const D3DXCOLOR& color, float factor)
{
    return {color.r * factor, color.g * factor, color.b * factor, color.a * factor};
}

/// Fades a light in, holds it while the token lives, and fades it out.
class light_t final : public advancer::node_t,
                      public suicider::node_t,
                      public suicider::has_on_suicide {
public:
    light_t(core::has_3d_t::implement_t& holder, watch_t token, const D3DLIGHT9& light,
            double fade_in, double fade_out)
        : holder_(holder), token_(std::move(token)), target_(light), current_(light),
          fade_in_(fade_in), fade_out_(fade_out), phase_(fade_in > 0.0 ? fading_in : full),
          slot_(holder.find_free_light())
    {
        if (fade_in > 0.0)
            current_.Diffuse = current_.Specular = current_.Ambient = {0.0f, 0.0f, 0.0f, 0.0f};
        if (has_slot()) {
            write();
            holder_.enable_light(slot_, true);
        }
    }

    bool has_slot() const { return slot_ >= 0; }

    void advance(const advancer::state_t& state) override
    {
        if (!state.running || !is_attached())
            return;
        if (!token_.expired()) {
            if (phase_ == fading_in)
                fade_in(state.elapsed);
            else
                return;
        } else {
            if (phase_ != fading_out) {
                target_ = current_;
                elapsed_ = 0.0;
                phase_ = fading_out;
            }
            elapsed_ += state.elapsed;
            if (elapsed_ >= fade_out_) {
                suicide();
                return;
            }
            set_colors(1.0 - elapsed_ / fade_out_);
        }
        write();
    }

    void on_suicide(bool destroying) override
    {
        // At the core's teardown the scene may be gone already.
        if (!destroying && has_slot())
            holder_.enable_light(slot_, false);
    }

private:
    enum phase_t { fading_in = -1, full = 0, fading_out = 1 };

    void fade_in(double seconds)
    {
        elapsed_ += seconds;
        if (elapsed_ < fade_in_) {
            set_colors(elapsed_ / fade_in_);
        } else {
            phase_ = full;
            current_ = target_;
        }
    }

    void set_colors(double share)
    {
        const auto factor = static_cast<float>(share);
        current_.Diffuse = scaled(target_.Diffuse, factor);
        current_.Specular = scaled(target_.Specular, factor);
        current_.Ambient = scaled(target_.Ambient, factor);
    }

    void write()
    {
        if (current_.Type == point_light) {
            for (float* axis : {&current_.Position.x, &current_.Position.y, &current_.Position.z})
                if (std::isnan(*axis))
                    *axis = 0.0f;
        }
        holder_.set_light(slot_, current_);
    }

    core::has_3d_t::implement_t& holder_;
    watch_t token_;
    D3DLIGHT9 target_;
    D3DLIGHT9 current_;
    double fade_in_;
    double fade_out_;
    double elapsed_ = 0.0;
    phase_t phase_;
    int slot_;
};

} // namespace

bool implement_t::light(watch_t token, const D3DLIGHT9& light, double fade_in, double fade_out)
{
    auto node = std::make_shared<light_t>(holder_3d(), std::move(token), light, fade_in, fade_out);
    if (!node->has_slot())
        return false;
    core().add(node);
    return true;
}

} // namespace pellmar::Interface
