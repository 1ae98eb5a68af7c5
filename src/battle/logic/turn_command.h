#pragma once

#include "battle/fwd.h"

#include <memory>

// What the AI may know of the command that started a world turn.

namespace pellmar::battle::logic {

/// The record of the command that started the turn: the presentation of the skill that it used.
/// Empty for a step, a stay, a failed command and a turn that the world takes alone.
struct turn_command_t {
    std::shared_ptr<act::action_t> action;
};

} // namespace pellmar::battle::logic
