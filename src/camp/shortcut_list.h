#pragma once

#include "camp/itemlike.h"

#include <cstdint>
#include <memory>

namespace pellmar::camp {

/// The shortcuts; `param` is the slot that a battle's shortcut key names, or 0.
std::unique_ptr<itemlike_plugin_t> make_shortcuts_plugin(system_t& system, std::int32_t param);

} // namespace pellmar::camp
