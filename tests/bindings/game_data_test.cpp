#include "bindings/script_interface.h"
#include "data/config/entries.h"
#include "data/info/tables.h"
#include "data/item/item_value.h"
#include "data/item/party_items.h"
#include "data/state/dungeon.h"
#include "data/state/game_data.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "data/state/status.h"
#include "data/valet/valets.h"
#include "support/data/small_world.h"
#include "support/script/script_rig.h"

#include <gmock/gmock.h>

namespace {

using namespace pellmar;
using namespace pellmar::data;
using namespace support;

/// Lua expressions, which are evaluated from left to right, and their values as `print` shows them.
struct step_t {
    const char* calls;
    const char* answers;
};

constexpr const char* prelude = R"(
    SLIME, VISITOR, MIMIC, MIMIC_FORM = 110, 120, 130, 133
    SWORD, CURSED, STAFF, COAT, RING = 0x2000001, 0x2000002, 0x2000003, 0x3000001, 0x4000001
    BUN, POTION, ORE, KEY = 0x6000001, 0x6000002, 0x7000001, 0x7000002
    KNOWN, LOCKED = 0x10, 0x20

    -- Puts a known item in the bag and selects it.
    function give(id, stack, level, flags)
        _DAT_MakeItem(id, stack or 1, level or 0, KNOWN + (flags or 0))
        return DAT_AddItem()
    end

    function stacks(select_entry)
        local counts = {}
        while select_entry(#counts + 1) do counts[#counts + 1] = DAT_GetSelectItemStack() end
        return "[" .. table.concat(counts, ",") .. "]"
    end

    DAT_UnselectItem()
)";

class GameDataFunctions : public testing::Test {
protected:
    GameDataFunctions() { run(prelude); }

    void run(std::string_view source) { EXPECT_EQ(rig_.run(source), ""); }

