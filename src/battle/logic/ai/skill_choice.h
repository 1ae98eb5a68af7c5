#pragma once

#include "battle/fwd.h"
#include "corex/random.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class tagged_value_t;

// The parts of the AI's choice of a skill that do not need a whole battle: the orders it puts its
// candidates and directions in, the gate of a usage rate, and the choice of a main target.

namespace pellmar::battle::logic {

/// One facing weighed for a skill: the units that it hits, and how many of them it helps.
struct direction_option_t {
    std::int32_t direction = 0;
    std::int32_t useful = 0;
    unit_list_t units;
};

/// Forward Fisher-Yates on `engine`, which the draws advance.
template <class T>
void shuffle_with_stream(std::vector<T>& items, xorshift64_t& engine)
{
    Xorshift::shuffle(engine, items);
}
template <class T>
void reverse_candidates(std::vector<T>& items)
{
    for (std::size_t i = 0, j = items.size(); i + 1 < j; ++i, --j)
        std::swap(items[i], items[j - 1]);
}

/// 0 keeps, 1 and 3 shuffle, 2 reverses: read from the upper half of the stream, undrawn.
inline std::uint32_t list_order_rule(const xorshift64_t& engine)
{
    return static_cast<std::uint32_t>(engine.state >> 32) & 3u;
}

/// The numeric value of a usage-rate key at `index`: a number holds for every index; an array
/// gives its first number at or after the index, or its last element when the index lies past
/// it; otherwise `fallback`.
double indexed_parameter(const tagged_value_t& value, std::size_t index, double fallback);

/// The gate of a usage-rate row: 1 when the unit may use the skill now, 0 when not. `decision`
/// answers at once when it is not 0: 1 refuses, anything else allows.
std::int32_t ai_usage_gate(npc_unit_t& unit, const unit_t* target, const info::skillinf_t& row,
                           std::int32_t decision);

/// Stable, most units first.
void sort_by_target_count(std::vector<direction_option_t>& options);

/// Of a unit's data row: units of one kin share it.
std::uint32_t kin_class(const unit_t& unit);

} // namespace pellmar::battle::logic
