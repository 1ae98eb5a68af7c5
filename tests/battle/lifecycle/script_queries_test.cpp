#include "battle/script_queries.h"
#include "script/lua.h"
#include "script/lua_script.h"
#include "support/corex/log_capture.h"
#include "support/script/script_rig.h"

#include <gtest/gtest.h>

namespace pellmar::battle {
namespace {

TEST(ScriptQueries, AnswerWhatTheScriptsSayAndLeaveTheStackAsItWas)
{
    EXPECT_EQ(call_btl_get_stage_rank(nullptr, 3), std::nullopt);

    support::script_rig_t rig;
    const support::log_capture_t log;
    lua_State* state = GetScriptState();
    ASSERT_NE(state, nullptr);
    lua_pushinteger(state, 99); // something of the caller's, below the call
    const int height = lua_gettop(state);

    EXPECT_EQ(call_btl_get_opened_kotodama(state, 1), std::nullopt) << "no such function";
    EXPECT_EQ(lua_gettop(state), height);

    rig.run("function BTL_GetStageRank(stage) return stage * 2 end "
            "function BTL_GetOpenedKotodama(k) error('no') end");
    EXPECT_EQ(call_btl_get_stage_rank(state, 21), 42);
    EXPECT_EQ(lua_gettop(state), height);
    EXPECT_EQ(call_btl_get_opened_kotodama(state, 1), std::nullopt) << "an error";
    EXPECT_EQ(lua_gettop(state), height);

    rig.run("function BTL_GetStageRank(stage) return 'high' end "
            "function BTL_GetOpenedKotodama(k) return '1' end");
    EXPECT_EQ(call_btl_get_stage_rank(state, 1), std::nullopt) << "no number";
    EXPECT_EQ(call_btl_get_opened_kotodama(state, 1), 1) << "a numeric text is its number";
    EXPECT_EQ(lua_tointeger(state, -1), 99);
    lua_pop(state, 1);
}

} // namespace
} // namespace pellmar::battle
