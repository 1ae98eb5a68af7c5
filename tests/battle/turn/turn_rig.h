#pragma once

#include "battle/unit/kinds_rig.h"

namespace pellmar::battle::turn_testing {

using namespace unit::kinds_testing;

/// Conditions of the tables, besides sleep.
namespace condition {
enum : std::int32_t {
    plain = condition_id::focus,
    haste = condition_id::haste,
    sleep = condition_id::sleep,
    linked = condition_id::guest,    ///< Ends on the companions when it ends on the player.
    lasting = condition_id::barrier, ///< Never runs down.
    lurking = condition_id::lurking,
    growth = condition_id::growth,
    stunted = condition_id::stunted,
    kept = condition_id::attack_up, ///< Lasts 3 turns from its table.
};
}

/// Rows of `KindsTest` that these tables give passives of their own.
namespace turn_row {
enum : std::int32_t {
    quick_ticker = row_id::waverer, ///< Runs `plain` down at 2.5 turns a turn.
    sluggard = row_id::skipper,     ///< Slow: sits out every other turn.
    lurker = row_id::giant,         ///< Always lies in wait when it can.
    shy_lurker = row_id::ghost,     ///< Never does.
    hungry = row_id::dancer,        ///< Makes the party hungrier; see the test.
    darkener = row_id::shy,         ///< Darkens the floor.
    keeper = row_id::bomb,          ///< Keeps `kept` on itself.
};
}

/// The floor of `KindsTest`, with passives and conditions for the turn's steps.
class TurnTest : public KindsTest {
protected:
    TurnTest();

    void put_on(unit_t& unit, std::int32_t condition, double turns);
};

} // namespace pellmar::battle::turn_testing
