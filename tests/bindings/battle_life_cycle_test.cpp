// A battle led by a script from its start to its end, and every battle function called where it
// has nothing to work on.

#include "battle/active_player_change.h"
#include "battle/interface/actor/actor.h"
#include "battle/interface/implement.h"
#include "battle/interface/actor/look_table.h"
#include "battle/life_cycle.h"
#include "battle/logic/skill_use.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "battle/system/battle_rig.h"
#include "adv/engine.h"
#include "adv/save_point.h"
#include "adv/system_flags.h"
#include "bindings/script_interface.h"
#include "core/core_process.h"
#include "data/info/tables.h"
#include "data/info/unit_row.h"
#include "data/item/item_generation.h"
#include "data/item/item_list.h"
#include "data/state/dungeon.h"
#include "data/state/game_data.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "data/state/status.h"
#include "save/save_image.h"
#include "support/corex/log_capture.h"
#include "support/script/script_rig.h"

#include <gmock/gmock.h>

#include <vector>

namespace {

using namespace pellmar;
namespace world = support::world;

/// Lua expressions, evaluated from left to right, and their values as `print` shows them.
struct step_t {
    const char* calls;
    const char* answers;
};

class BattleLifeCycleFunctions : public battle::testing::BattleTest {
protected:
    BattleLifeCycleFunctions()
    {
        data::exist_map_for_change().insert(world::hero);
        rig_.run("HERO, SLIME, SNARE, FIRST, BOSS = 10, 110, 702, 1001, 1010");
    }

    ~BattleLifeCycleFunctions() override
    {
        battle::btl_release();
        EffectClearAll();
    }

    void expect(std::initializer_list<step_t> steps)
    {
        for (const auto& [calls, answers] : steps)
            EXPECT_EQ(rig_.eval(calls), answers) << calls;
    }

