#pragma once

#include "battle/fwd.h"

#include <memory>

namespace pellmar::battle {

/// The battle's driver: it takes the player's commands and advances the turns, frame by frame.
/// The battle holds it weakly; it is made once the floor's opening has been shown.
class main_t {
public:
    static std::shared_ptr<main_t> create(system_t& owner);
    virtual ~main_t() = default;

    /// Brings the view up to date as a floor opens.
    void refresh_floor_start_view();
};

} // namespace pellmar::battle
