#pragma once

#include "battle/fwd.h"
#include "core/pre_shared.h"

#include <functional>
#include <memory>
#include <vector>

// What the rules hand to the screen: a step of the battle is a list of orders, each of which
// queues its own driver nodes when the list is run (see sequence.h).

namespace pellmar::driver {
class has_push_t;
}

namespace pellmar::Interface {
enum class lane;
}

namespace pellmar::battle::act {

class sequence_t;

/// A node, or a container, after which further nodes are queued.
using anchor_t = std::shared_ptr<driver::has_push_t>;

/// One step of a battle's presentation. An order is enqueued once, in the order of its list.
class order_t {
public:
    virtual ~order_t() = default;

    /// Appends the order's presentation to the sequence that is being built.
    virtual void enqueue(sequence_t& seq) = 0;
};

/// What the two kinds of order share.
class base_t : public order_t, public pellmar::noncopyable {
protected:
    base_t() = default;
};

/// An order that chooses where its nodes start by the rule that nearly all orders share: after
/// the nodes that its units have queued so far, on one driver or the other, or after the unit's
/// previous order of the same sequence.
class toppable_t : public base_t {
public:
    /// Bound to one unit, on the second driver.
    toppable_t(const unit::unit_t& unit, std::int32_t mode);
    /// Bound to no unit, on the second driver.
    explicit toppable_t(std::int32_t mode);

    void enqueue(sequence_t& seq) final;

    /// Whether the order has anything to show.
    virtual bool is_needed() const { return true; }
    /// Queues the order's nodes after `after`, and returns what later orders of the same units
    /// must wait for. An order whose nodes are instantaneous may return `after` itself.
    virtual anchor_t issue(Interface::interface_t& face, const anchor_t& after) = 0;

    serial_t target = 0;          ///< The one unit that the order concerns; 0 for none.
    std::vector<serial_t> targets; ///< Further units.
    /// Continues the chain of its units in the sequence.
    bool chain = false;
    /// Runs on the second driver, after its units' actors have come this far.
    bool second = true;
    /// 2: that wait goes by the units' nodes of the main driver, else by those of the second.
    std::int32_t mode = 0;
    /// The sequence that is being built, while `issue` runs; null otherwise.
    sequence_t* sequence = nullptr;

protected:
    toppable_t() = default;

private:
    anchor_t choose_anchor(Interface::interface_t& face, bool has_units) const;
    /// After the nodes that its units have queued so far on that driver.
    anchor_t after_units(Interface::interface_t& face, Interface::lane which) const;
};

/// An order that implements `enqueue` itself.
class busiable_t : public base_t {};

/// A second base of the orders that address one unit's actor.
class has_target_t {
public:
    virtual ~has_target_t() = default;

    serial_t unit = 0; ///< Whose actor the order addresses.
};

/// Where a unit stood when the order that brings in its actor was made; the actor is created
/// there, wherever the unit has gone since.
class base_add_unit_actor_t {
public:
    explicit base_add_unit_actor_t(const unit_ptr& unit);
    virtual ~base_add_unit_actor_t() = default;

    /// Runs `build` with the unit put back at the recorded cell and direction for the length of
    /// the call, and returns what it returns. A unit that is gone has nothing to build from:
    /// then nothing runs, and the answer is `after`.
    anchor_t with_recorded_place(const anchor_t& after,
                                 const std::function<anchor_t(unit::unit_t&)>& build) const;

    std::weak_ptr<unit::unit_t> unit;
    std::int32_t x = 0;
    std::int32_t z = 0;
    std::int32_t dir = 0;
};

} // namespace pellmar::battle::act
