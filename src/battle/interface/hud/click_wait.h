#pragma once

#include "core/nodes/advancer.h"
#include "core/nodes/inputter.h"
#include "core/nodes/suicider.h"
#include "core/pre_shared.h"

#include <functional>
#include <memory>

namespace pellmar::core {
class core_t;
}

namespace pellmar::Interface {

/// Holds the presentation until the player presses decide or cancel, the time runs out or the
/// predicate gives up. The callback runs once the node has left its lists, unless the predicate
/// gave up.
class click_wait_t : public suicider::node_t,
                     public suicider::has_on_suicide,
                     public inputter::node_t,
                     public advancer::node_t,
                     public pre_shared::enable_pre_shared_from_this<click_wait_t> {
public:
    using predicate_t = std::function<bool(const inputter::state_t&)>;

    click_wait_t(const std::shared_ptr<click_wait_t>& self, core::core_t& core,
                 std::function<void()> callback, predicate_t predicate, double time_limit);
    ~click_wait_t() override;

    void on_suicide(bool destroying) override;
    void on_input(const inputter::state_t& state) override;
    void advance(const advancer::state_t& state) override;

protected:
    virtual bool decide_pressed() const;
    virtual bool cancel_pressed() const;

    core::core_t& core_;

private:
    std::function<void()> callback_;
    predicate_t predicate_;
    double remaining_;
};

} // namespace pellmar::Interface
