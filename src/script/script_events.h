#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

struct lua_State;

namespace pellmar::advancer {
class node_t;
}

namespace pellmar::core {

class core_t;

/// A label that a screen wants run.
struct script_event_t {
    std::u16string script; ///< A script's name; empty for the screen's own.
    std::string label;
    std::function<void()> begin; ///< Runs just before the label is started.
    std::function<void()> end;   ///< Runs when the screen has the top again.
};

/// The script side of a core: a queue of events, run one at a time while the core is on top. The
/// screen is not over while it has events to run.
class has_adv_t {
public:
    explicit has_adv_t(core_t& core, std::u16string own_script = u"battle");
    has_adv_t(const has_adv_t&) = delete;
    has_adv_t& operator=(const has_adv_t&) = delete;

    void push_script_event(script_event_t event);
    /// The events that have not been taken yet.
    std::size_t script_event_count() const { return events_.size(); }
    bool is_running_script() const { return running_; }

    /// Takes events until one starts a script; false when none did.
    bool run_next_script_event();

    /// The host's Lua state; null without a host.
    lua_State* script_state() const;

private:
    void end_event();

    core_t& core_;
    std::u16string own_script_;
    std::deque<script_event_t> events_;
    std::function<void()> end_action_;
    std::shared_ptr<void> lifeline_;
    std::shared_ptr<advancer::node_t> ender_;
    std::shared_ptr<advancer::node_t> starter_;
    bool running_ = false;
};

} // namespace pellmar::core
