#pragma once

#include "battle/fwd.h"

#include <memory>
#include <vector>

namespace pellmar::battle {

/// Units besides the player whose trap-chance passives turn the chance that a trap the player
/// steps on goes off. It holds them weakly: one that is gone no longer counts. Walks may nest, and
/// only the outermost drops the entries of units that have gone.
class trap_modifier_registry_t {
public:
    /// A unit that is here already is not entered again.
    void register_unit(const unit_ptr& unit);
    /// Adds to `sum` the trap chance of every unit here that still lives.
    void add_trap_modifiers(double& sum) const;
    /// The entries, those of units that have gone included.
    std::size_t size() const { return units_.size(); }

private:
    mutable std::vector<std::weak_ptr<unit_t>> units_;
    mutable int walk_depth_ = 0;
};

} // namespace pellmar::battle
