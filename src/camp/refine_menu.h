#pragma once

#include "camp/itemlike.h"

#include <cstdint>
#include <memory>

namespace pellmar::camp {

/// Refining the party's items; `status_mode` is what the status panel shows meanwhile, or -1 without one.
std::unique_ptr<itemlike_plugin_t> make_refine_plugin(system_t& system, std::int32_t status_mode);

} // namespace pellmar::camp
