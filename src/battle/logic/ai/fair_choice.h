#pragma once

#include "corex/random.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// A weighted choice that remembers what it chose lately, so that an unlikely outcome does not
// come again and again in a row.

namespace pellmar::battle::logic {

/// What one unit's weighted choices have given lately. Its history is forgotten whenever the
/// count of running effects that it was made under changes.
struct fair_choice_memory_t {
    /// An empty memory under the current count.
    static std::unique_ptr<fair_choice_memory_t> make(std::int32_t generation);
    /// Moves `made` into `owner`.
    static void assign(std::unique_ptr<fair_choice_memory_t>& owner,
                       std::unique_ptr<fair_choice_memory_t> made);

    /// Takes `generation`, forgetting the history when it differs from the one held.
    void refresh(std::int32_t generation);
    /// Notes `outcome` and answers it.
    std::uint8_t record(std::uint8_t outcome, std::int32_t generation);

    std::uint8_t last = 0;
    std::int32_t run = 0;
    std::int32_t generation = 0;
    std::int32_t counter = 0;
    std::map<std::uint8_t, std::int32_t> history; ///< The counter at each outcome's latest.
};

struct fair_choice_entry_t {
    double weight = 0;
    std::uint8_t outcome = 0;
};

/// Whether a streak of an outcome of probability `q` is long enough, at `limit`, to be broken.
bool streak_test(double q, std::int32_t limit);

/// Chooses among `entries` by weight. Takes exactly one step of `engine` whenever there are two
/// or more positive weights. `generation` is the current count of running effects.
std::uint8_t fair_choice(fair_choice_memory_t& memory, xorshift64_t& engine,
                         std::vector<fair_choice_entry_t> entries, std::uint8_t default_outcome,
                         std::int32_t generation);

} // namespace pellmar::battle::logic
