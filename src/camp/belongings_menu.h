#pragma once

#include "camp/itemlike.h"

#include <cstdint>
#include <memory>

namespace pellmar::camp {

/// The belongings: the party's items, opened from the command `id` (34 or 35).
std::unique_ptr<itemlike_plugin_t> make_belongings_plugin(system_t& system, text_id id);

} // namespace pellmar::camp
