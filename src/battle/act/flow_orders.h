#pragma once

#include "battle/act/order.h"
#include "battle/stratum/grid.h"

#include <memory>
#include <vector>

// The small orders that steer when the steps of a hand-over start.

namespace pellmar::battle::act {

/// After a diagonal step of a leading unit +1, after a straight one -1, and 0 for none. It lasts
/// from one sequence to the next, until the end of a turn.
extern std::int32_t last_lead_step;

/// At an enemy's turn: waits for the join that the last action left, when a warp was handed over.
class on_enemy_t : public toppable_t {
public:
    using toppable_t::toppable_t;
    on_enemy_t() = default;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;
};

/// The end of a turn.
class turnend_t : public base_t {
public:
    turnend_t(bool first, bool reset_lead_step) : first(first), reset_lead_step(reset_lead_step) {}

    void enqueue(sequence_t& seq) override;

    bool first;
    bool reset_lead_step;
};

/// Keeps objects alive until the presentation has come this far.
class discard_t : public toppable_t {
public:
    explicit discard_t(std::vector<std::shared_ptr<void>> objects) : objects(std::move(objects)) {}

    bool is_needed() const override { return !objects.empty(); }
    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    std::vector<std::shared_ptr<void>> objects;
};

/// The same, a while later.
class waited_discard_t : public discard_t {
public:
    waited_discard_t(std::vector<std::shared_ptr<void>> objects, double delay)
        : discard_t(std::move(objects)), delay(delay)
    {
    }

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    double delay;
};

/// A unit's mirror image appears. The steps after it wait for the main driver.
class mirror_t : public toppable_t, public has_target_t {
public:
    /// Chained to each of `units`.
    mirror_t(serial_t unit, const stratum::grid_rect_t& area, std::vector<serial_t> units);

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    stratum::grid_rect_t area;
};

} // namespace pellmar::battle::act
