#pragma once

#include "data/item/party_items.h"

#include <optional>

/// What the game data asks of the scripts. Without a script host, or when the scripts do not
/// define the function, there is no answer.
namespace pellmar::data::script_hooks {

/// The variable "Difficulty"; 0 when it is not set.
std::int32_t difficulty();

/// "SpiritInit": the party's MP maximum in a new game.
std::optional<std::int32_t> initial_mp_max();

/// "ItemMaxInit": the size of the bag in a new game.
std::optional<std::int32_t> initial_bag_limit();

/// "DAT_GetStorageSettings": for step 0 the size of the storage in a new game, and for each
/// further step what that expansion adds and what it costs.
std::optional<storage_expansion_t> storage_step(std::int32_t step);

} // namespace pellmar::data::script_hooks
