#pragma once

// A game with a save folder of its own: a virtual machine, a script host with a small script that
// can be resumed, and the save state of a fresh run.

#include "adv/save_point.h"
#include "corex/files/data_files.h"
#include "corex/files/save_file.h"
#include "corex/formats/zip_block.h"
#include "data/state/game_data.h"
#include "data/state/script_values.h"
#include "save/save_game.h"
#include "save/save_image.h"
#include "save/slots.h"
#include "script/lua_script.h"
#include "script/variables.h"
#include "support/corex/game_files.h"
#include "support/corex/log_capture.h"
#include "support/corex/virtual_machine.h"
#include "support/script/script_rig.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace save_test {

/// Defines the three functions of a script by hand; its label "top" counts the starts.
inline constexpr std::string_view plain_script = R"(
function _tale_exist_(label) return label == "top" end
function _tale_jump_(label) SetStarted = (SetStarted or 0) + 1 end
function _tale_loop_() return "c" end
function load_init() LoadInits = (LoadInits or 0) + 1 end
)";

class SaveTest : public testing::Test {
protected:
    SaveTest()
    {
        files.add(u"script\\tale.lua", plain_script);
        forget();
        EXPECT_TRUE(CallScript(u"tale", "top"));
    }
    ~SaveTest() override { forget(); }

    static void forget()
    {
        MainSaveImage = {};
        SuspendSaveImage = {};
        SlotTable = {};
        AutoSlotCursor = -1;
        LastLoadedSlot = -2;
        PendingPictureSlots.clear();
        SavePointState = {};
        ScriptVarMap.clear();
        MemoryVarList.clear();
        pellmar::data::reset_game_data();
    }

    /// Prepares the image of a save point, as the story does.
    static void prepare(const char16_t* title = u"At the well", const char* label = "top")
    {
        ASSERT_EQ(SaveGameState(title, label, false, false, save_kind::main), 0);
    }

    static std::filesystem::path disk(int file_number)
    {
        return disk_path(save_file_path(file_number));
    }
    static std::filesystem::path slot_disk(int slot) { return disk(save_slot::file_number(slot)); }

    /// Writes unpacked save bytes as a slot's file.
    static void put_slot_bytes(int slot, byte_view_t bytes)
    {
        ASSERT_TRUE(SaveFile(save_file_path(save_slot::file_number(slot)), *ByteToZip(bytes)));
    }

    support::virtual_machine_t machine;
    support::test_files_t files;
    support::script_rig_t lua;
    support::log_capture_t log;
};

} // namespace save_test
