#pragma once

#include "corex/random.h"
#include "data/item/item.h"

namespace pellmar::info {
struct floorinf_t;
struct difficultyinf_t;
} // namespace pellmar::info

namespace pellmar::data {

/// Decides whether a new item is locked and whether the party knows it at sight.
void finish_generated_item(item_t& item, xorshift64_t& engine);

/// Draws the refine value and the appends of a weapon or armour anew; better on deeper floors.
void roll_for_floor(item_t& item, const info::floorinf_t& floor,
                    const info::difficultyinf_t& difficulty, xorshift64_t& engine);

/// An item as it is found: a stack of its usual size, finished, and rolled for `floor` if given.
item_t generate_item(const info::unitinf_t& row, xorshift64_t& engine,
                     const info::floorinf_t* floor = nullptr);

/// The two weighted lists of items in the battle configuration.
enum class config_item_list { carried, mutant };

/// The id that `fraction`, a draw in [0, 1), picks from such a list; 0 when it is empty.
std::int32_t pick_config_item(config_item_list list, double fraction);

template <Xorshift::random_engine Engine>
std::int32_t scan_config_thresholds(config_item_list list, Engine& engine)
{
    return pick_config_item(list, engine.canonical());
}

} // namespace pellmar::data
