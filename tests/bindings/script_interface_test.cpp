// Every function that scripts may call is there, and nothing else is.

#include "bindings/script_interface.h"
#include "support/script/script_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

namespace {

/// The names of the script interface, whatever family file binds them.
const char* const script_functions[] = {
    "_abort_save_point", "ActiveMouse", "_AddMemoryVerName", "_AddTitleItem", "_apply_animepage",
    "_ApplyImportData", "BackTitlePage", "_backvoice", "BeginAddTitleItem", "_BeginStaffroll",
    "_block_thumbnail", "_branch", "BTL_ActivateYouriki", "_BTL_AddAnyUnit", "BTL_AddedSummons",
    "_BTL_AddInitialEnemy", "BTL_AddInitialItem", "_BTL_AddInitialRescueEnemy",
    "BTL_AddInitialStop", "BTL_AddInitialStopSp", "_BTL_AddInitialTrap", "_BTL_AddRescuedItem",
    "_BTL_AddRewardItem", "_BTL_AddSelectItem", "BTL_AddValet", "BTL_AddValetExp",
    "BTL_AddValetYoukon", "BTL_AddValetYouriki", "BTL_AddValetYourikiRank", "BTL_AddYoukon",
    "BTL_ApplyImported", "BTL_AutoChHit", "_BTL_AutoItem", "BTL_AutoKbHit", "_BTL_AutoPreload",
    "_BTL_AutoSkill", "BTL_AutoTurn", "_BTL_AutoWait", "_BTL_AutoWalk", "_BTL_BossGrabCanceller",
    "BTL_BuildUpValet", "BTL_CanRescue", "_BTL_CarryEnemy", "_BTL_CarryReminiscence",
    "BTL_CheckYouriki", "_BTL_ClearReminiscence", "BTL_CollectRescue", "BTL_ComputeAddYoukonCost",
    "BTL_ComputeSetYoukonCost", "BTL_DisableSave", "_BTL_DropReminiscence", "BTL_EnterPlayer",
    "BTL_EraseValet", "BTL_FindBossFloorSerial", "BTL_FindEntryFloorSerial",
    "BTL_FinishAsSoonAsPossible", "BTL_GetActivePlayer", "BTL_GetBuildUpCost",
    "BTL_GetCannotImportItems", "BTL_GetCurseRate", "BTL_GetDeadTime", "BTL_GetDebugCameraAtX",
    "BTL_GetDebugCameraAtY", "BTL_GetDebugCameraAtZ", "BTL_GetDropInfName",
    "_BTL_GetDungeonReminiscences", "BTL_GetEnemyCount", "_BTL_GetFloorLevel", "_BTL_GetFloorName",
    "_BTL_GetFloorNameEx", "_BTL_GetFloorNo", "_BTL_GetInputKeyText", "BTL_GetLatestFlags",
    "BTL_GetLatestResult", "BTL_GetLatestValue", "BTL_GetMutantLevel", "BTL_GetMutantRate",
    "_Btl_GetOppositeDir", "BTL_GetPlayerBestLevel", "BTL_GetPlayerDir", "BTL_GetPlayerExp",
    "BTL_GetPlayerLevel", "BTL_GetPlayerX", "BTL_GetPlayerZ", "BTL_GetRemainExp",
    "BTL_GetReminiscence", "_BTL_GetReminiscenceNumbers", "BTL_GetRescueID", "BTL_GetRoomSizeX",
    "BTL_GetRoomSizeZ", "_BTL_GetStageID", "BTL_GetTenderExp", "_BTL_GetTerrain",
    "BTL_GetValetCount", "BTL_GetValetExp", "BTL_GetValetLevel", "_BTL_GetValetMaxLevel",
    "BTL_GetValetMinLevel", "BTL_GetValets", "_BTL_GetValetYoukon", "_BTL_GetValetYoukonLimit",
    "BTL_GetValetYouriki", "BTL_GetValetYourikiLimit", "BTL_GetValetYourikiRank",
    "BTL_GetValetYourikiRankLimit", "BTL_GetValetYourikiRankSkill", "BTL_GetYoukon",
    "BTL_GetYoukonLimit", "BTL_GetZakoLevel", "BTL_HasRestore", "BTL_InactivateYouriki",
    "_BTL_InitFloor", "_BTL_Initialize", "BTL_Initialized", "BTL_Is3D", "BTL_IsAccelHungry",
    "BTL_IsActive", "_BTL_IsActiveYouriki", "BTL_IsBossAlive", "BTL_IsDemoMode",
    "BTL_IsExistPlayer", "BTL_IsFinishAsSoonAsPossible", "BTL_IsOperationGuide",
    "BTL_IsPlayerAlive", "BTL_IsRainFloor", "BTL_IsSacrifice", "BTL_IsSnowFloor", "BTL_IsStayEnemy",
    "BTL_IsStopTheWorld", "BTL_IsSucceedRescue", "BTL_IsValetActive", "_BTL_IsValetAlive",
    "BTL_IsValetExist", "BTL_IsVisible", "BTL_LeavePlayer", "_BTL_LoadRawStratum",
    "_BTL_LoadStratum", "_BTL_LookBoss", "_BTL_LookPlayer", "BTL_NextActivePlayer",
    "_BTL_NextFloor", "BTL_NormalizeSpoofer", "BTL_OnChangeMP", "BTL_OnInitializedFloor",
    "_BTL_PopupKotodama", "_BTL_PopupYoukon", "BTL_PreLoad", "BTL_PrevActivePlayer", "_BTL_Release",
    "BTL_RequestRescue", "BTL_RescueIDtoEnemyRace", "BTL_ReserveMutant", "_BTL_ReserveWinEvent",
    "BTL_ReserveZako", "BTL_ResetActiveValets", "BTL_ResetCannotImportItems",
    "BTL_ResetDisableZako", "BTL_ResetGameData", "BTL_ResetItem", "_BTL_ResetStatus",
    "BTL_RestoreData", "_BTL_Run", "BTL_SalvageImported", "_BTL_SetActive", "_BTL_SetActivePlayer",
    "_BTL_SetBogy", "BTL_SetCurseRate", "BTL_SetDebugCameraAt", "BTL_SetLatestFlags",
    "BTL_SetLatestResult", "BTL_SetLatestValue", "BTL_SetMutantLevel", "BTL_SetMutantRate",
    "_BTL_SetOperationGuide", "_BTL_SetPlayer", "BTL_SetPlayerExp", "BTL_SetPlayerLevel",
    "_BTL_SetShortcut", "BTL_SetValetActive", "BTL_SetValetExp", "BTL_SetValetLevel",
    "BTL_SetValetYoukon", "BTL_SetValetYouriki", "BTL_SetValetYourikiRank", "BTL_SetVisible",
    "BTL_SetYoukon", "_BTL_StoreMusicNo", "BTL_SucceedRescue", "BTL_TestLatestValetLevel",
    "_BTL_TestPoint", "_BTL_TestStatus", "_BTL_TestStatus2", "BTL_TryAddValetYourikiRank",
    "BTL_TrySetValetYourikiRank", "_BTL_ZakoKotodamaCanceller", "_BTL_ZakoYoukonCanceller",
    "_BTL_ZakoYourikiCanceller", "_CallVisual", "_capture", "CaptureTitle", "CaptureVisual",
    "_ChangeScreen", "CheckFlag", "CheckFullCompFlag", "CheckUpdate", "_clear", "_clearlink",
    "_clearlot", "_clearmenu", "_ClientHeight", "_ClientHeightBase", "_ClientWidth",
    "_ClientWidthBase", "_curtain", "DAT_AddDelivery", "DAT_AddItem", "DAT_AddStorage",
    "DAT_AllStorage", "_DAT_Camp", "DAT_CanAddDelivery", "DAT_CanAddItem", "DAT_CanAddStorage",
    "DAT_CanAllStorage", "DAT_CanEquip", "DAT_CanEraseItem", "DAT_CanUnequip", "DAT_Equip",
    "DAT_EraseItem", "DAT_EraseItem2", "DAT_EraseItemDungeon", "DAT_FindDelivery", "DAT_FindItem",
    "DAT_FindStorage", "DAT_GetDeliveryCount", "_DAT_GetEquipName", "_DAT_GetItemCount",
    "DAT_GetItemLimit", "DAT_GetMazeRank", "DAT_GetReal", "DAT_GetSelectItemAppends",
    "_DAT_GetSelectItemAppendsLimit", "DAT_GetSelectItemFlags", "DAT_GetSelectItemGroup",
    "DAT_GetSelectItemID", "DAT_GetSelectItemIndex", "DAT_GetSelectItemLevel",
    "_DAT_GetSelectItemLongName", "DAT_GetSelectItemOwner", "DAT_GetSelectItemRot",
    "_DAT_GetSelectItemShortName", "DAT_GetSelectItemStack", "_DAT_GetSelectItemStackInit",
    "_DAT_GetSelectItemStackLimit", "_DAT_GetSelectItemStaticFlags", "DAT_GetSelectItemType",
    "DAT_GetSigned", "DAT_GetStorageCount", "DAT_GetStorageLimit", "DAT_GetString",
    "DAT_GetUnsigned", "DAT_HasDelivery", "DAT_HasItem", "DAT_HasSelectItem", "DAT_HasStorage",
    "DAT_IsMazeLike", "DAT_LostItem", "_DAT_MakeItem", "DAT_SelectDelivery", "DAT_SelectItem",
    "DAT_SelectStorage", "DAT_SetItemLimit", "DAT_SetReal", "DAT_SetSelectEquopmentAutoLF",
    "DAT_SetSelectItemFlags", "DAT_SetSelectItemLevel", "DAT_SetSelectItemRot",
    "DAT_SetSelectItemStack", "DAT_SetSigned", "DAT_SetStorageLimit", "DAT_SetString",
    "DAT_SetUnsigned", "DAT_ToName", "DAT_Unequip", "DAT_UnselectItem", "_DispDebugMsg", "_effect",
    "_EFFTEST_AddObject", "EFFTEST_Begin", "EFFTEST_Capture", "EFFTEST_Create", "EFFTEST_Release",
    "EFFTEST_SetEnable", "_EncodeBase64", "EndAddTitleItem", "EraseVar", "_ExecTitle", "ExitTitle",
    "_ExportMenu", "_face", "_fadesound", "_fadevoice", "_find_dir", "_find_file", "_font",
    "_frame", "_frandom", "_FromStartScript", "get_btlskipmode_id", "get_btlskipmode_text",
    "_GetCancelLabel", "_GetDorvanel", "_GetFenwhisle", "GetGlobalVar", "_GetLanguage", "_getlot",
    "_GetMarovest", "_GetMsgLength", "_GetQuessima", "_getregistry", "GetSave99Flag",
    "_GetSystemFlag", "_GetTextColumn", "_GetTextFontSize", "_GetTextFontSizeBase",
    "_GetTextHeight", "_GetTextHeightBase", "GetTimer", "GetTitleMode", "GetTitlePage",
    "_GetUserIconInfo", "_GetUserIconPath", "GetVar", "_GetVarB1st", "_GetVarB2nd", "GetVarF",
    "_GetVersion", "_getvoicetime", "_getvoicevolume", "_GetVorth", "_GetWendrel", "HasGlobalVar",
    "_haslink", "HasVar", "_ImportMenu", "_include", "InitGlobalVar", "InitMouse", "InitTitle",
    "_InitVar", "InterruptSkip", "_is_exist", "_is_exist_label", "_is_onceplayvoice",
    "_IsAvailableExport", "_IsAvailableImport", "_IsCancelInput", "IsCapture", "IsDebug",
    "_IsEffectSkip", "IsEntryRanking", "_IsFullScreen", "_IsHSceneSkip", "IsLeague", "IsSkipBattle",
    "IsSkipTrain", "_IsSteam", "IsStreaming", "_l2d_express", "_l2d_eyes", "_l2d_free",
    "_l2d_layer", "_l2d_lipsync", "_l2d_motion", "_l2d_motion_memo", "_l2d_speed", "_l2d_stand",
    "_l2d_touch", "_layer", "_LoadGameData", "_LoadGameFile", "_LoadMenu", "LoadTitleBalloonData",
    "LoadTitleFlagData", "LoadTitleNameData", "LoadTitlePageData", "LoadTitleScranbleData",
    "_LoadUserIcon", "_MeCall", "_MeMenu", "_Message", "_name", "_newmenu", "NextTitlePage",
    "_OpenConfig", "_page", "_param", "_patch", "_playanime", "_playmovie", "_playmusic",
    "_playsound", "_playvoice", "_preload_animepage", "_priority", "_QueryName", "_QuitGame",
    "_random", "_RecordLog", "_RedefinitionMemoryVar", "_ReleaseUserIcon", "_rename",
    "_request_snapshot_for_save", "RequestGameServer", "_RequestGameServer", "_ResetImportData",
    "_ResetSystemFlag", "_save", "_saved_label", "_SaveGameFile", "_SaveMenu", "_SceneExec",
    "_SceneIsActive", "_SceneIsVisible", "_SceneRelease", "_SceneSetActive", "_SceneSetArea",
    "_SceneSetCamera", "_SceneSetFov", "_SceneSetInfo", "_SceneSetVisible", "_select",
    "set_btlskipmode_id", "_setanime", "_setbgcolor", "_SetCancelLabel", "_SetEnterCursor",
    "SetFullCompFlag", "SetGlobalVar", "_SetImportSource", "_setlink", "_setlot", "_SetMemory",
    "_SetMenuColor", "_SetMenuDefaultFrame", "_SetMenuPos", "_setregistry", "SetSave99Flag",
    "_SetSystemFlag", "_SetTextColumn", "_SetTextDrawPoint", "_SetTextDrawTime", "SetTitleMode",
    "SetTitlePage", "SetTitlePageMax", "SetVar", "_SetVarB", "SetVarF", "_ShowWebSite", "_skip",
    "_snapshot_for_save", "_sprite", "_stand", "_stand_free", "_stand_touch", "_startlink",
    "_stopbackvoice", "_stopmovie", "_stopmusic", "_stopsound", "_stopvoice", "_strict_wait",
    "_text", "_totallot", "_trans", "_UrlEncode", "_VisualHeight", "_VisualWidth", "_volume",
    "_wait", "_waitmovie",
};

/// The global functions of a script state, as one sorted set.
std::set<std::string> global_functions(support::script_rig_t& lua)
{
    std::istringstream names(lua.run("local names = {}\n"
                                     "for name, value in pairs(_G) do\n"
                                     "  if type(value) == 'function' then names[#names + 1] = name end\n"
                                     "end\n"
                                     "return table.concat(names, ' ')"));
    std::set<std::string> set;
    for (std::string name; names >> name;)
        set.insert(name);
    return set;
}

TEST(ScriptInterface, BindsEveryFunctionOfTheListAndNoOther)
{
    std::set<std::string> host_only;
    {
        support::script_rig_t host;
        host_only = global_functions(host);
    }
    support::script_rig_t lua{RegisterScriptInterface};
    std::set<std::string> added;
    std::ranges::set_difference(global_functions(lua), host_only,
                                std::inserter(added, added.end()));

    const std::set<std::string> expected(std::begin(script_functions), std::end(script_functions));
    EXPECT_EQ(expected.size(), std::size(script_functions)) << "a name is listed twice";
    std::set<std::string> missing, unlisted;
    std::ranges::set_difference(expected, added, std::inserter(missing, missing.end()));
    std::ranges::set_difference(added, expected, std::inserter(unlisted, unlisted.end()));
    EXPECT_TRUE(missing.empty()) << "not bound: " << testing::PrintToString(missing);
    EXPECT_TRUE(unlisted.empty()) << "bound but not listed: " << testing::PrintToString(unlisted);
}

} // namespace
