#pragma once

#include "../interface/facade_rig.h"
#include "battle/act/order.h"
#include "battle/act/sequence.h"
#include "core/nodes/driver.h"

#include <string>
#include <vector>

namespace pellmar::battle::act::testing {

using Interface::testing::frame;

/// An order that queues one node, and hands on a wait of its own when it is given a hold.
class noting_order_t : public toppable_t {
public:
    noting_order_t(Interface::node_ptr node, double hold) : node_(std::move(node)), hold_(hold) {}

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override
    {
        seen_sequence = sequence;
        after->push(node_);
        return hold_ > 0.0 ? after->push(face.wait_time(hold_)) : after;
    }

    sequence_t* seen_sequence = nullptr;

private:
    Interface::node_ptr node_;
    double hold_;
};

/// A fixture with a log of what ran, and at which frame.
template <class Fixture>
class FrameLog : public Fixture {
protected:
    /// A node that notes `what` and the frame when it runs.
    Interface::node_ptr note(std::string what)
    {
        return this->facade->callback([this, what] { ran.push_back({what, frames}); });
    }

    void step(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            this->run();
            ++frames;
        }
    }

    /// The frame at which `what` ran; -1 if it did not.
    int ran_at(const std::string& what) const
    {
        for (const auto& [name, at] : ran)
            if (name == what)
                return at;
        return -1;
    }

    bool idle() const
    {
        return !this->facade->driver_a()->first_live_node() && !this->facade->driver_b()->first_live_node();
    }

    std::vector<std::pair<std::string, int>> ran;
    int frames = 0;
};

/// A facade with a log of what ran, and when.
class ActTest : public FrameLog<Interface::testing::FacadeTest> {
protected:
    /// An order that notes `what` when it starts.
    std::shared_ptr<noting_order_t> order(std::string what, double hold = 0.0)
    {
        return std::make_shared<noting_order_t>(note(std::move(what)), hold);
    }
};

} // namespace pellmar::battle::act::testing
