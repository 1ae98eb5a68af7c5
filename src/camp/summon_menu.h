#pragma once

#include "camp/itemlike.h"

#include <cstdint>
#include <memory>

namespace pellmar::camp {

/// The valets that the summoning skill `skill_id` can call.
std::unique_ptr<itemlike_plugin_t> make_summon_plugin(system_t& system, std::int32_t skill_id);

} // namespace pellmar::camp
