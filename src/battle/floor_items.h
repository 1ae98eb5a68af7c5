#pragma once

#include "battle/fwd.h"
#include "battle/interface/types.h"
#include "battle/placement_chooser.h"
#include "data/item/item.h"

// Items lying on the floor, the floor's first items and traps, and the floors a few numbers
// away whose counts the difficulty has the population take.

namespace pellmar::battle {

/// The row `n` floors on (or back) in the same stratum, or the nearest that exists; the
/// current one for 0 or when none does.
const info::floorinf_t* floor_at_offset(const system_t& system, std::int32_t n);

/// What a reference floor is asked for.
enum class reference_kind { item, trap, reward, youriki };

/// Worked out once for each floor; null without a current floor.
const info::floorinf_t* reference_floor(system_t& system, reference_kind kind);

/// How an item comes to lie on the floor, which decides whether the party knows it at sight.
namespace drop_mode {
enum : std::int32_t {
    initial = 0,
    thrown = 1,
    dropped = 2,
    reward = 3,
    fallen = 4,
    kept = 5,
    as_it_is = 6, ///< Known or unknown as it was.
};
}

struct put_item_t {
    std::shared_ptr<litem_t> item; ///< Null when none was made.
    Interface::node_ptr actor;
};

/// An item on `position`, with its actor; with `actor_target`, the actor shows only once that
/// is reached.
put_item_t put_item(system_t& system, const info::unitinf_t& row, horizontal_t position,
                    std::int32_t mode, data::item_t item, Interface::watch_t actor_target = {});

/// The item's actor rises, waits for `watched` and `delay`, and falls to the floor.
void make_item_actor(system_t& system, const Interface::node_ptr& chain, const litem_t& item,
                     Interface::watch_t watched, double delay);

/// A toss of the game's shared coin, on a run started afresh, for a special item of a floor.
bool shared_coin(double chance);

/// An item of `row` as it is found on this floor.
data::item_t found_item(system_t& system, const info::unitinf_t& row);

/// The floor's first items, by the counts of the item reference floor. With `all`, every
/// category takes its largest count and nothing is trimmed.
bool btl_add_initial_item(system_t& system, bool all);

/// `count` traps of the difficulty's table, and with `fixed_list` those that every floor has.
/// The number that were placed.
std::int32_t add_trap(system_t& system, const info::floorinf_t* reference, std::int32_t count,
                      bool no_warp_traps, bool fixed_list, bool basic_only,
                      Interface::watch_t actor_target = {});

/// One trap of the floor's trap reference, as the table of the difficulty gives it. True when it
/// was placed.
bool add_floor_trap(system_t& system);

/// The floor's first traps, as many as its trap range says.
bool add_initial_traps(system_t& system, bool use_maximum, bool no_warp_traps);

} // namespace pellmar::battle
