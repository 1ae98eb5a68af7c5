#pragma once

#include "battle/driver/log_batch.h"
#include "battle/driver/main.h"

#include <cstdint>
#include <memory>
#include <vector>

// What the settling after a move meets on the floor, and what meeting one object gives back.

namespace pellmar::battle {

/// What a floor object did when the player met it.
struct lower_event_result_t {
    lower_event_result_t() = default;
    lower_event_result_t(bool sealed, bool restart, std::int32_t index,
                         std::shared_ptr<const void> box, anchor_t chain)
        : sealed(sealed), restart(restart), index(index), box(std::move(box)),
          chain(std::move(chain))
    {
    }

    bool sealed = false;             ///< Traps are sealed off: nothing happened.
    bool restart = false;            ///< The player was moved: the settling starts over.
    std::int32_t index = -1;         ///< Where a picked item went in the bag; -1 for none.
    std::shared_ptr<const void> box; ///< A question that the object asked, while it is open.
    anchor_t chain;                  ///< What the object showed ends here.
};

/// The floor objects that the settling has still to meet: the most important kind first, and
/// within a kind the farthest first.
struct main_t::lowers_t {
    struct entry_t {
        std::weak_ptr<lower_t> object;
        bool stopped = false; ///< The player stopped on it rather than passed over it.
    };

    /// Leaves out the objects that are gone already.
    explicit lowers_t(const std::vector<std::pair<std::shared_ptr<lower_t>, bool>>& found);

    std::vector<entry_t> entries;
};

} // namespace pellmar::battle
