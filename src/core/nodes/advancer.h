#pragma once

#include "core/nodes/ptr_container.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace pellmar {

/// Priorities are signed; this spells one by its bits, so that 0x80000002 is near the lowest.
constexpr std::int32_t priority_bits(std::uint32_t bits)
{
    return static_cast<std::int32_t>(bits);
}

} // namespace pellmar

namespace pellmar::advancer {

/// One step of a frame core.
struct state_t {
    double raw_dt = 0.0;  ///< The frame's time step in seconds, as it came.
    double elapsed = 0.0; ///< The game time of the step: sped up when skipping, 0 unless `running`.
    bool focused = false; ///< The game's window has the focus.
    bool on_top = false;  ///< The core's process is the top one.
    bool running = false; ///< Nothing halts the core. Most nodes do nothing without this.
    bool stepping = false; ///< Running and on top.
    /// The frame's input is still to be had. Whoever uses it clears this.
    mutable bool pending = false;

    /// A step of `seconds` with nothing in its way.
    static constexpr state_t of(double seconds)
    {
        return {seconds, seconds, true, true, true, true, false};
    }
};

/// Logic that runs every frame.
class node_t {
public:
    explicit node_t(std::int32_t priority = 0) : priority_(priority) {}
    node_t(const node_t&) = delete;
    node_t& operator=(const node_t&) = delete;
    virtual ~node_t() = default;

    /// May be called again in the same frame, with no time elapsed.
    virtual void advance(const state_t& state) = 0;

    /// Lower priorities run first, equal ones in the order they were added.
    std::int32_t advance_priority() const { return priority_; }
    void set_advance_priority(std::int32_t priority);

private:
    std::int32_t priority_;
};

/// A node that calls a function.
std::shared_ptr<node_t> make_node(std::int32_t priority,
                                  std::function<void(const state_t&)> advance);

class container_t : public ptr_container::container_t<node_t> {
public:
    /// Advances every live node. One that is added meanwhile waits for the next call, so that no
    /// time is spent twice along a chain of nodes.
    void advance(const state_t& state);

private:
    std::uint32_t sorted_at_ = 0;
};

} // namespace pellmar::advancer
