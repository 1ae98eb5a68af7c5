#include "script/lua_script.h"
#include "support/app/game_rig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

constexpr char tale[] = R"(
_include("library")
local labels = script("tale")
trail = ""
local function step(letter)
    trail = trail .. letter
    next_frame()
end
function labels.outer() step("a") step("b") step("c") end
function labels.inner() step("1") step("2") end
function labels.other() step("x") end
function labels.broken() step("!") SetVar({}, 1) end
)";

class ScriptLibrary : public testing::Test, protected support::game_rig_t {
protected:
    void SetUp() override
    {
        start();
        add_script(u"tale", tale);
    }
};

TEST_F(ScriptLibrary, ACallerGoesOnWhereItWasEvenWhenTheCalledLabelJumps)
{
    ASSERT_TRUE(CallScript(u"tale", "outer"));
    frames();
    ASSERT_TRUE(CallScript(u"tale", "inner"));
    frames();
    ASSERT_TRUE(JumpScript("other"));
    frames(6);
    EXPECT_EQ(lua("return trail"), "a1xbc");
    EXPECT_EQ(GetScriptStackSize(), 1u);
    EXPECT_EQ(game.script_error(), "");
}

TEST_F(ScriptLibrary, TheGameEndsWithItsLastScript)
{
    ASSERT_TRUE(ExecScriptEntry(u"tale", "other"));
    frames(3);
    EXPECT_FALSE(game.is_running());
    EXPECT_TRUE(game.host().record().message_boxes.empty());
}

TEST_F(ScriptLibrary, AnErrorInALabelIsShownWithItsPlace)
{
    ASSERT_TRUE(ExecScriptEntry(u"tale", "broken"));
    frames(3);
    EXPECT_FALSE(game.is_running());
    EXPECT_EQ(game.host().record().message_boxes.size(), 1u);
    EXPECT_THAT(game.script_error(),
                testing::HasSubstr("tale.lua:12: error in function 'SetVar'.\n"
                                   "     argument #1 is 'table'; 'string' expected."));
}

} // namespace