    support::log_capture_t log_;
    support::script_rig_t rig_{RegisterScriptInterface};
};

TEST_F(BattleLifeCycleFunctions, WithoutABattleEachGivesItsAnswer)
{
    expect({
        {"_BTL_Run(), BTL_IsActive(), BTL_IsVisible(), BTL_HasRestore(), BTL_RestoreData()",
         "false false false false false"},
        {"_BTL_LoadStratum(false), _BTL_LoadRawStratum(1001, 'x', false), _BTL_SetPlayer(0, 0, 4)",
         "false false false"},
        {"BTL_GetPlayerX(), BTL_GetPlayerZ(), BTL_GetPlayerDir(), BTL_GetEnemyCount()",
         "-2147483648 -2147483648 -1 0"},
        {"BTL_GetRoomSizeX(), BTL_GetRoomSizeZ(), BTL_IsStayEnemy(), BTL_IsAccelHungry()",
         "0 0 false false"},
        {"BTL_IsSnowFloor(), BTL_IsRainFloor(), BTL_GetDeadTime()", "false false 0"},
        {"_BTL_AddAnyUnit(SLIME, 1, 1, 0, 1, 0, 0, 0), _BTL_AddInitialEnemy(0, QuietNaN)", "0 false"},
        {"_BTL_AddInitialTrap(false, 0, 0, 0), BTL_AddInitialItem(), BTL_AddInitialStop()",
         "false false false"},
        {"_BTL_AddInitialRescueEnemy(7), _BTL_AddSelectItem(1, 1), _BTL_CarryEnemy(5)",
         "false false false"},
        {"BTL_SetVisible(true), _BTL_SetActive(true, false), BTL_OnInitializedFloor()", "nil nil"},
        {"BTL_FinishAsSoonAsPossible(), BTL_DisableSave(), _BTL_ReserveWinEvent()",
         "false false false"},
        {"BTL_IsFinishAsSoonAsPossible(), BTL_IsStopTheWorld(), BTL_ReserveZako()",
         "false false false"},
        {"BTL_ReserveMutant(), _BTL_BossGrabCanceller(), _BTL_ZakoKotodamaCanceller()",
         "false false false"},
        {"_BTL_LookPlayer(1), _BTL_LookBoss(1, 0, 0, 0, 0, 0, 0, 0, 0, 0)", "false false"},
        {"_Btl_GetOppositeDir(1, 2, 0), _BTL_StoreMusicNo(3), BTL_AddInitialStopSp({50, 110})",
         "4 nil"},
        {"_BTL_AddRewardItem(0, 0, 4, 1, 0, false), _BTL_PopupKotodama(5, 1, true), "
         "_BTL_PopupYoukon(3, true)",
         "0 nil"},
        {"_BTL_Release(), _BTL_SetActivePlayer(HERO), BTL_GetActivePlayer()", "nil true 10"},
    });
    EXPECT_FALSE(battle::current_battle());
}

TEST_F(BattleLifeCycleFunctions, AScriptSetsABattleUpAndRunsIt)
{
    expect({
        {"_BTL_Initialize(false), BTL_IsActive(), BTL_IsVisible(), BTL_HasRestore()",
         "true false false false"},
        // Before a floor there is no room to stand in.
        {"_BTL_SetPlayer(QuietNaN, QuietNaN, -1), BTL_GetPlayerX()", "false -2147483648"},
        {"_BTL_InitFloor(99, 0, 0, false), _BTL_InitFloor(FIRST, 0, 0, false)", "0 1"},
        {"_BTL_LoadStratum(false), BTL_GetEnemyCount()", "true 0"},
        {"BTL_IsSnowFloor(), BTL_IsRainFloor(), BTL_GetDeadTime()", "false false 0"},
    });
    battle::current_battle()->floor_info.weather = battle::weather_t::snow;
    battle::current_battle()->progress.death_time = 12.5;
    expect({
        {"BTL_IsSnowFloor(), BTL_IsRainFloor(), BTL_GetDeadTime()", "true false 12.5"},
        {"_BTL_SetPlayer(3, 4, 2), BTL_GetPlayerX(), BTL_GetPlayerZ(), BTL_GetPlayerDir()",
         "true 3 4 2"},
        {"_BTL_PopupKotodama(1234567, 3, true), _BTL_PopupYoukon(2, true), "
         "_BTL_AddRewardItem(QuietNaN, QuietNaN, 4, 0, 0, false)",
         "nil nil 0"},
        {"_Btl_GetOppositeDir(3, 4, 0), _Btl_GetOppositeDir(3, 0, 0), _Btl_GetOppositeDir(0, 4, 0)",
         "4 4 2"},
        {"_BTL_AddAnyUnit(SLIME, QuietNaN, QuietNaN, -1, QuietNaN, 0, 0, 0) > 0", "true"},
        {"_BTL_AddAnyUnit(SNARE, QuietNaN, QuietNaN, -1, QuietNaN, 0, 0, 0) > 0", "true"},
        {"_BTL_AddAnyUnit(12345, 1, 1, 0, 1, 0, 0, 0), BTL_GetEnemyCount(), BTL_IsStayEnemy()",
         "0 1 true"},
        {"BTL_ReserveZako(), BTL_DisableSave(), _BTL_ReserveWinEvent(), BTL_OnInitializedFloor()",
         "true true true"},
        {"BTL_Initialized(), BTL_IsActive(), BTL_IsVisible()", "nil false false"},
    });
    // The floor's opening hands over to the driver, which the battle's core then runs.
    expect({{"_BTL_Run(), BTL_IsActive()", "true true"}});
    ASSERT_FALSE(battle::current_battle()->progress.driver.expired());

    // The next floor is a battle of its own, set up as the first was.
    expect({
        {"_BTL_NextFloor(false, false, false, false), _BTL_Initialize(true)", "true true"},
        {"_BTL_LoadStratum(false), _BTL_SetPlayer(QuietNaN, QuietNaN, -1)", "true true"},
        {"_BTL_AddAnyUnit(SLIME, QuietNaN, QuietNaN, -1, QuietNaN, 0, 0, 0) > 0", "true"},
    });
    EXPECT_FALSE(battle::current_battle()->has_living_tracked_unit());
    // A boss that the script brings is one that a reserved victory waits for.
    expect({
        {"_BTL_AddAnyUnit(SLIME, QuietNaN, QuietNaN, -1, QuietNaN, 1, 0, 0) > 0", "true"},
        {"_BTL_ReserveWinEvent(), BTL_OnInitializedFloor(), BTL_Initialized(), _BTL_Run(), "
         "BTL_IsActive()",
         "true nil nil true true"},
    });
    EXPECT_TRUE(battle::current_battle()->has_living_tracked_unit());
    EXPECT_EQ(data::get_ivalue(data::ivalue::floor_id), battle::testing::floor_ids::second);
    EXPECT_EQ(battle::current_battle()->floor_info.id, battle::testing::floor_ids::second);
    EXPECT_FALSE(battle::current_battle()->progress.driver.expired());

    // A battle without a player opens without a driver.
    expect({
        {"_BTL_Initialize(true), BTL_IsActive(), BTL_GetEnemyCount(), _BTL_Run(), BTL_IsActive()",
         "true false 0 true true"},
        {"BTL_SetVisible(true), BTL_IsVisible(), _BTL_SetActive(false, true), BTL_IsActive()",
         "nil true nil false"},
        // Stopped, the battle stays so: only the first run of a battle starts it.
        {"_BTL_SetActive(false, false), _BTL_Run(), BTL_IsActive()", "nil true false"},
        {"_BTL_SetActive(true, false), BTL_IsActive()", "nil true"},
        {"_BTL_Release(), BTL_IsActive(), _BTL_Run()", "nil false false"},
    });
    const battle::system_t* none = battle::current_battle().get();
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(data::special_dungeon().kind, data::dungeon_kind::ordinary);
}

// Whatever shows the leader hears of a change of it, by whatever road the change came.
TEST_F(BattleLifeCycleFunctions, AChangeOfLeaderIsToldToWhoeverListensToTheBattle)
{
    expect({
        {"_BTL_Initialize(false), _BTL_InitFloor(FIRST, 0, 0, false), _BTL_LoadStratum(false)",
         "true 1 true"},
        {"_BTL_SetPlayer(3, 4, 2)", "true"},
    });
    const std::shared_ptr<battle::system_t> running = battle::current_battle();
    ASSERT_TRUE(running);
    std::vector<std::int32_t> told;
    const auto listening =
        battle::add_player_listener(*running, [&](std::int32_t id) { told.push_back(id); });
    {
        const auto gone = battle::add_player_listener(
            *running,
            [](std::int32_t) { ADD_FAILURE() << "a listener whose token has gone is told"; });
    }
    ASSERT_TRUE(battle::change_active_player(world::friend_, 1, true).changed);
    EXPECT_EQ(told, std::vector<std::int32_t>{world::friend_});

    // Not yet run, the battle has no driver to wait for the player's turn: only the override
    // lets an unforced change through.
    EXPECT_FALSE(battle::change_active_player(world::hero, 1, false).changed);
    battle::active_player_change_override = true;
    const bool changed = battle::change_active_player(world::hero, 1, false).changed;
    battle::active_player_change_override = false;
    EXPECT_TRUE(changed);
    EXPECT_EQ(told, (std::vector<std::int32_t>{world::friend_, world::hero}));
}

/// The friend appraises the bag.
class AppraisingLeaderFunctions : public BattleLifeCycleFunctions {
protected:
    AppraisingLeaderFunctions()
    {
        std::vector<info::passiveinf_t> rows = support::small_world_passives();
        rows.push_back({.owner_id = world::friend_, .kind = info::passive::appraises_bag});
        world.files.add_table(u"btPassive", rows);
        data::exist_map_for_change().insert(world::friend_);
    }
};

// A script that steps the lead on to the next or the previous member tells the battle's query
// interface: under a leader who appraises the bag, it is appraised at once.
TEST_F(AppraisingLeaderFunctions, AScriptedStepToALeaderWhoAppraisesAppraisesTheBag)
{
    expect({
        {"_BTL_Initialize(false), _BTL_InitFloor(FIRST, 0, 0, false), _BTL_LoadStratum(false)",
         "true 1 true"},
        {"_BTL_SetPlayer(3, 4, 2)", "true"},
    });
    for (const char* step : {"BTL_NextActivePlayer()", "BTL_PrevActivePlayer()"}) {
        ASSERT_TRUE(battle::change_active_player(world::hero, 1, true).changed);
        data::party_items_for_change().items.clear();
        data::dungeon_state_for_change().known_items.clear();
        data::party_items_for_change().add(
            data::item_t(*info::find_unitinf(world::potion), data::appraisal::unappraised));
        ASSERT_TRUE(data::party_items()[0].needs_appraisal());
        battle::active_player_change_override = true;
        const std::string answer = rig_.eval(step);
        battle::active_player_change_override = false;
        EXPECT_EQ(answer, "20") << step;
        EXPECT_FALSE(data::party_items()[0].needs_appraisal()) << step;
    }
}

// A save in a battle under the save's own name makes the whole image again and keeps its title;
// without the name only the game data is brought up to date.
TEST_F(BattleLifeCycleFunctions, AnAutomaticSaveUnderTheSavesNameMakesTheWholeImage)
{
    expect({{"_BTL_Initialize(false)", "true"}});
    ASSERT_TRUE(battle::current_battle());
    const bool could_save = GetSystemFlag(system_flag::save_enable);
    SetSystemFlag(system_flag::save_enable, true);
    SavePointState.title = u"Cellar";
    for (const bool named : {false, true}) {
        MainSaveImage = SaveImage{};
        MainSaveImage.header.set_title(u"Before");
        battle::auto_save(true, false, named);
        EXPECT_EQ(MainSaveImage.header.key[0] != '\0', named) << "named " << named;
        EXPECT_EQ(MainSaveImage.header.title_text(), u"Before") << "named " << named;
        EXPECT_FALSE(battle::auto_save_pending());
    }
    SavePointState.title.clear();
    SetSystemFlag(system_flag::save_enable, could_save);
}

// A save that asks for the story's modes to be refreshed sets them again: the automatic mode's
// wait on the page starts over. A save that does not ask, or that is not made, leaves them.
TEST_F(BattleLifeCycleFunctions, ASaveThatRefreshesModesRestartsTheAutomaticWait)
{
    expect({{"_BTL_Initialize(false)", "true"}});
    const std::shared_ptr<battle::system_t> running = battle::current_battle();
    ASSERT_TRUE(running);
    const struct {
        bool refresh;
        bool disabled;
        double wait_after;
    } cases[] = {{true, false, 0.0}, {false, false, 2.5}, {true, true, 2.5}};
    for (const auto& [refresh, disabled, wait_after] : cases) {
        SetAutoMode(true);
        AdvEngineState.pageWaitTime = 2.5;
        running->progress.save_disabled = disabled;
        battle::auto_save(true, refresh, false);
        EXPECT_EQ(AdvEngineState.pageWaitTime, wait_after)
            << "refresh " << refresh << ", disabled " << disabled;
        EXPECT_TRUE(AdvEngineState.autoMode);
    }
    running->progress.save_disabled = false;
    SetAutoMode(false);
}

// The floor opening starts the core's timed stepping afresh and lets go of the presentation that a
// skip waited on; a framing that a look left pending waits for the next look at the player.
TEST_F(BattleLifeCycleFunctions, TheFloorOpeningDropsThePendingNodeAndRestartsTheStepping)
{
    expect({{"_BTL_Initialize(false)", "true"}});
    const std::shared_ptr<battle::system_t> running = battle::current_battle();
    ASSERT_TRUE(running);
    running->progress.pending_camera = running->facade().callback([] {});
    running->progress.skip_handle = std::make_shared<int>(0);
    running->stepping = {.timed = true, .started = false, .pacing = 1.0f, .held_step_flags = 3};
    expect({{"_BTL_Run()", "true"}});
    EXPECT_EQ(running->progress.skip_handle, nullptr);
    EXPECT_NE(running->progress.pending_camera, nullptr);
    EXPECT_TRUE(running->stepping.started);
    EXPECT_FLOAT_EQ(running->stepping.pacing, 0.25f);
    EXPECT_EQ(running->stepping.held_step_flags, 0);

    // Without timed stepping only the held step's flags are cleared.
    running->stepping = {.timed = false, .started = false, .pacing = 1.0f, .held_step_flags = 3};
    expect({{"_BTL_Run()", "true"}});
    EXPECT_FALSE(running->stepping.started);
    EXPECT_FLOAT_EQ(running->stepping.pacing, 1.0f);
    EXPECT_EQ(running->stepping.held_step_flags, 0);
}

// The camera starts wherever the last floor, or nothing, left it; the floor opens on the player.
TEST_F(BattleLifeCycleFunctions, AFloorOpensOnThePlayer)
{
    Interface::actorinf_t look;
    look.id = info::find_unitinf(world::hero)->look();
    world.files.add_table<Interface::actorinf_t>(u"btActor", {look});
    expect({
        {"_BTL_Initialize(false), _BTL_InitFloor(FIRST, 0, 0, false)", "true 1"},
        {"_BTL_LoadStratum(false), _BTL_SetPlayer(QuietNaN, QuietNaN, -1)", "true true"},
        {"BTL_OnInitializedFloor(), BTL_Initialized(), _BTL_Run()", "nil nil true"},
    });
    const std::shared_ptr<battle::system_t> battle = battle::current_battle();
    ASSERT_TRUE(battle && battle->active_player());
    const auto actor = battle->facade().implement().find_actor(battle->active_player()->serial());
    ASSERT_TRUE(actor);
    // Away from the floor's corner, where the camera would otherwise look.
    ASSERT_GT(std::abs(actor->position().x) + std::abs(actor->position().z), 10.0f);
    const graphic::raw_camera_t& camera = battle->holder_3d().camera;
    EXPECT_FLOAT_EQ(camera.target.x, actor->position().x);
    EXPECT_FLOAT_EQ(camera.target.z, actor->position().z);
}

// The end of the set-up shows the floor as the player first sees it, and has done so by the time
// it returns: the battle need not have run a frame. It happens once; the battle's start after it
// only finds the battle initialised.
TEST_F(BattleLifeCycleFunctions, TheSetUpEndsOnceWithTheFirstSightOfTheFloorShown)
{
    expect({
        {"_BTL_Initialize(false), _BTL_InitFloor(FIRST, 0, 0, false)", "true 1"},
        {"_BTL_LoadStratum(false), _BTL_SetPlayer(QuietNaN, QuietNaN, -1)", "true true"},
        {"BTL_OnInitializedFloor()", ""},
    });
    const std::shared_ptr<battle::system_t> battle = battle::current_battle();
    ASSERT_TRUE(battle && battle->active_player() && battle->floor);
    const horizontal_t at = battle->active_player()->position();
    ASSERT_EQ(battle->floor->cell(at).sight & 1, 0);
    const std::uint64_t serial = battle::logic::use_serial;

    expect({{"BTL_Initialized()", ""}});
    EXPECT_TRUE(battle->progress.setup_ended);
    EXPECT_FALSE(battle->progress.in_setup());
    EXPECT_EQ(battle::logic::use_serial, serial + 1);
    EXPECT_NE(battle->floor->cell(at).sight & 1, 0);
    EXPECT_EQ(battle->facade().driver_a()->first_live_node(), nullptr);

    expect({{"BTL_Initialized()", ""}});
    EXPECT_EQ(battle::logic::use_serial, serial + 1);
    expect({{"_BTL_Run()", "true"}});
    EXPECT_TRUE(battle->progress.setup_ended);
}

TEST_F(BattleLifeCycleFunctions, AValetThatStayedBehindLosesItsConditionsWhenThePartyArrives)
{
    const info::conditioninf_t& condition = info::condition_rows().front();
    data::status_for_change().companions[world::slime].conditions.add(condition, 5);
    expect({
        {"_BTL_Initialize(false), _BTL_InitFloor(FIRST, 0, 0, false)", "true 1"},
        {"_BTL_LoadStratum(false)", "true"},
    });
    EXPECT_FALSE(data::status().companions.at(world::slime).conditions.empty());
    expect({{"_BTL_SetPlayer(QuietNaN, QuietNaN, -1)", "true"}});
    EXPECT_TRUE(data::status().companions.at(world::slime).conditions.empty());
}

// A thing made for a floor while a battle runs is rolled from the battle's own stream of finds.
TEST_F(BattleLifeCycleFunctions, EquipmentMadeForAFloorInABattleDrawsFromTheBattle)
{
    expect({{"_BTL_Initialize(false), _BTL_InitFloor(FIRST, 0, 0, false)", "true 1"}});
    const std::shared_ptr<battle::system_t> battle = battle::current_battle();
    xorshift64_t expected = battle->streams.item;
    data::item_t rolled(*info::find_unitinf(world::sword));
    data::roll_for_floor(rolled, *info::find_floorinf(battle::testing::floor_ids::first),
                         info::current_difficulty(), expected);
    ASSERT_NE(expected, battle->streams.item);
    expect({{"_DAT_MakeItem(0x02000001, 1, 0, 0), DAT_SetSelectEquopmentAutoLF(FIRST)",
             "true true"}});
    EXPECT_EQ(battle->streams.item, expected);
    EXPECT_EQ(rig_.eval("DAT_GetSelectItemLevel()"), std::to_string(rolled.refine));
}

// An ordinary enemy carries one thing that a script gives it; a boss takes each one given.
TEST_F(BattleLifeCycleFunctions, ABossTakesAnItemWhileItCarriesOneAlready)
{
    expect({
        {"_BTL_Initialize(false), _BTL_InitFloor(FIRST, 0, 0, false)", "true 1"},
        {"_BTL_LoadStratum(false), _BTL_SetPlayer(QuietNaN, QuietNaN, -1)", "true true"},
    });
    rig_.run("ENEMY = _BTL_AddAnyUnit(SLIME, QuietNaN, QuietNaN, -1, QuietNaN, 0, 0, 0)\n"
             "LEADER = _BTL_AddAnyUnit(SLIME, QuietNaN, QuietNaN, -1, QuietNaN, 0, 0, 0)\n"
             "BUN = 0x06000001");
    const std::shared_ptr<battle::system_t> battle = battle::current_battle();
    const battle::unit_ptr leader =
        battle->units.by_serial(static_cast<battle::serial_t>(std::stoi(rig_.eval("LEADER"))));
    ASSERT_TRUE(leader);
    leader->flags.set(battle::unit_flag::enemy, false);
    leader->flags.set(battle::unit_flag::boss, true);
    expect({
        {"_DAT_MakeItem(BUN, 1, 0, 0), _BTL_CarryEnemy(ENEMY), DAT_HasSelectItem()",
         "true true false"},
        // Already carrying one, the ordinary enemy leaves the selection where it is.
        {"_DAT_MakeItem(BUN, 2, 0, 0), _BTL_CarryEnemy(ENEMY), DAT_HasSelectItem()",
         "true false true"},
        {"_BTL_CarryEnemy(LEADER), _DAT_MakeItem(BUN, 3, 0, 0), _BTL_CarryEnemy(LEADER)",
         "true true true"},
    });
}

// A boss stands on the enemies' side as any enemy does: it is counted with them, and it holds the
// floor once the first turns have gone.
TEST_F(BattleLifeCycleFunctions, ABossIsCountedAmongTheEnemies)
{
    expect({
        {"_BTL_Initialize(false), _BTL_InitFloor(FIRST, 0, 0, false)", "true 1"},
        {"_BTL_LoadStratum(false), _BTL_SetPlayer(QuietNaN, QuietNaN, -1)", "true true"},
        {"_BTL_AddAnyUnit(SLIME, QuietNaN, QuietNaN, -1, QuietNaN, 1, 0, 0) > 0", "true"},
    });
    battle::current_battle()->turn.round = 2;
    expect({{"BTL_GetEnemyCount(), BTL_IsStayEnemy()", "1 true"}});
    rig_.run("ENEMY = _BTL_AddAnyUnit(SLIME, QuietNaN, QuietNaN, -1, QuietNaN, 0, 0, 0)");
    expect({{"BTL_GetEnemyCount()", "2"}});
}

// A selected thing laid where the floor chooses never lands at the player's feet.
TEST_F(BattleLifeCycleFunctions, ASelectedItemLaidAnywhereKeepsAStepFromThePlayer)
{
    expect({
        {"_BTL_Initialize(false), _BTL_InitFloor(FIRST, 0, 0, false)", "true 1"},
        {"_BTL_LoadStratum(false), _BTL_SetPlayer(QuietNaN, QuietNaN, -1)", "true true"},
    });
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(rig_.eval("_DAT_MakeItem(0x06000001, 1, 0, 0), "
                            "_BTL_AddSelectItem(QuietNaN, QuietNaN)"),
                  "true true");
    const std::shared_ptr<battle::system_t> battle = battle::current_battle();
    ASSERT_TRUE(battle && battle->active_player());
    const stratum::grid_rect_t near = battle->active_player()->area().grown(1);
    int laid = 0;
    for (const battle::lower_ptr& object : battle->lowers.objects()) {
        if (object->as<battle::litem_t>() == nullptr)
            continue;
        ++laid;
        EXPECT_FALSE(near.contains(object->position())) << object->position().x << ","
                                                         << object->position().z;
    }
    EXPECT_EQ(laid, 40);
}

TEST_F(BattleLifeCycleFunctions, ValetsAreTakenAlongOnlyBetweenBattles)
{
    expect({
        {"BTL_AddValet(SLIME), BTL_SetValetActive(SLIME, true)", "110 true"},
        {"_BTL_Initialize(false), BTL_SetValetActive(SLIME, false), BTL_IsValetActive(SLIME)",
         "true false true"},
        {"_BTL_Release(), BTL_SetValetActive(SLIME, false), BTL_IsValetActive(SLIME)",
         "nil true false"},
    });
}

TEST_F(BattleLifeCycleFunctions, WhatABattleLeavesLoadedIsKeptUntilTheNextHasSetUp)
{
    expect({
        {"_BTL_Initialize(false), type(btl_backuped_resource)", "true nil"},
        // A new battle ends the old one, which leaves its resources to the script state.
        {"_BTL_Initialize(false), type(btl_backuped_resource)", "true userdata"},
        {"BTL_Initialized(), type(btl_backuped_resource)", "nil nil"},
        {"_BTL_Initialize(false), type(btl_backuped_resource)", "true userdata"},
        // Released, the list goes with the next collection of the state.
        {"_BTL_Release(), type(btl_backuped_resource)", "nil nil"},
    });
}

TEST_F(BattleLifeCycleFunctions, TheFloorChosenSetsTheSpecialDungeon)
{
    // A stage of the first maze, looked up by its first floor.
    expect({
        {"_BTL_InitFloor(0x25100009, 1, 4, false)", "0"},
    });
    EXPECT_EQ(data::special_dungeon().kind, data::dungeon_kind::maze);
    EXPECT_EQ(data::special_dungeon().grade, 1);
    expect({
        {"_BTL_InitFloor(FIRST, 1, 0, false), BTL_FindEntryFloorSerial(1003)", "1 0"},
        {"BTL_FindBossFloorSerial(FIRST), _BTL_GetFloorNo(1003), _BTL_GetFloorNo(77)", "1010 3 77"},
        {"_BTL_GetFloorLevel(1003), _BTL_GetFloorLevel(77), _BTL_GetStageID(1002)", "3 0 1"},
        {"_BTL_GetTerrain(77), _BTL_GetTerrain(FIRST)", "0 1"},
    });
    EXPECT_EQ(data::special_dungeon().kind, data::dungeon_kind::ordinary);
    expect({{"_BTL_Release()", ""}});
    EXPECT_EQ(data::special_dungeon().grade, 0);
}

TEST_F(BattleLifeCycleFunctions, DropTablesByDungeonAndDifficulty)
{
    data::set_special_dungeon(data::dungeon_kind::solitude, 2, 0, false);
    expect({{"BTL_GetDropInfName()", "droppedinf_kodoku1_t+droppedinf_normal_t"}});
    data::set_special_dungeon(data::dungeon_kind::maze, 1, 0, false);
    expect({{"BTL_GetDropInfName()", "droppedinf_kaeraz1_t+droppedinf_normal_t"}});
}

TEST_F(BattleLifeCycleFunctions, LatestResults)
{
    expect({
        {"BTL_SetLatestResult(0), BTL_GetLatestResult()", "true -1"},
        {"_BTL_Initialize(false), BTL_GetLatestResult(), BTL_GetLatestValue()", "true 0 0"},
        {"BTL_SetLatestFlags(4294967295), BTL_GetLatestFlags(), BTL_IsSacrifice()",
         "true 0 true"},
        {"BTL_SetLatestResult(3), BTL_SetLatestValue(-4)", "true true"},
        {"BTL_GetLatestResult(), BTL_GetLatestValue(), BTL_GetLatestFlags()", "3 -4 4294967295"},
        {"BTL_CollectRescue(), RequestGameServer('a', 'b') == ''", "false true"},
    });
}

TEST_F(BattleLifeCycleFunctions, AWrongArgumentIsTheScriptsError)
{
    EXPECT_THAT(rig_.eval("_BTL_Initialize()"), ::testing::HasSubstr("boolean"));
    EXPECT_THAT(rig_.eval("RequestGameServer({}, 'b')"), ::testing::HasSubstr("1"));
    expect({{"_BTL_Initialize(nil), BTL_IsActive()", "true false"}});
}

} // namespace
