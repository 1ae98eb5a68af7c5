#include "bindings/script_interface.h"
#include "corex/registry.h"
#include "script/variables.h"
#include "support/corex/virtual_machine.h"
#include "support/script/script_rig.h"

#include <gtest/gtest.h>

namespace {

class BasicBindings : public testing::Test {
protected:
    /// The least and the greatest of many draws, each rounded down.
    std::string span_of(const std::string& draw)
    {
        return lua.run("local low, high = math.huge, -math.huge\n"
                       "for i = 1, 500 do local n = math.floor(" +
                       draw +
                       ")\n"
                       "low, high = math.min(low, n), math.max(high, n) end\n"
                       "return low, high");
    }

    support::virtual_machine_t machine;
    support::script_rig_t lua{RegisterScriptInterface};
};

TEST_F(BasicBindings, ConstantsAndTheValueThatIsNone)
{
    EXPECT_EQ(lua.eval("TAG_Camera, EFFRSL_DEBUG, QuietNaN == QuietNaN, unset"),
              "-20 99 false nil");
}

TEST_F(BasicBindings, AVariableIsOneValueInThreeViews)
{
    const std::pair<const char*, const char*> steps[] = {
        {"return GetVar('v'), HasVar('v')", "0 false"},
        {"SetVar('v', 0) return HasVar('v'), HasVar('V')", "true false"},
        {"SetVarF('v', 1.5) return GetVarF('v'), GetVar('v')", "1.5 0"},
        {"_SetVarB('v', 7, -2) return _GetVarB1st('v'), _GetVarB2nd('v')", "7 -2"},
        {"SetVar('v', -3.7) return GetVar('v'), _GetVarB2nd('v')", "-3 0"},
        {"SetGlobalVar('v', 4) EraseVar('v') return HasVar('v'), GetGlobalVar('v')", "false 4"},
        {"InitGlobalVar() return HasGlobalVar('v')", "false"},
    };
    for (const auto& [source, results] : steps)
        EXPECT_EQ(lua.run(source), results) << source;

    lua.run("_AddMemoryVerName('b') _AddMemoryVerName('a') _AddMemoryVerName('b')");
    EXPECT_EQ(MemoryVarList, (std::vector<std::string>{"b", "a"}));
}

TEST_F(BasicBindings, DrawsStayInTheirRanges)
{
    const std::pair<const char*, const char*> cases[] = {
        {"_random(6, 1)", "1 6"},
        {"_random(6, 6)", "0 5"},
        {"_random(-6, -6)", "0 5"},
        {"_random(0, 0)", "0 0"},
        {"_random(-2147483648, 2147483647)", "-2147483648 -2147483648"},
        {"_frandom(2, 2)", "0 1"},
        {"_frandom(5, 1)", "1 4"},
    };
    for (const auto& [draw, span] : cases)
        EXPECT_EQ(span_of(draw), span) << draw;
}

TEST_F(BasicBindings, LotsAreDrawnByWeight)
{
    EXPECT_EQ(lua.run("_clearlot() _setlot(5, 0) return _getlot()"), "-1");
    EXPECT_EQ(lua.run("_setlot(7, 3) _setlot(9, 1) return _totallot()"), "4");
    EXPECT_EQ(span_of("_getlot()"), "7 9");
    EXPECT_NEAR(std::stoi(lua.run("local n = 0 for i = 1, 4000 do\n"
                                  "if _getlot() == 7 then n = n + 1 end end return n")),
                3000, 120);
}

TEST_F(BasicBindings, ScriptsKeepNumbersAmongTheSettings)
{
    EXPECT_EQ(
        lua.run("_setregistry('Clears', -2) return _getregistry('Clears'), _getregistry('x')"),
        "-2 0");
    EXPECT_EQ(RegReadInt(u"main", u"Clears"), -2);
}

} // namespace
