#pragma once

#include "battle/act/order.h"
#include "battle/fwd.h"
#include "battle/stratum/grid.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace pellmar::driver {
class node_t;
}

namespace pellmar::Interface {
class warp_t;
}

namespace pellmar::battle::act {

struct subject_t;

/// What the orders of one list share while they append themselves: the facade, the end of each
/// unit's chain, the camera focus that the next action must show, the joins that the last action
/// left, the previous step, and the counter that holds the second driver back. It lives on the
/// stack; its destructor submits what is still pending, so that neither a focus nor a counted
/// hand-over is lost.
class sequence_t {
public:
    explicit sequence_t(Interface::interface_t* face) : face(face) {}
    sequence_t(const sequence_t&) = delete;
    sequence_t& operator=(const sequence_t&) = delete;
    ~sequence_t();

    /// Queues the pending camera focus after `anchor`. False when there was none.
    bool flush_main(const anchor_t& anchor);
    /// Queues the unit's warp after `anchor`, on a counter of its own.
    void push_counted(const anchor_t& anchor, serial_t unit,
                      const std::shared_ptr<Interface::warp_t>& warp);
    /// Closes the counter after `anchor`. False when there was none.
    bool flush_pending(const anchor_t& anchor);

    /// What the previous step was, as `note_step` tells it.
    struct step_note_t {
        serial_t previous = 0; ///< 0 when the step may overlap it.
        bool repeated = false; ///< The same unit walks again in this run of walks.
    };

    /// Records a step of `kind` (1 a walk or a standing turn, 2 an action).
    step_note_t note_step(std::int32_t kind, serial_t id, std::int32_t user);
    /// Ties `anchor` to the join that the last step left, and makes it the unit's chain end.
    anchor_t link_step(anchor_t& anchor, serial_t unit, bool skip, bool prefer_second);

    Interface::interface_t* face;
    std::map<serial_t, anchor_t> chain;
    std::shared_ptr<driver::node_t> join;  ///< Left by the last action; for the enemy's turn.
    std::shared_ptr<driver::node_t> join2; ///< Likewise, for the next step.
    bool counted = false;
    serial_t last_id = 0;
    std::int32_t last_kind = 0;
    std::int32_t last_user = 0;
    std::weak_ptr<driver::has_push_t> last_end;
    serial_t grouped = 0; ///< Not 0: the next step waits for the main driver.
    std::set<serial_t> noted; ///< Who walked in the current run of walks.
    std::int32_t step_kind = 0;
    stratum::grid_rect_t focus_area;
    serial_t focus_id = 0;
    bool focus_pending = false;
    token_t counter;
};

/// Lets every order of the list append itself to one sequence, in list order, and submits it.
void run_orders(Interface::interface_t* face, const order_list_t& orders);

/// The node after which a walk, or a standing turn, of `unit` runs.
anchor_t begin_walk(sequence_t& seq, serial_t unit);
/// The node after which an action of `user` on its subjects runs.
anchor_t begin_action(sequence_t& seq, serial_t user, const subject_list_t& subjects,
                      std::int32_t warp_arg, bool has_warp);

} // namespace pellmar::battle::act
