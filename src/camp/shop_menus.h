#pragma once

#include "camp/itemlike.h"

#include <cstdint>
#include <memory>

namespace pellmar::camp {

/// The shop's trades: the party buys from the goods in `mode` (0 a shop, 2 an exchange), or sells.
std::unique_ptr<itemlike_plugin_t> make_sell_plugin(system_t& system, std::int32_t mode);
std::unique_ptr<itemlike_plugin_t> make_buy_plugin(system_t& system);

} // namespace pellmar::camp
