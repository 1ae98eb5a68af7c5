#pragma once

#include "battle/act/order.h"
#include "core/pre_shared.h"

namespace pellmar::battle::act {

class action_t;
struct motion_t;
struct timing_t;

/// Where a part of a motion starts: on the action's main and second timelines.
struct anchors_t {
    anchor_t main;
    anchor_t side;
};

/// One step of a unit's motion, read from the motion resource. Parts are made once, when the
/// motion table is loaded, and keep no state between the actions that use them.
class part_t : public pellmar::noncopyable {
public:
    virtual ~part_t() = default;

    virtual bool is_damage() const { return false; }
    virtual bool is_valets_flash() const { return false; }
    /// Whether `measure` is to be called before anything of the motion is issued.
    virtual bool needs_measure() const { return false; }

    /// Raises words of the timing record. `start` is the part's moment in seconds.
    virtual void measure(sequence_t& /*seq*/, action_t& /*action*/, double /*start*/,
                         timing_t& /*timing*/) const
    {
    }
    /// Queues the part's nodes at `anchors`, its moment.
    virtual void issue(const anchors_t& anchors, sequence_t& seq, action_t& action, double start,
                       timing_t& timing, const motion_t& motion, bool has_leap) const = 0;

protected:
    part_t() = default;
};

using part_ptr = std::shared_ptr<part_t>;

} // namespace pellmar::battle::act
