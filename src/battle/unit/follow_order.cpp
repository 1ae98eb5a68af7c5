#include "battle/system.h"
#include "battle/unit/chain.h"
#include "battle/unit/unit.h"

namespace pellmar::battle {

namespace {

/// Where those stand who are in no line.
constexpr follow_key_t outside_line{std::numeric_limits<std::int32_t>::max(), false};
constexpr follow_key_t player_place{-1, false};

} // namespace

follow_key_t follow_order(const unit_t& unit)
{
    if (unit.is_player())
        return player_place;
    if (!unit.in_party())
        return outside_line;
    return unit.system().companions.key_of(unit.serial()).value_or(outside_line);
}

} // namespace pellmar::battle
