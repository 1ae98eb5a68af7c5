#pragma once

#include "data/valet/valets.h"

/// Youkon, which the party collects and gives to its valets. A setter clamps to 0 and the limit
/// and returns the change. No valet, or an index out of range, gives 0 and changes nothing.
namespace pellmar::data {

/// The index, for reading only, of the sum of the three parts.
inline constexpr std::int32_t youkon_total = 4;

std::int32_t party_youkon();
std::int32_t youkon_limit();
std::int32_t set_party_youkon(std::int32_t value);
std::int32_t btl_add_youkon(std::int32_t amount);

/// All zero for no valet.
youkon_t valet_youkon_block(std::int32_t id);
std::int32_t valet_youkon(std::int32_t id, std::int32_t index);
/// How far that value could be raised.
std::int32_t valet_youkon_limit(std::int32_t id, std::int32_t index);
std::int32_t set_valet_youkon(std::int32_t id, std::int32_t index, std::int32_t value);
std::int32_t add_valet_youkon(std::int32_t id, std::int32_t index, std::int32_t amount);

/// The money that `set_valet_youkon` and `add_valet_youkon` would cost. Nothing is paid.
std::int32_t compute_set_youkon_cost(std::int32_t id, std::int32_t index, std::int32_t value);
std::int32_t btl_compute_add_youkon_cost(std::int32_t id, std::int32_t index, std::int32_t amount);

/// Gives the valet's three parts to its `linked_valets`.
void sync_shared_youkon(std::int32_t id);

} // namespace pellmar::data
