#pragma once

#include "core/nodes/advancer.h"

#include <cstdint>
#include <memory>

namespace pellmar::core {
class core_t;
}

namespace pellmar::input_info {
struct cursor_t;
}

namespace pellmar::inputter {

class node_t;

/// A step as input nodes see it.
struct state_t : advancer::state_t {
    /// Marks the frame's input as used.
    void consume() const { pending = false; }

    /// Makes the node that is being served the owner of the mouse, until it lets go or dies.
    void take_capture() const;
    void release_capture() const;

    // All of these are null in a state that does not come from a core.
    core::core_t* core = nullptr;
    const input_info::cursor_t* cursor = nullptr;
    std::weak_ptr<node_t>* capture = nullptr;
    std::weak_ptr<node_t> served;
};

/// Something that looks at the input once a frame, before anything advances.
class node_t {
public:
    explicit node_t(std::int32_t order = 0) : order_(order) {}
    node_t(const node_t&) = delete;
    node_t& operator=(const node_t&) = delete;
    virtual ~node_t() = default;

    /// Called whatever the state's flags are.
    virtual void on_input(const state_t& state) = 0;

    /// Lower orders are served first, equal ones in the order they were added.
    std::int32_t input_order() const { return order_; }

private:
    std::int32_t order_;
};

class container_t : public ptr_container::container_t<node_t> {
public:
    /// Serves every live node; one that is added meanwhile waits for the next frame.
    void dispatch(state_t& state);

    bool is_captured() const { return !capture_.expired(); }

private:
    std::weak_ptr<node_t> capture_;
    std::uint32_t sorted_at_ = 0;
};

} // namespace pellmar::inputter
