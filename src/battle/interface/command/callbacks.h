#pragma once

#include "battle/interface/command/command.h"

// Commands that call a function, which may be empty.

namespace pellmar::Interface {

class callback_t final : public moment_command_t {
public:
    using body_t = std::function<void()>;

    callback_t(implement_t& owner, body_t body);

private:
    void execute() override;

    body_t body_;
};

class actor_callback_t final : public moment_actor_command_t {
public:
    using body_t = std::function<void(actor_t&)>;

    actor_callback_t(implement_t& owner, UNIT_ID unit, body_t body);

private:
    void execute_actor(actor_t& actor) override;

    body_t body_;
};

/// Calls its function for each unit that has an actor, by ascending serial.
class actors_callback_t final : public moment_command_t, public has_actors_t {
public:
    using body_t = std::function<void(actor_t&)>;

    actors_callback_t(implement_t& owner, std::vector<UNIT_ID> units, body_t body);

private:
    void execute() override;

    body_t body_;
};

/// Calls its function once, with the units' actors in the order given; a missing one is null.
class actor_block_callback_t final : public moment_command_t, public has_actors_t {
public:
    using actors_t = std::vector<std::shared_ptr<actor_t>>;
    using body_t = std::function<void(const actors_t&)>;

    actor_block_callback_t(implement_t& owner, std::vector<UNIT_ID> units, body_t body);

private:
    void execute() override;

    body_t body_;
};

} // namespace pellmar::Interface
