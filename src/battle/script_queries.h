#pragma once

#include <cstdint>
#include <optional>

struct lua_State;

// What the battle asks of the game's scripts rather than of its tables. Without a script state,
// or when the script lacks the function or fails in it, there is no answer, and the Lua stack is
// as it was either way.
namespace pellmar::battle {

/// "BTL_GetStageRank" of a stage.
std::optional<std::int32_t> call_btl_get_stage_rank(lua_State* state, std::int32_t stage);
/// "BTL_GetOpenedKotodama": whether, or how far, a kotodama is open to the party.
std::optional<std::int32_t> call_btl_get_opened_kotodama(lua_State* state, std::int32_t kotodama);

} // namespace pellmar::battle
