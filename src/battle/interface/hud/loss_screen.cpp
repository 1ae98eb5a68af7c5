// The loss screen, and the cockpit's side of it.

#include "battle/interface/hud/loss_screen.h"

#include "battle/interface/hud/cockpit.h"
#include "battle/interface/hud/gauges.h"
#include "battle/interface/hud/party_panel.h"
#include "battle/interface/implement.h"
#include "core/core.h"

#include <algorithm>

namespace pellmar::Interface {

namespace {

void show_at(has_update_loss_t* panel, double alpha)
{
    if (!panel || panel->loss == alpha)
        return;
    panel->loss = alpha;
    panel->update_loss();
}

} // namespace

loss_t::loss_t(const std::shared_ptr<cockpit_t>& cockpit) : advancer::node_t(0), cockpit_(cockpit)
{
}

std::shared_ptr<loss_t> make_loss(cockpit_t& cockpit)
{
    // Throws when the cockpit is not owned by a shared pointer: a loss screen must not outlive it.
    const auto owner = cockpit.shared_from_this();
    return cockpit.core.add(std::make_shared<loss_t>(owner));
}

void loss_t::set(bool restore, bool immediate)
{
    if (restore) {
        token_.reset();
    } else if (!token_) {
        token_ = std::make_shared<int>(0);
        // The party's HP plates stay hidden while any such token lives.
        if (const auto cockpit = cockpit_.lock())
            cockpit->implement.suppress_hp_plates(token_);
    }
    if (immediate)
        alpha_ = restore ? 1.0 : 0.0;
    apply();
}

void loss_t::apply()
{
    const auto cockpit = cockpit_.lock();
    if (!cockpit)
        return;
    show_at(cockpit->player_panel.get(), alpha_);
    show_at(cockpit->mp_gauge.get(), alpha_);
    show_at(cockpit->tp_gauge.get(), alpha_);
    show_at(cockpit->dp_gauge.lock().get(), alpha_);
    cockpit->for_each_valet_panel([&](vl_drawer_t& panel) { show_at(&panel, alpha_); });
}

void loss_t::advance(const advancer::state_t& state)
{
    if (!state.running)
        return;
    const double step = fade_per_second * state.elapsed;
    if (token_ && alpha_ > 0.0) {
        alpha_ = std::max(0.0, alpha_ - step);
        apply();
    } else if (!token_ && alpha_ < 1.0) {
        alpha_ += step;
        if (alpha_ >= 1.0) {
            alpha_ = 1.0;
            suicide();
        }
        apply();
    }
}

// The cockpit's side

void cockpit_t::loss(bool on, bool immediate)
{
    auto current = loss_.lock();
    if (current && !current->is_attached()) {
        current.reset();
        loss_.reset();
    }
    if (!on) {
        if (current)
            current->set(true, immediate);
        return;
    }
    if (!current) {
        current = make_loss(*this);
        loss_ = current;
    }
    current->set(false, immediate);
}

double cockpit_t::current_loss() const
{
    const auto current = loss_.lock();
    return current && current->is_attached() ? current->alpha() : 1.0;
}

} // namespace pellmar::Interface
