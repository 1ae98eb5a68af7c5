#pragma once

#include "battle/fwd.h"

#include <cstdint>
#include <memory>

namespace pellmar::data {
struct item_t;
}

namespace pellmar::battle {

/// What the preparation of a throw from the bag hands to the use of the item.
struct item_throw_t {
    player_ptr user;
    std::shared_ptr<litem_t> floor_item; ///< Put down at the thrower's feet, hidden.
    const info::skillinf_t* action_skill = nullptr;
    const info::skillinf_t* item_skill = nullptr;
    std::shared_ptr<data::item_t> item; ///< One piece.
};

/// The battle's query interface: what the menus may do with the party's items and skills while
/// the battle runs. The rules make one for a moment over their battle.
class io_t {
public:
    explicit io_t(system_t& battle);

    /// Whether the bag's entry at `index` may be thrown now. Counts as a use.
    static bool evaluate_for_unit(system_t& battle, std::int32_t index);

    /// Takes one piece of the bag's entry at `index` and readies its throw. False when the entry
    /// cannot be thrown.
    bool prepare_item_throw(std::int32_t index, item_throw_t& out, std::int32_t mode);

private:
    system_t& battle_;
};

} // namespace pellmar::battle
