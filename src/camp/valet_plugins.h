#pragma once

#include "camp/itemlike.h"

#include <cstdint>
#include <memory>

namespace pellmar::camp {

/// The valets' youkon and youriki.
std::unique_ptr<itemlike_plugin_t> make_youkon_plugin(system_t& system);
std::unique_ptr<itemlike_plugin_t> make_youriki_plugin(system_t& system);

} // namespace pellmar::camp
