#pragma once

#include "battle/fwd.h"

#include <memory>
#include <vector>

namespace pellmar::battle::logic {

/// What an attack leaves to be done to a target once all actions are through: the kinds that it
/// turns into or splits into, by how much, and the passive that asked for it.
struct attack_pick_t {
    std::vector<const info::unitinf_t*> rows;
    double factor = 1.0;
    const info::passiveinf_t* passive = nullptr;
};

inline std::unique_ptr<attack_pick_t> make_attack_pick()
{
    return std::make_unique<attack_pick_t>();
}

} // namespace pellmar::battle::logic
