#pragma once

#include "camp/itemlike.h"

#include <cstdint>
#include <memory>

namespace pellmar::camp {

/// Putting items into the storage, taking them out, and collecting deliveries.
std::unique_ptr<itemlike_plugin_t> make_entrust_plugin(system_t& system);
std::unique_ptr<itemlike_plugin_t> make_withdraw_plugin(system_t& system);
std::unique_ptr<itemlike_plugin_t> make_delivery_plugin(system_t& system);

} // namespace pellmar::camp
