#pragma once

#include "battle/interface/types.h"

#include <functional>
#include <memory>

namespace pellmar::Interface {

class actor_t;

/// A unit's jump to another cell for the length of an action, as the rules describe it. The
/// commands that show it share one executor: making that warps the actor, and its end warps it
/// back.
class warp_t : public std::enable_shared_from_this<warp_t> {
public:
    class executor_t;

    /// The executor that lives, or else a new one. Null for the actor of another unit.
    std::shared_ptr<executor_t> executor(actor_t& actor);

    UNIT_ID unit = 0;
    horizontal_t destination = horizontal_t::none();
    dir_t direction = stratum::dir::none;
    bool returns = true;
    dir_t return_direction = stratum::dir::none;
    /// The cell that the rules have the unit on; asked when it returns. With no value the actor
    /// returns to where it stands on the radar.
    std::function<horizontal_t()> current_cell;
    /// The active player's serial when the warp was asked for.
    std::int32_t value = 0;
    /// Which warp of a run of actions it is; the act builder numbers them.
    std::int32_t serial = 0;

private:
    std::weak_ptr<executor_t> executor_;
};

} // namespace pellmar::Interface
