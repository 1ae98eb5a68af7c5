#pragma once

#include "camp/itemlike.h"

#include <cstdint>
#include <memory>

namespace pellmar::camp {

/// What lies at the active unit's cell, beside `menu`. False when it did not open.
bool open_lower_menu(menu_node_t& menu, const underfoot_t& underfoot, const inputter::state_t& state);

} // namespace pellmar::camp
