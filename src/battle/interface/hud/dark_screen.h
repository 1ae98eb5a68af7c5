#pragma once

#include "core/nodes/advancer.h"
#include "core/nodes/suicider.h"
#include "platform/gfx/types.h"

#include <memory>

namespace pellmar::Interface {

class implement_t;

/// Darkens the field: a light of negative colour along the view and a dimmer ambient colour.
/// It fades in to its level, holds it while kept, fades out and gives the scene back as it was.
class dark_t final : public suicider::node_t,
                     public advancer::node_t,
                     public suicider::has_on_suicide {
public:
    static constexpr double fade_in_seconds = 0.75;
    static constexpr double fade_out_seconds = 1.5;

    dark_t(implement_t& implement, double level);

    void advance(const advancer::state_t& state) override;
    void on_suicide(bool destroying) override;

    /// Lets it fade out; it then ends by itself.
    void release() { keep_ = false; }
    bool active() const { return active_; }
    int light_slot() const { return slot_; }
    double darkness() const { return current_; }

private:
    enum state_t { fading_in, holding, fading_out, done };

    void step();
    void fade_out();
    void apply();
    void place_light(float darkness);

    implement_t& implement_;
    state_t state_ = fading_in;
    bool keep_ = true;
    double time_ = 0.0;
    double target_;
    double current_ = 0.0;
    int slot_ = -1;
    D3DLIGHT9 light_{};
    bool active_ = true;
};

/// Makes a dark screen at `level` and sets it running on the implement's core.
std::shared_ptr<dark_t> make_dark(implement_t& implement, double level);

} // namespace pellmar::Interface
