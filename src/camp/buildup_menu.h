#pragma once

#include "camp/itemlike.h"

#include <cstdint>
#include <memory>

namespace pellmar::camp {

/// Building a valet up.
std::unique_ptr<itemlike_plugin_t> make_buildup_plugin(system_t& system);

} // namespace pellmar::camp
