#pragma once

#include "camp/itemlike.h"

#include <cstdint>
#include <memory>

namespace pellmar::camp {

/// The active player's skills.
std::unique_ptr<itemlike_plugin_t> make_skill_plugin(system_t& system);

} // namespace pellmar::camp
