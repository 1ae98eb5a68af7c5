#pragma once

#include "camp/itemlike.h"

#include <cstdint>
#include <memory>

namespace pellmar::camp {

/// The camp's settings, beside `menu`. False when it did not open.
bool open_config_menu(menu_node_t& menu, const inputter::state_t& state);

} // namespace pellmar::camp
