#pragma once

#include "battle/act/order.h"

#include <map>
#include <memory>

namespace pellmar::driver {
class node_t;
}

namespace pellmar::battle::act {

/// Moments after a base node: the node for a time is made on first request, and every later
/// request for exactly that time gets the same one.
struct timeline_t {
    timeline_t(Interface::interface_t* face, const std::shared_ptr<driver::has_push_t>& base);

    /// The node that finishes `t` seconds after the base. *Just before t* is
    /// `std::nextafter(t, -inf)`, which has a node of its own.
    std::shared_ptr<driver::node_t> at(double t);

    std::map<double, std::shared_ptr<driver::node_t>> waits;
    Interface::interface_t* face;
    std::shared_ptr<driver::has_push_t> base;
};

/// The two timelines of the action that is being built: `main`, which the units' later orders
/// wait for, and `side`, which runs beside it on the second driver.
struct stage_t {
    stage_t(timeline_t main, timeline_t side) : main(std::move(main)), side(std::move(side)) {}
    stage_t(const stage_t&) = delete;
    stage_t& operator=(const stage_t&) = delete;

    /// Moves both bases `t` seconds on, and forgets every moment of before.
    void advance(double t);

    timeline_t main;
    timeline_t side; ///< Declared last, so that it goes first.
};

} // namespace pellmar::battle::act
