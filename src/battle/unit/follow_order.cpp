#include "battle/system.h"
#include "battle/unit/chain.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"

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

valet_ptr chain_next(const unit_t& unit, bool alive_only)
{
    return unit.system().companions.next_companion(unit, alive_only);
}

unit_ptr chain_prev(const unit_t& unit, chain_prev_options_t options)
{
    if (unit.is_player())
        return nullptr;
    const system_t& system = unit.system();
    if (valet_ptr ahead = system.companions.previous_companion(unit, options.living_companion))
        return ahead;
    unit_ptr leader = system.active_player();
    if (options.provoker) {
        if (unit_ptr provoker = system.queues.last_skill_user.lock())
            leader = std::move(provoker);
    }
    if (leader && options.living_player && !leader->is_alive())
        return nullptr;
    return leader;
}

unit_ptr first_living_companion_or_player(const system_t& system)
{
    if (valet_ptr companion = system.companions.first_companion(true))
        return companion;
    player_ptr player = system.active_player();
    return player && player->is_alive() ? player : nullptr;
}

} // namespace pellmar::battle
