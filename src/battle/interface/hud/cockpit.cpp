#include "battle/interface/hud/cockpit.h"

#include "battle/interface/hud/log_window.h"
#include "battle/interface/hud/radar.h"
#include "battle/interface/implement.h"
#include "core/core.h"
#include "ui/widget/panels.h"

namespace pellmar::Interface {
namespace {

/// Waits for what covers the corners of the HUD to go, then lets them be seen again.
class cover_watch_t final : public advancer::node_t, public suicider::node_t {
public:
    cover_watch_t(const std::shared_ptr<cover_watch_t>& self, core::core_t& core,
                  std::weak_ptr<const void> cover, std::function<void()> uncover)
        : cover_(std::move(cover)), uncover_(std::move(uncover))
    {
        core.advancers.push(self);
        core.suiciders.attach(self);
    }

    void advance(const advancer::state_t& /*state*/) override
    {
        if (!cover_.expired() || !uncover_)
            return;
        const std::function<void()> uncover = std::move(uncover_);
        uncover_ = nullptr;
        uncover();
        suicide();
    }

private:
    std::weak_ptr<const void> cover_;
    std::function<void()> uncover_;
};

} // namespace

cockpit_t::cockpit_t(implement_t& implement) : implement(implement), core(implement.core())
{
    // The battle's panels are drawn with frame boxes, as the camp's are.
    widget::frame_box_flag = true;
}

void cockpit_t::hide_log_while(const std::weak_ptr<const void>& cover)
{
    if (cover.expired())
        return;
    if (covers_++ == 0) {
        log_shown_ = false;
        if (const auto window = log_window_.lock())
            log_holds_.push_back(window->hold());
    }
    pre_shared::make<cover_watch_t>(core, cover, [self = weak_from_this()] {
        if (const auto cockpit = self.lock())
            cockpit->uncover();
    });
}

void cockpit_t::uncover()
{
    if (covers_ == 0 || --covers_ > 0)
        return;
    log_shown_ = true;
    log_holds_.clear();
}

} // namespace pellmar::Interface
