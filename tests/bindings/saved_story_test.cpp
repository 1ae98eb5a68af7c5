// A story saved in the middle of a scene, after a choice, and loaded by a new process: it stands on
// the same page, with the same variables, pictures and music.

#include "adv/engine.h"
#include "adv/layers.h"
#include "adv/message_window.h"
#include "adv/save_point.h"
#include "bindings/script_interface.h"
#include "core/process.h"
#include "corex/files/data_files.h"
#include "platform/user_folders.h"
#include "save/save_game.h"
#include "save/save_image.h"
#include "script/lua_script.h"
#include "script/variables.h"
#include "support/adv/story_rig.h"
#include "support/corex/game_files.h"
#include "support/platform/project_folders.h"
#include "support/script/script_rig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

/// Where the saving process keeps its user folders, for the loading one.
constexpr const char* folder_variable = "WENDREL_SAVED_STORY";

constexpr std::string_view tale = R"(
_include("library")
local labels = script("tale")
function labels.top()
    -- Without a label of its own, the save point resumes at the running label and is replayed
    -- to the page that was shown.
    _save("By the river", "", false)
    _layer("", "BG", 255, 10, 20, 30, 0, -1, -1)
    _playmusic(1, 1, 80)
    say("Ada", "One.")
    SetVar("Way", choose("left", "right"))
    _layer("", "Sky", 255, 200, 100, 50, 5, -1, -1)
    _playmusic(3, 1, 80)
    say("Ada", "Two: " .. GetVar("Way") .. ".")
    say("Ada", "Three.")
end
function load_init() SetVar("Loads", GetVar("Loads") + 1) end
)";

std::string read_source(const char* path)
{
    std::ifstream file(support::source_folder() / path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class SavedStory : public testing::Test {
protected:
    SavedStory()
    {
        files.add(u"script\\library.lua", read_source("sample/script/library.lua"));
        files.add(u"script\\tale.lua", tale);
        script_environment.stage = &AdvEngine::Instance();
        InstallSavePoints();
        MainSaveImage = {};
        SlotTable = {};
    }
    ~SavedStory() override
    {
        script_environment.stage = nullptr;
        set_save_points(nullptr);
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            story.input.frame(1.0 / 60);
            ProcessStack::update(1.0 / 60);
        }
    }
    void click()
    {
        story.click();
        frames(2);
    }
    static std::u16string shown() { return MessageWindowRecords.window().text; }

    support::story_rig_t story;
    support::test_files_t files;
    support::script_rig_t lua{RegisterScriptInterface};
};

TEST_F(SavedStory, ANewProcessLoadsItOnTheSamePage)
{
    ASSERT_TRUE(CallScript(u"tale", "top"));
    frames(2);
    click();
    click();
    story.press_key(VK_DOWN);
    story.press_key(VK_RETURN);
    frames(2);
    ASSERT_EQ(shown(), u"Two: 1.");
    ASSERT_EQ(SaveGameData(40401, true), 0);

    const std::string root = story.machine.folder().path().string();
    const std::string output = root + "/loader.txt";
    const std::string command =
        std::string(folder_variable) + "='" + root + "' '" +
        std::filesystem::read_symlink("/proc/self/exe").string() +
        "' --gtest_filter=SavedStory.LoadedInTheNewProcess > '" + output + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream report(output);
    const std::string text{std::istreambuf_iterator<char>(report), {}};
    EXPECT_EQ(status, 0) << text;
    EXPECT_NE(text.find("[  PASSED  ] 1 test"), std::string::npos) << text;
}

/// The second half of the test above, run by it as a process of its own.
TEST_F(SavedStory, LoadedInTheNewProcess)
{
    const char* root = std::getenv(folder_variable);
    if (!root)
        GTEST_SKIP() << "run by ANewProcessLoadsItOnTheSamePage";
    platform::set_user_folders(platform::user_folders_under(root));
    ASSERT_TRUE(std::filesystem::exists(disk_path(save_file_path(2))));

    ASSERT_EQ(LoadGameData(false, 40201, false), 0);
    EXPECT_EQ(shown(), u"Two: 1.");
    EXPECT_EQ(GetScriptVar("Way"), 1);
    EXPECT_EQ(GetScriptVar("Loads"), 1);
    EXPECT_EQ(GetScriptVar("MusicNo"), 3) << "only the last music plays";
    ASSERT_NE(AdvLayers.Find(u"BG"), nullptr);
    ASSERT_NE(AdvLayers.Find(u"Sky"), nullptr);
    EXPECT_TRUE(AdvEngine::Instance().is_waiting());
    click();
    click();
    EXPECT_EQ(shown(), u"Three.");
    EXPECT_EQ(story.log.text().find("error"), std::string::npos) << story.log.text();
}

} // namespace
