#pragma once

#include "battle/interface/types.h"
#include "core/nodes/driver.h"

#include <functional>
#include <memory>
#include <vector>

// The commands that the presentation's drivers run. Make them with `std::make_shared`.

namespace pellmar::Interface {

class actor_t;
class implement_t;

class command_t : public driver::node_t {
public:
    explicit command_t(implement_t& owner) : owner_(owner) {}

    implement_t& owner() const { return owner_; }

private:
    implement_t& owner_;
};

/// Marks a command as one of a unit's.
class has_actor_t {
public:
    explicit has_actor_t(UNIT_ID unit) : unit(unit) {}
    virtual ~has_actor_t() = default;

    const UNIT_ID unit;
};

/// Marks a command as one of several units'.
class has_actors_t {
public:
    explicit has_actors_t(std::vector<UNIT_ID> units) : units(std::move(units)) {}
    virtual ~has_actors_t() = default;

    const std::vector<UNIT_ID> units;
};

/// Accepts the unfinished commands of any of some units.
class is_actors_t {
public:
    explicit is_actors_t(std::vector<UNIT_ID> units);

    bool operator()(const driver::node_t& node) const;

private:
    std::vector<UNIT_ID> units_; ///< Ascending.
};

/// The same for one unit.
class is_actor_t : public is_actors_t {
public:
    explicit is_actor_t(UNIT_ID unit) : is_actors_t({unit}) {}
};

/// Does its work as it starts, and finishes in the same call.
class moment_command_t : public command_t {
public:
    using command_t::command_t;

private:
    void on_start() final;
    virtual void execute() = 0;
};

/// Does nothing when its unit has no actor.
class moment_actor_command_t : public moment_command_t, public has_actor_t {
public:
    moment_actor_command_t(implement_t& owner, UNIT_ID unit)
        : moment_command_t(owner), has_actor_t(unit)
    {
    }

private:
    void execute() final;
    virtual void execute_actor(actor_t& actor) = 0;
};

/// Lasts until it calls `finish`. From its start it is in the core's lists of advancer, draw and
/// render nodes, as far as the final class is any of those.
class sustained_command_t : public command_t {
public:
    using command_t::command_t;

protected:
    void on_start() override;
    void on_finish() override;

    /// Enters the draw and render lists.
    void enter_drawing();
};

/// Drives an actor over several frames. It finishes early when the actor is missing or goes.
class sustained_actor_command_t : public sustained_command_t,
                                  public has_actor_t,
                                  public advancer::node_t {
public:
    /// With `follow_puppet` the actor's body steps the command, in its own time, and not the core.
    sustained_actor_command_t(implement_t& owner, UNIT_ID unit, bool follow_puppet)
        : sustained_command_t(owner), has_actor_t(unit), follow_puppet_(follow_puppet)
    {
    }

    /// Calls `step` while time runs and the command has not finished.
    void advance(const advancer::state_t& state) override;

protected:
    /// Null when it is gone.
    std::shared_ptr<actor_t> actor() const;

    virtual void start(actor_t& /*actor*/) {}
    virtual void step(actor_t& /*actor*/, double /*seconds*/) {}
    /// Called once, as the command finishes.
    virtual void end(actor_t* /*actor_or_null*/) {}

private:
    void on_start() final;
    void on_finish() final;

    std::weak_ptr<actor_t> actor_;
    bool follow_puppet_;
};

/// Carries an actor across the floor.
class sustained_move_actor_command_t : public sustained_actor_command_t {
public:
    using sustained_actor_command_t::sustained_actor_command_t;
};

} // namespace pellmar::Interface