    void expect(std::initializer_list<step_t> steps)
    {
        for (const auto& [calls, answers] : steps)
            EXPECT_EQ(rig_.eval(calls), answers) << calls;
    }

private:
    small_world_t world_;
    script_rig_t rig_{RegisterScriptInterface};
};

TEST_F(GameDataFunctions, ValueLists)
{
    expect({
        {"DAT_SetSigned(5, 7)", ""},
        {"DAT_SetUnsigned(2, 4294967295)", ""},
        {"DAT_GetSigned(2), DAT_GetUnsigned(2), DAT_GetSigned(5), DAT_GetSigned(6)",
         "-1 4294967295 7 0"},
        {"DAT_SetSigned(5, 0)", ""},
        {"DAT_SetReal(3, 0.5), DAT_GetReal(3), DAT_GetReal(4)", "nil 0.5 0"},
        {"DAT_SetString(1, 'né'), DAT_GetString(1), DAT_GetString(0) == ''", "nil né true"},
        {"DAT_SetString(1, nil)", ""},
        {"DAT_SetSigned(-1, 1), DAT_SetReal(-1, 1), DAT_SetString(2^31, 'x'), DAT_GetSigned(-1)",
         "nil nil nil 0"},
        {"DAT_IsMazeLike(), DAT_GetMazeRank(), DAT_ToName(SLIME), DAT_ToName(1) == ''",
         "false 0 Slime true"},
    });
    EXPECT_THAT(ivalue_list(), testing::ElementsAre(0, 0, -1));
    EXPECT_EQ(fvalue_list().size(), 4u);
    EXPECT_TRUE(svalue_list().empty());

    set_special_dungeon(dungeon_kind::maze, 0, 0, false);
    expect({{"DAT_IsMazeLike(), DAT_GetMazeRank()", "true 1"}});
}

TEST_F(GameDataFunctions, MembersTakeTurnsInIdOrder)
{
    expect({
        {"BTL_NextActivePlayer(), BTL_EnterPlayer(0), BTL_EnterPlayer(5)", "0 false true"},
        {"_BTL_SetActivePlayer(0), _BTL_SetActivePlayer(5)", "false true"},
        {"BTL_NextActivePlayer(), BTL_PrevActivePlayer()", "0 0"},
        {"BTL_EnterPlayer(9), BTL_EnterPlayer(3)", "true true"},
        {"BTL_NextActivePlayer(), BTL_NextActivePlayer(), BTL_PrevActivePlayer()", "9 3 9"},
        {"_BTL_SetActivePlayer(4), BTL_NextActivePlayer(), BTL_GetActivePlayer()", "true 3 3"},
        {"_BTL_SetActivePlayer(4), BTL_PrevActivePlayer()", "true 9"},
        {"BTL_LeavePlayer(0), BTL_LeavePlayer(9), BTL_IsExistPlayer(9), BTL_IsExistPlayer(3)",
         "false true false true"},
        {"_BTL_SetBogy(1), BTL_TestLatestValetLevel(1), BTL_IsDemoMode(), BTL_Is3D()",
         "false false false false"},
        {"_BTL_TestPoint(1, 2, 3, 4), BTL_OnInitializedFloor()", "nil"},
    });
}

TEST_F(GameDataFunctions, ThePlayersLevel)
{
    expect({
        {"BTL_SetPlayerLevel(3), BTL_GetPlayerExp()", "2 30"},
        {"BTL_SetPlayerLevel(2), BTL_GetPlayerExp(), BTL_SetPlayerLevel(2)", "-1 29 0"},
        {"BTL_SetPlayerExp(59), BTL_GetPlayerLevel(), BTL_GetPlayerBestLevel()", "1 3 3"},
        {"BTL_SetPlayerLevel(500), BTL_GetPlayerLevel()", "2 5"},
        {"BTL_SetPlayerExp(-5), BTL_GetPlayerLevel(), BTL_GetPlayerExp()", "-1 1 0"},
        {"BTL_SetPlayerExp(45), _BTL_ResetStatus(true), BTL_GetPlayerLevel()", "1 true 1"},
        {"_BTL_ResetStatus(false), BTL_GetPlayerLevel(), BTL_GetPlayerExp()", "true 3 45"},
        {"BTL_SetPlayerLevel(0), BTL_GetPlayerExp(), BTL_GetPlayerBestLevel()", "-1 0 5"},
        // Experience beyond the last level's band is kept whole: the level stops at the cap.
        {"BTL_SetPlayerExp(200), BTL_GetPlayerLevel(), BTL_GetPlayerExp()", "1 5 200"},
    });
}

TEST_F(GameDataFunctions, ThePartysStatus)
{
    add_valet(world::slime);
    set_ivalue(ivalue::active_player, world::hero);
    set_ivalue(ivalue::mp_max, 8);
    expect({{"BTL_OnChangeMP(3), BTL_IsPlayerAlive(), BTL_IsBossAlive()", "nil false false"}});

    run("_BTL_TestStatus(2, 0.5, 20, 4, 0, 0, 70, 3, 0.25) BTL_OnChangeMP(3)");
    EXPECT_EQ(std::tuple(status().hp, status().mp, status().tp, status().dp),
              std::tuple(15, 11, 70, 4));
    EXPECT_EQ(valet_life_state(world::slime), 10);
    run("_BTL_TestStatus2(3, 0.5, 1, 2, 3, 0, 0, 0, 0)");
    EXPECT_EQ(std::tuple(status().hp, status().mp, status().tp, status().dp),
              std::tuple(20.5, 1, 3, 2));

    store_companion_hp(world::slime, 0.5);
    latest_result_for_change() = {.kind = battle_result::lose, .boss_alive = true};
    expect({
        {"BTL_IsPlayerAlive(), BTL_IsBossAlive(), _BTL_IsValetAlive(SLIME)", "true true false"},
        {"_BTL_ResetStatus(false), _BTL_IsValetAlive(SLIME), _BTL_IsValetAlive(0)",
         "true true false"},
        {"BTL_ResetGameData(), DAT_GetSigned(8) ~= DAT_GetSigned(11)", "true true"},
    });
}

TEST_F(GameDataFunctions, Shortcuts)
{
    expect({
        {"_BTL_SetShortcut(0, 3, 0x10000001, 7), _BTL_SetShortcut(20, 0, BUN, 7)", "true true"},
        {"_BTL_SetShortcut(10, 3, 0, 7), _BTL_SetShortcut(10, 9, SLIME, 7)", "true true"},
        {"_BTL_SetShortcut(30, 3, 0, 0), _BTL_SetShortcut(10, 10, 1, 0)", "false false"},
        {"_BTL_SetShortcut(20, -1, 1, 0)", "false"},
        {"_BTL_SetShortcut(10, 1, 0x1000000, 0), _BTL_SetShortcut(10, 1, BUN + 9, 0)",
         "false false"},
    });
    shortcut_table_t expected{};
    expected[9] = {world::slime, 0};
    expected[10] = {world::bun, 0};
    expected[13] = {world::bite, 7};
    EXPECT_EQ(shortcut_table(), expected);
}

TEST_F(GameDataFunctions, ValetsAndTheirLevels)
{
    add_valet(world::slime);
    add_valet(world::visitor);
    expect({
        {"BTL_GetValetCount(), BTL_IsValetExist(SLIME), BTL_IsValetExist(7)", "2 true false"},
        {"BTL_GetValetMinLevel(SLIME), BTL_GetValetMinLevel(10), _BTL_GetValetMaxLevel(0)",
         "3 0 5"},
        {"BTL_SetValetActive(7, true), BTL_IsValetActive(7)", "false false"},
        {"BTL_SetValetActive(SLIME, true), BTL_IsValetActive(SLIME)", "true true"},
        {"BTL_ResetActiveValets(), BTL_IsValetActive(SLIME)", "nil false"},
        {"BTL_SetValetLevel(SLIME, 2), BTL_GetTenderExp(SLIME), BTL_GetTenderExp(7)", "2 20 10"},
        {"BTL_SetValetExp(SLIME, 35), BTL_GetValetLevel(SLIME), BTL_GetRemainExp(SLIME)", "2 3 25"},
        {"BTL_AddValetExp(SLIME, -100), BTL_GetValetExp(SLIME), BTL_CheckYouriki()", "-1 0 false"},
        {"_BTL_ResetStatus(false), BTL_GetValetExp(SLIME), BTL_IsValetExist(VISITOR)",
         "true 35 false"},
        {"BTL_SetValetExp(SLIME, 200), BTL_GetValetLevel(SLIME), BTL_GetValetExp(SLIME)",
         "2 5 200"},
        {"BTL_AddValetExp(SLIME, 2^31 - 1), BTL_GetRemainExp(SLIME), BTL_CheckYouriki()",
         "0 0 true"},
        {"BTL_SetValetLevel(7, 2), BTL_EraseValet(0), BTL_EraseValet(7)", "0 false true"},
        {"BTL_SetValetActive(SLIME, true), BTL_EraseValet(SLIME), BTL_IsValetActive(SLIME)",
         "true true false"},
    });
}

TEST_F(GameDataFunctions, TrainingShowsAfterTheNextReset)
{
    add_valet(world::slime);
    expect({
        {"BTL_SetValetExp(SLIME, 4), DAT_SetSigned(3, 999), BTL_BuildUpValet(SLIME, 2)", "0 nil 0"},
        {"DAT_SetSigned(3, 5000), BTL_BuildUpValet(SLIME, 4), BTL_BuildUpValet(SLIME, 0)",
         "nil 0 0"},
        {"BTL_BuildUpValet(SLIME, 2), DAT_GetSigned(3)", "2 4000"},
        {"BTL_GetValetLevel(SLIME), BTL_GetValetExp(SLIME)", "1 4"},
        {"_BTL_ResetStatus(false), BTL_GetValetLevel(SLIME), BTL_GetValetExp(SLIME)", "true 3 34"},
    });
    set_config(config::entry::valet_max_level_override, 4);
    expect({{"BTL_BuildUpValet(SLIME, 1), _BTL_ResetStatus(false), BTL_GetValetExp(SLIME)",
             "2 true 60"}});
}

TEST_F(GameDataFunctions, SpoofersAreBroughtIntoStep)
{
    add_valet(world::mimic);
    add_valet(world::mimic_form);
    run(R"(BTL_SetValetExp(MIMIC, 35) BTL_SetValetYoukon(MIMIC, 1, 4) BTL_SetValetYoukon(MIMIC_FORM, 2, 6)
           BTL_SetValetYourikiRank(MIMIC_FORM, 1) BTL_NormalizeSpoofer())");
    expect({
        {"BTL_GetValetLevel(MIMIC_FORM), BTL_GetValetYourikiRank(MIMIC)", "3 1"},
        {"_BTL_GetValetYoukon(MIMIC, 4), _BTL_GetValetYoukon(MIMIC_FORM, 4)", "10 10"},
    });
}

TEST_F(GameDataFunctions, Youkon)
{
    add_valet(world::slime).valet->youkon = {0, 10, 20, 5};
    expect({
        {"BTL_SetYoukon(990), BTL_AddYoukon(20), BTL_GetYoukon(), BTL_GetYoukonLimit()",
         "990 9 999 999"},
        {"BTL_SetYoukon(-5), BTL_AddYoukon(0), DAT_GetSigned(4)", "-999 0 0"},
        {"_BTL_GetValetYoukonLimit(SLIME, 0), _BTL_GetValetYoukonLimit(SLIME, 1)", "15 25"},
        {"_BTL_GetValetYoukonLimit(SLIME, 4), _BTL_GetValetYoukonLimit(7, 4)", "50 0"},
        {"BTL_ComputeSetYoukonCost(SLIME, 2, 100), BTL_ComputeSetYoukonCost(SLIME, 2, 1)", "45 0"},
        {"BTL_ComputeAddYoukonCost(SLIME, 2, 2), BTL_ComputeAddYoukonCost(SLIME, 2, 0)", "6 0"},
        {"BTL_ComputeSetYoukonCost(SLIME, 4, 99), BTL_ComputeAddYoukonCost(SLIME, -1, 1)", "0 0"},
        {"BTL_SetValetYoukon(SLIME, 4, 1), BTL_AddValetYoukon(SLIME, -1, 1)", "0 0"},
        {"_BTL_GetValetYoukon(SLIME, 5), _BTL_GetValetYoukonLimit(SLIME, -1)", "0 0"},
        {"BTL_SetValetYoukon(SLIME, 1, 40), _BTL_GetValetYoukon(SLIME, 4)", "15 50"},
        {"BTL_AddValetYoukon(SLIME, 3, -9), BTL_SetValetYoukon(7, 1, 1)", "-5 0"},
    });
}

TEST_F(GameDataFunctions, Youriki)
{
    expect({
        {"BTL_GetValetYourikiLimit(), BTL_SetValetYouriki(SLIME, 99), BTL_SetValetYouriki(0, 1)",
         "15 15 0"},
        {"BTL_AddValetYouriki(SLIME, -3), BTL_GetValetYouriki(SLIME), BTL_SetValetYouriki(SLIME, "
         "0)",
         "-3 12 -12"},
        {"_BTL_IsActiveYouriki(0), _BTL_IsActiveYouriki(SLIME)", "true true"},
        {"_BTL_IsActiveYouriki(VISITOR), _BTL_IsActiveYouriki(7)", "false false"},
        {"BTL_GetValetYourikiRankLimit(SLIME), BTL_GetValetYourikiRankLimit(VISITOR)", "2 0"},
        {"BTL_AddValetYourikiRank(SLIME, 5), BTL_SetValetYourikiRank(SLIME, 1)", "2 -1"},
        {"BTL_GetValetYourikiRankSkill(SLIME, 1) == 0x11000001", "true"},
        {"BTL_GetValetYourikiRankSkill(SLIME, 2), BTL_GetValetYourikiRankSkill(SLIME, 0x7FFF)",
         "0 0"},
        {"BTL_ActivateYouriki(), BTL_InactivateYouriki()", "nil"},
    });
}

TEST_F(GameDataFunctions, SelectingAndFinding)
{
    expect({
        {"give(SWORD), give(BUN, 4), give(POTION)", "true true true"},
        {"DAT_SelectItem(-1), DAT_GetSelectItemIndex(), DAT_GetSelectItemID() == POTION",
         "true 3 true"},
        {"DAT_SelectItem(0), DAT_HasSelectItem(), DAT_SelectItem(4), DAT_SelectItem(-4)",
         "false false false false"},
        {"DAT_GetSelectItemType(), DAT_GetSelectItemStack(), _DAT_GetSelectItemLongName() == ''",
         "0 0 true"},
        {"_DAT_MakeItem(BUN, 9, 0, 0), DAT_GetSelectItemGroup(), DAT_GetSelectItemIndex()",
         "true -1 0"},
        {"DAT_FindItem(), DAT_GetSelectItemGroup(), DAT_GetSelectItemStack()", "true 1 4"},
        {"DAT_FindStorage(), DAT_HasSelectItem()", "false false"},
        {"_DAT_MakeItem(POTION, 1, 0, 0), DAT_FindItem()", "true false"},
        {"_DAT_MakeItem(SWORD, 1, 1, KNOWN), DAT_FindItem()", "true false"},
        {"DAT_SelectItem(1), _DAT_MakeItem(1, 1, 0, 0), DAT_GetSelectItemGroup()", "true false 0"},
    });
}

TEST_F(GameDataFunctions, StorageAndDeliveryAreSelectedAndSearchedAlike)
{
    run(R"(_DAT_MakeItem(BUN, 4, 0, KNOWN) DAT_AddStorage()
           _DAT_MakeItem(POTION, 1, 0, KNOWN) DAT_AddDelivery()
           _DAT_MakeItem(BUN, 2, 0, KNOWN) DAT_AddDelivery())");
    expect({
        {"DAT_SelectDelivery(-1), DAT_GetSelectItemGroup(), DAT_GetSelectItemIndex()", "true 3 2"},
        {"DAT_GetSelectItemStack(), DAT_SelectDelivery(3), DAT_HasSelectItem()", "2 false false"},
        {"DAT_SelectStorage(1), DAT_GetSelectItemGroup(), DAT_GetSelectItemStack()", "true 2 4"},
        {"_DAT_MakeItem(BUN, 9, 0, KNOWN), DAT_FindStorage(), DAT_GetSelectItemStack()",
         "true true 4"},
        {"_DAT_MakeItem(BUN, 9, 0, KNOWN), DAT_FindDelivery(), DAT_GetSelectItemIndex()",
         "true true 2"},
        {"DAT_FindItem(), DAT_HasSelectItem(), DAT_FindDelivery()", "false false false"},
        {"_DAT_MakeItem(SWORD, 1, 0, KNOWN), DAT_FindDelivery(), DAT_GetSelectItemGroup()",
         "true false 0"},
    });
}

TEST_F(GameDataFunctions, ReadingAndWritingTheSelectedItem)
{
    expect({
        {"_DAT_GetSelectItemStackLimit(QuietNaN), DAT_SetSelectItemFlags(0)", "0 false"},
        {"_DAT_GetSelectItemStackInit(BUN), _DAT_GetSelectItemStackInit(SWORD)", "3 1"},
        {"_DAT_GetSelectItemAppendsLimit(SWORD), _DAT_GetSelectItemAppendsLimit(BUN)", "2 0"},
        {"_DAT_GetSelectItemStaticFlags(CURSED) == 0x2021, _DAT_GetSelectItemStaticFlags(BUN)",
         "true 16"},

        {"_DAT_MakeItem(BUN, 500, 3, 0x21), DAT_GetSelectItemFlags(), DAT_GetSelectItemLevel()",
         "true 0 0"},
        {"DAT_GetSelectItemStack(), DAT_SetSelectItemStack(150), DAT_GetSelectItemStack()",
         "500 true 99"},
        {"DAT_SetSelectItemRot(-1), DAT_SetSelectItemRot(1.5), DAT_GetSelectItemRot()",
         "false true 1.5"},
        {"DAT_SetSelectItemStack(0), DAT_SetSelectItemLevel(1), DAT_SetSelectEquopmentAutoLF(1001)",
         "false false false"},
        {"_DAT_GetSelectItemStackLimit(QuietNaN), DAT_GetSelectItemType()", "99 10"},

        {"_DAT_MakeItem(SWORD, 5, 2, 0x30618), DAT_GetSelectItemFlags() == 0x30611", "true true"},
        {"DAT_GetSelectItemAppends(), DAT_GetSelectItemStack(), DAT_SetSelectItemStack(2)",
         "2 1 false"},
        {"DAT_SetSelectItemFlags(0x500), DAT_SetSelectItemLevel(-1)", "true true"},
        {"_DAT_GetSelectItemShortName(), _DAT_GetSelectItemLongName()",
         "{01}Sword-1 KN {01}Sword-1 (Keen, Nettle)"},
        {"DAT_SetSelectEquopmentAutoLF(5), DAT_GetSelectItemLevel()", "false -1"},
        {"DAT_SetSelectEquopmentAutoLF(1001), DAT_GetSelectItemLevel() >= 0", "true true"},
    });
}

TEST_F(GameDataFunctions, AddingTestsButNeverRefuses)
{
    expect({
        {"DAT_CanAddItem(), DAT_AddItem(), DAT_SetItemLimit(1), DAT_GetItemLimit()",
         "2 false nil 1"},
        {"_DAT_MakeItem(SLIME, 1, 0, 0), DAT_CanAddDelivery()", "true 1"},
        {"_DAT_MakeItem(BUN, 0, 0, 0), DAT_CanAddItem()", "true 1"},
        {"give(BUN, 97), DAT_CanAddItem(), DAT_CanAddStorage(), DAT_CanAddDelivery()",
         "true 6 5 0"},
        {"_DAT_MakeItem(BUN, 5, 0, 0), DAT_CanAddItem(), DAT_AddStorage()", "true 5 true"},
        {"DAT_CanAddItem(), DAT_AddItem(), DAT_GetSelectItemGroup(), DAT_GetSelectItemStack()",
         "0 true 1 98"},
        {"give(BUN, 3), stacks(DAT_SelectItem), stacks(DAT_SelectStorage)", "true [99,2] [4]"},
        {"_DAT_MakeItem(POTION, 1, 0, 0), DAT_AddDelivery(), DAT_AddDelivery(), "
         "DAT_GetSelectItemIndex()",
         "true true true 1"},
        {"_DAT_MakeItem(POTION, 1, 0, 0), DAT_AddDelivery(), DAT_GetDeliveryCount()",
         "true true 2"},
        {"DAT_HasItem(BUN), DAT_HasStorage(POTION), DAT_HasDelivery(POTION), DAT_HasItem(0)",
         "true false true false"},
    });
}

TEST_F(GameDataFunctions, Erasing)
{
    expect({
        {"DAT_CanEraseItem(), _DAT_MakeItem(BUN, 1, 0, 0), DAT_CanEraseItem(), DAT_EraseItem()",
         "2 true 3 false"},
        {"give(BUN, 3), DAT_EraseItem(), DAT_EraseItem(), DAT_EraseItem(), DAT_HasSelectItem()",
         "true true true false false"},
        {"give(BUN, 5), DAT_EraseItem2(BUN, 1), DAT_EraseItem2(BUN, 0), stacks(DAT_SelectItem)",
         "true false false [4]"},
        {"DAT_EraseItem2(BUN, 4), _DAT_GetItemCount(3)", "true 0"},
        {"give(SWORD), give(SWORD, 1, 2), DAT_Equip(10), DAT_EraseItem2(SWORD, 1)",
         "true true true true"},
        {"DAT_SelectItem(1), DAT_GetSelectItemLevel()", "true 2"},
        {"give(KEY, 9), give(BUN), give(ORE), DAT_EraseItemDungeon(), DAT_HasItem(KEY)",
         "true true true nil false"},
        {"DAT_LostItem(false), DAT_HasItem(BUN), DAT_HasItem(SWORD), DAT_HasItem(ORE)",
         "nil false true true"},
    });
    latest_result_for_change().flags = latest_result_t::sacrifice_flag;
    expect({{"DAT_LostItem(true), DAT_HasItem(SWORD)", "nil true"}});
    latest_result_for_change().flags = 0;
    expect({{"DAT_LostItem(true), DAT_HasItem(SWORD)", "nil false"}});
}

TEST_F(GameDataFunctions, Equipment)
{
    expect({
        {"DAT_CanEquip(10), _DAT_MakeItem(SWORD, 1, 0, 0), DAT_CanEquip(10), DAT_CanUnequip()",
         "2 true 3 3"},
        {"DAT_AddStorage(), DAT_CanEquip(10), DAT_Equip(10), DAT_Unequip()", "true 3 false true"},
        {"give(BUN), DAT_CanEquip(10), DAT_CanUnequip()", "true 1 7"},
        {"give(SWORD, 1, 3, LOCKED), DAT_CanEquip(0), DAT_CanEquip(7), DAT_CanEquip(20)",
         "true 8 8 7"},
        {"DAT_Equip(10), DAT_GetSelectItemOwner(), DAT_CanUnequip()", "true 10 0"},
        {"_DAT_GetEquipName(10, 7, true, true), _DAT_GetEquipName(10, 7, false, false)",
         "{01}Sword+3 {01}Sword"},
        {"_DAT_GetEquipName(10, 8, true, true), _DAT_GetItemCount(2), _DAT_GetItemCount(0)",
         "nil 1 0"},
        {"DAT_SetSelectItemFlags(LOCKED), _DAT_GetItemCount(2)", "true 2"},
        {"DAT_CanUnequip(), DAT_CanEraseItem(), DAT_CanAddDelivery(), DAT_CanEquip(10)", "9 9 9 9"},
        {"give(CURSED), DAT_CanEquip(10)", "true 9"},
        {"BTL_EnterPlayer(10), BTL_ResetItem(), DAT_CanEquip(10), DAT_Equip(10)",
         "true true 0 true"},
        {"DAT_SelectItem(2), DAT_GetSelectItemOwner()", "true 0"},
        {"BTL_LeavePlayer(10), BTL_ResetItem(), DAT_SelectItem(3), DAT_GetSelectItemOwner()",
         "true true true 0"},
    });
}

TEST_F(GameDataFunctions, StoringEverythingKeepsWhatIsWorn)
{
    run(R"(DAT_SetItemLimit(9) DAT_SetStorageLimit(1)
           give(SWORD) give(ORE, 3) give(SWORD, 1, 2) DAT_Equip(10) give(BUN, 2))");
    expect({
        {"DAT_AllStorage(0), DAT_CanAllStorage(1), DAT_CanAllStorage(2), _DAT_GetItemCount(1)",
         "true 0 5 1"},
        {"DAT_AllStorage(1), stacks(DAT_SelectItem), stacks(DAT_SelectStorage)",
         "true [1,1,2] [3]"},
        {"DAT_SelectItem(2), DAT_GetSelectItemOwner(), DAT_GetSelectItemLevel()", "true 10 2"},
        {"DAT_AllStorage(2), _DAT_GetItemCount(3), DAT_GetStorageCount()", "true 1 3"},
    });

    // The second entry is still selected, but the bag no longer has one.
    expect({
        {"DAT_HasSelectItem(), DAT_GetSelectItemID(), DAT_GetSelectItemGroup()", "false 0 0"},
        {"DAT_SetSelectItemLevel(1), DAT_Equip(10), DAT_Unequip()", "false false false"},
        {"DAT_CanEquip(10), DAT_CanUnequip(), DAT_CanEraseItem(), DAT_CanAddStorage()", "4 4 4 4"},
        {"DAT_AddStorage(), DAT_CanEraseItem()", "false 2"},
        {"DAT_SelectItem(1), DAT_GetSelectItemOwner()", "true 10"},
        {"give(POTION, -1), DAT_CanAllStorage(3), DAT_AllStorage(3)", "true -1 false"},
    });
}

TEST_F(GameDataFunctions, ANewGameAsksTheScriptsForItsLimits)
{
    expect({{"DAT_GetItemLimit(), DAT_GetStorageLimit(), DAT_GetSigned(14)", "3 0 0"}});
    run(R"(function ItemMaxInit() return 20 end
           function SpiritInit() return 6 end
           function DAT_GetStorageSettings(step)
               if step == 0 then return 30 elseif step <= 2 then return 10 * step, 500 * step end
           end)");
    reset_game_data();
    expect({{"DAT_GetItemLimit(), DAT_GetStorageLimit(), DAT_GetSigned(14)", "20 30 6"}});

    const info::unitinf_t& shelf = *info::find_unitinf(world::shelf);
    for (const auto& [price, limit] : {std::pair(500, 40), {1000, 60}}) {
        EXPECT_EQ(item_price(item_t(shelf)), price);
        set_ivalue(ivalue::unlocks, get_ivalue(ivalue::unlocks) | unlock_mask(shelf));
        recompute_storage_capacity();
        EXPECT_EQ(item_list(item_store::storage).limit, limit);
    }
    EXPECT_EQ(next_expansion_index(), -1);
}

} // namespace
