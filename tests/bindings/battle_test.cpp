#include "bindings/script_interface.h"
#include "support/corex/virtual_machine.h"
#include "support/script/script_rig.h"

#include <gtest/gtest.h>

namespace {

TEST(BattleBindings, PreloadingWithoutABattleDoesNothingAndATextIsNoUnitType)
{
    support::virtual_machine_t machine;
    support::script_rig_t lua{RegisterScriptInterface};
    EXPECT_EQ(lua.run("return BTL_PreLoad(12)"), "");
    EXPECT_EQ(lua.run("return BTL_PreLoad('12')"), "") << "a text that reads as a number will do";
    const std::string error = lua.run("BTL_PreLoad('ghost')");
    EXPECT_NE(error.find("error in function 'BTL_PreLoad'."), std::string::npos) << error;
}

} // namespace
