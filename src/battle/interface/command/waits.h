#pragma once

#include "battle/interface/command/command.h"

namespace pellmar::Interface {

/// A command that does nothing but last. It is tested once a step, never as it starts.
class wait_t : public sustained_command_t, public advancer::node_t {
public:
    using sustained_command_t::sustained_command_t;

    void advance(const advancer::state_t& state) final;

private:
    /// Asked only while time runs.
    virtual bool is_over(const advancer::state_t& state) = 0;
};

class wait_time_t final : public wait_t {
public:
    wait_time_t(implement_t& owner, double seconds) : wait_t(owner), remaining_(seconds) {}

private:
    bool is_over(const advancer::state_t& state) override;

    double remaining_;
};

/// Until an object is gone.
class wait_watch_t : public wait_t {
public:
    wait_watch_t(implement_t& owner, watch_t watched) : wait_t(owner), watched_(std::move(watched))
    {
    }

private:
    bool is_over(const advancer::state_t&) final { return watched_.expired(); }

    watch_t watched_;
};

/// The same, but whoever waits for any unit's commands waits for this too.
class odd_t final : public wait_watch_t {
public:
    using wait_watch_t::wait_watch_t;
};

/// Until several objects are all gone.
class waits_watch_t final : public wait_t {
public:
    waits_watch_t(implement_t& owner, std::vector<watch_t> watched);

private:
    bool is_over(const advancer::state_t& state) override;

    std::vector<watch_t> watched_;
};

/// Until the battle is on top and no script request is left to start.
class wait_adv_t final : public wait_t {
public:
    using wait_t::wait_t;

private:
    bool is_over(const advancer::state_t& state) override;
};

} // namespace pellmar::Interface
