#pragma once

#include "battle/act/order.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pellmar::battle::act {

struct stage_t;
struct timing_t;

/// A small step of an action, placed at a moment of the action's timeline. Owned by an order, by
/// an action or by whatever issues it.
class suborder_t {
public:
    virtual ~suborder_t() = default;

    /// Queues the suborder's nodes at its moment of the action that is being built. The `side`
    /// timeline of `stage` gives, for a time t, the node that finishes t seconds after the start
    /// of the action on the second driver.
    virtual void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) = 0;
};

using suborder_list_t = std::vector<std::unique_ptr<suborder_t>>;

/// The moments of an action that a suborder can name; see `timing_t`.
namespace timing_kind {
enum : std::int32_t {
    start = 0, ///< Time 0 of the action; so is every value not listed here.
    motion_start = 1,
    leap = 2,
    impact = 3,
    state_change = 4,
    impact_end = 5,
    voice = 6, ///< The miss voice, and where motion parts start by default.
    motion_end = 7,
    after_motion_end = 8, ///< One frame of 1/30 s after `motion_end`.
};
}

/// Seconds after the start of the action at which the kind's moment lies.
double moment_of(const timing_t& timing, std::int32_t kind);
/// The same for a line of the battle log: a line of the end of the user's motion tells what the
/// change of state brought, so it never comes before that change, even where a bolt lands after
/// the motion has ended.
double line_moment_of(const timing_t& timing, std::int32_t kind);

/// A suborder that takes its moment from the timing record by a `timing_kind`. The suborders
/// whose moment is part of their type pass it here as a plain value.
class timing_suborder_t : public suborder_t {
public:
    explicit timing_suborder_t(std::int32_t timing) : timing(timing) {}

    /// Every suborder of one action that names the same moment waits on the same node.
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    /// Queues the suborder's node after `at`.
    virtual void issue_at(Interface::interface_t& face, const anchor_t& at) = 0;

    std::int32_t timing;
};

} // namespace pellmar::battle::act
