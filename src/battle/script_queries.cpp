#include "battle/script_queries.h"

#include "script/call.h"
#include "script/lua.h"

#include <string_view>

namespace pellmar::battle {
namespace {

std::optional<std::int32_t> ask_number(lua_State* state, std::string_view function,
                                       std::int32_t argument)
{
    if (!state)
        return std::nullopt;
    lua::call_t call(state, function);
    // A numeric text counts as its number, as the script engine reads one.
    if (!call.run(argument) || call.result_count() < 1 ||
        lua_isnumber(call.state(), call.stack_index()) == 0)
        return std::nullopt;
    return call.integer();
}

} // namespace

std::optional<std::int32_t> call_btl_get_stage_rank(lua_State* state, std::int32_t stage)
{
    return ask_number(state, "BTL_GetStageRank", stage);
}

std::optional<std::int32_t> call_btl_get_opened_kotodama(lua_State* state, std::int32_t kotodama)
{
    return ask_number(state, "BTL_GetOpenedKotodama", kotodama);
}

} // namespace pellmar::battle
