#pragma once

#include "battle/logic/action.h"

namespace pellmar::battle::logic {

/// The AI's test of an attack row: a companion spares a paralysed target unless the row is meant
/// for it, and a held unit does not strike with its basic attack or a weapon skill.
worth attack_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row);

} // namespace pellmar::battle::logic
