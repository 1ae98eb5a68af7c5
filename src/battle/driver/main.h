#pragma once

#include "battle/fwd.h"

#include <memory>
#include <vector>

namespace pellmar::battle {

/// What the driver did with the floor items at the player's feet.
struct pickup_result_t {
    std::vector<std::shared_ptr<litem_t>> left;
    std::vector<std::shared_ptr<litem_t>> picked;
    bool stop = false; ///< The player stands on a floor object that ends the turn.
};

/// The battle's driver: it takes the player's commands and advances the turns, frame by frame.
/// The battle holds it weakly; it is made once the floor's opening has been shown.
class main_t {
public:
    static std::shared_ptr<main_t> create(system_t& owner);
    virtual ~main_t() = default;

    /// Brings the view up to date as a floor opens.
    void refresh_floor_start_view();

    /// Whether the player has queued commands that are still being carried out.
    bool holds_pending_commands() const;
    /// Whether the battle is coming to its end, so that the world no longer moves.
    bool is_ending() const;
    /// Picks up, or leaves, the items at the player's feet.
    pickup_result_t pick_up_at_feet(player_unit_t& player);
};

} // namespace pellmar::battle
