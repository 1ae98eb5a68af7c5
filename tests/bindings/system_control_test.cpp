// The script functions that control the game: flags, slot commands, loads, the cancel label and
// debug lines.

#include "adv/engine.h"
#include "adv/system_flags.h"
#include "bindings/script_interface.h"
#include "core/window_commands.h"
#include "platform/host/host.h"
#include "save/save_game.h"
#include "save/save_image.h"
#include "script/lua_script.h"
#include "script/script_process.h"
#include "script/variables.h"
#include "support/adv/story_rig.h"
#include "support/corex/game_files.h"
#include "support/script/script_rig.h"

#include <gtest/gtest.h>

namespace {

class SystemControl : public testing::Test {
protected:
    SystemControl()
    {
        SlotTable = {};
        AutoSlotCursor = -1;
        MainSaveImage = {};
        files.add(u"script\\tale.lua", R"(
            function _tale_exist_(label) return label == "top" end
            function _tale_jump_(label) Starts = (Starts or 0) + 1 end
            function _tale_loop_() return "c" end)");
    }

    /// The slot command posted last: (command, notification).
    std::pair<int, int> posted()
    {
        std::pair<int, int> last{-1, -1};
        while (auto message = story.host.take_message(false))
            if (message->id == WM_COMMAND)
                last = {static_cast<int>(message->wParam & 0xFFFF),
                        static_cast<int>(message->wParam >> 16 & 0xFFFF)};
        return last;
    }

