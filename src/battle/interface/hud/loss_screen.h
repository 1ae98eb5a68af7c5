#pragma once

#include "battle/interface/types.h"
#include "core/nodes/advancer.h"
#include "core/nodes/suicider.h"

#include <memory>

namespace pellmar::Interface {

class cockpit_t;

/// Takes the HUD away while the party is lost: the gauges and the valets' panels fade out, and
/// the party's HP plates are hidden, while the loss is on; then the HUD fades back and the node
/// ends.
class loss_t final : public advancer::node_t, public suicider::node_t {
public:
    static constexpr double fade_per_second = 2.0;

    explicit loss_t(const std::shared_ptr<cockpit_t>& cockpit);

    /// Starts the loss, or with `restore` ends it; `immediate` skips the fade.
    void set(bool restore, bool immediate);
    /// Pushes the opacity into every panel that does not show it yet.
    void apply();
    void advance(const advancer::state_t& state) override;

    double alpha() const { return alpha_; }
    bool on() const { return token_ != nullptr; }

private:
    std::weak_ptr<cockpit_t> cockpit_;
    double alpha_ = 1.0;
    token_t token_;
};

/// Makes a loss screen of the cockpit and sets it running on the cockpit's core.
std::shared_ptr<loss_t> make_loss(cockpit_t& cockpit);

} // namespace pellmar::Interface
