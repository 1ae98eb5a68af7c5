#include "battle/interface/actor/look_table.h"
#include "battle/interface/hud/cockpit.h"
#include "battle/interface/hud/party_panel.h"
#include "battle/interface/implement.h"
#include "battle/interface/interface.h"
#include "battle/system/battle_rig.h"
#include "bindings/script_interface.h"
#include "core/core_process.h"
#include "data/info/unit_row.h"
#include "support/corex/virtual_machine.h"
#include "support/script/script_rig.h"

#include <gtest/gtest.h>

namespace {

using namespace pellmar;

TEST(BattleBindings, PreloadingWithoutABattleDoesNothingAndATextIsNoUnitType)
{
    support::virtual_machine_t machine;
    support::script_rig_t lua{RegisterScriptInterface};
    EXPECT_EQ(lua.run("return BTL_PreLoad(12)"), "");
    EXPECT_EQ(lua.run("return BTL_PreLoad('12')"), "") << "a text that reads as a number will do";
    const std::string error = lua.run("BTL_PreLoad('ghost')");
    EXPECT_NE(error.find("error in function 'BTL_PreLoad'."), std::string::npos) << error;
}

class BattleFunctions : public battle::testing::BattleTest {
protected:
    ~BattleFunctions() override
    {
        if (process::stepping::battle_process.body())
            process::stepping::battle_process.release();
    }

    support::script_rig_t lua{RegisterScriptInterface};
};

TEST_F(BattleFunctions, PreloadingBuildsTheLookOfAUnitTypeInTheRunningBattle)
{
    const std::int32_t look = info::find_unitinf(support::world::hero)->look();
    Interface::actorinf_t row;
    row.id = look;
    world.files.add_table<Interface::actorinf_t>(u"btActor", {row});
    start_battle();
    process::stepping::battle_process.start([this] { return battle; });
    ASSERT_EQ(battle->facade().implement().preloaded(look), nullptr);
    EXPECT_EQ(lua.run("return BTL_PreLoad(" + std::to_string(support::world::hero) + ")"), "");
    EXPECT_NE(battle->facade().implement().preloaded(look), nullptr);
}

TEST_F(BattleFunctions, ALevelSetByTheScriptShowsOnThePlayersPanel)
{
    start_battle();
    process::stepping::battle_process.start([this] { return battle; });
    Interface::cockpit_t& cockpit = battle->facade().cockpit();
    cockpit.setup_hud(support::world::hero, 1, {40.0, 2, 80}, {50.0, 5, 100}, 1);
    ASSERT_NE(cockpit.player_panel, nullptr);

    const struct {
        const char* call;
        std::int32_t shown;
    } cases[] = {
        {"BTL_SetPlayerLevel(4)", 4}, {"BTL_SetPlayerLevel(2)", 2}, {"BTL_SetPlayerExp(0)", 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(lua.run(c.call), "");
        for (int frame = 0; frame < 3; ++frame)
            battle->update(1.0 / 60.0);
        EXPECT_EQ(cockpit.player_panel->level, c.shown) << c.call;
    }
}

} // namespace
