#pragma once

#include "battle/fwd.h"

/// A watchful unit going into hiding and coming out of it, with the orders that show it.
namespace pellmar::battle::logic {

void hide_unit(npc_unit_t& unit, order_list_t& orders, const unit_t* observer);
void show_unit(npc_unit_t& unit, order_list_t& orders, bool with_wait, const unit_t* observer);

// The same as part of a skill's presentation.
void hide_unit_sub(npc_unit_t& unit, act::action_t& action);
void show_unit_sub(npc_unit_t& unit, act::action_t& action, bool with_wait);

} // namespace pellmar::battle::logic