    support::story_rig_t story;
    support::test_files_t files;
    support::script_rig_t lua{RegisterScriptInterface};
};

TEST_F(SystemControl, FlagsReadSetAndReset)
{
    const std::pair<const char*, const char*> steps[] = {
        {"_SetSystemFlag(0, false), _SetSystemFlag(0, false), _GetSystemFlag(0)", "true false false"},
        {"_ResetSystemFlag(0), _GetSystemFlag(0)", "nil true"},
        {"_GetSystemFlag(27), _SetSystemFlag(7, true), _GetSystemFlag(7)", "false false false"},
        {"_SetSystemFlag(23, true), _GetSystemFlag(23)", "false true"},
        {"_SetSystemFlag(23, true), _GetSystemFlag(23)", "false true"},
        {"_ResetSystemFlag(23), _GetSystemFlag(23)", "nil false"},
        {"_SetSystemFlag(9, false), _ResetSystemFlag(9), _GetSystemFlag(9)", "true nil false"},
        {"_ResetSystemFlag(27), _ResetSystemFlag(-1), _GetSystemFlag(2)", "nil nil true"},
        {"_SetSystemFlag(26, false), _GetSystemFlag(26)", "true false"},
        {"_ResetSystemFlag(26), _GetSystemFlag(26)", "nil true"},
    };
    for (const auto& [source, result] : steps)
        EXPECT_EQ(lua.eval(source), result) << source;
}

// The two skip flags turn the skip as the window menu's command does: the automatic mode ends.
TEST_F(SystemControl, TheSkipFlagsTurnTheSkipAndEndTheAutomaticMode)
{
    for (const int flag : {23, 14}) {
        SetSkipMode(false);
        SetAutoMode(true);
        EXPECT_EQ(lua.eval("_SetSystemFlag(" + std::to_string(flag) + ", true), _GetSystemFlag(3)"),
                  "false false")
            << flag;
        EXPECT_TRUE(AdvEngineState.skipRequested) << flag;
        SetAutoMode(true);
        lua.run("_SetSystemFlag(23, true)");
        EXPECT_TRUE(AdvEngineState.autoMode) << flag << ": no change, no toggle";
    }
    SetSkipMode(false);
    SetAutoMode(false);
}

TEST_F(SystemControl, DebugLinesOnlyWhileLoggingIsOn)
{
    lua.run("_DispDebugMsg('first line')");
    lua.run("_SetSystemFlag(26, false); _DispDebugMsg('second line'); _SetSystemFlag(26, true)");
    EXPECT_TRUE(story.log.contains("first line"));
    EXPECT_FALSE(story.log.contains("second line"));
}

TEST_F(SystemControl, SlotFunctionsPostTheirCommands)
{
    const std::pair<const char*, std::pair<int, int>> calls[] = {
        {"_SaveGameFile(3, 0)", {40403, 0}},
        {"_SaveGameFile(3, -5)", {40403, 0x7F01}},
        {"_SaveGameFile(3, 2)", {40403, 0x7F00}},
        {"_SaveGameFile(111, 0)", {0, 0}},
        {"_LoadGameFile(105, 0)", {40305, 0}},
        {"_LoadGameFile(-1, 0)", {40309, 0}},
        {"_LoadGameFile(-2, 1)", {0, 0x7F00}},
    };
    for (const auto& [call, command] : calls) {
        lua.run(call);
        EXPECT_EQ(posted(), command) << call;
    }
}

TEST_F(SystemControl, LoadGameDataLoadsAtOnceWhileTheScriptRuns)
{
    ASSERT_TRUE(CallScript(u"tale", "top"));
    ScriptVarMap.set_integer("Kept", 4);
    ASSERT_EQ(SaveGameState(u"Auto", "top", true, false, save_kind::main), 0);
    ASSERT_EQ(AutoSlotCursor, 100);
    ScriptVarMap.set_integer("Kept", 0);
    lua.run("_LoadGameData(200)");
    EXPECT_EQ(GetScriptVar("Kept"), 0);
    AutoSlotCursor = -1;
    // Inside a script's call the variables come at once, the restart when the call has returned.
    EXPECT_EQ(lua.eval("(function() _LoadGameData(-3) return GetVar('Kept'), Starts end)()"), "4 1");
    ProcessStack::update(0);
    EXPECT_EQ(lua.eval("Starts"), "2");
    EXPECT_EQ(ProcessStack::top_name(), process_name::script);
}

TEST_F(SystemControl, TheCancelLabelOfTheRunningScript)
{
    EXPECT_EQ(lua.eval("_GetCancelLabel(), _IsCancelInput()"), "nil false");
    ASSERT_TRUE(CallScript(u"tale", "top"));
    lua.run("_SetCancelLabel('away')");
    EXPECT_EQ(lua.eval("_GetCancelLabel()"), "away");
    lua.run("_SetCancelLabel('')");
    EXPECT_EQ(lua.eval("_GetCancelLabel()"), "nil");
}

TEST_F(SystemControl, RememberedVariablesAreStoredByNameOrAllAtOnce)
{
    ASSERT_EQ(SaveGameState(u"Auto", "top", true, false, save_kind::main), 0);
    lua.run("_AddMemoryVerName('Endings') _AddMemoryVerName('Gallery')");
    const auto stored = [this](const char* source) {
        lua.run(source);
        ScriptVarMap.set_integer("Endings", 0);
        ScriptVarMap.set_integer("Gallery", 0);
        LoadMemoryVars();
        return std::to_string(GetScriptVar("Endings")) + " " +
               std::to_string(GetScriptVar("Gallery"));
    };
    EXPECT_EQ(stored("SetVar('Endings', 2) SetVar('Gallery', 5) _RedefinitionMemoryVar('Gallery')"),
              "0 5");
    EXPECT_EQ(stored("SetVar('Endings', 3) SetVar('Gallery', 6) _RedefinitionMemoryVar('*')"),
              "3 6");
    EXPECT_EQ(stored("SetVar('Endings', 4) _RedefinitionMemoryVar(nil) _RedefinitionMemoryVar('')"),
              "3 6")
        << "nil names no variable";
    EXPECT_EQ(lua.eval("select('#', _RedefinitionMemoryVar('Endings'))"), "0");
}

} // namespace
