// The sample's story saved in the middle of a scene after its choice, and loaded by a new process
// of the whole game: the same page, variables, pictures and music.

#include "adv/layers.h"
#include "adv/message_window.h"
#include "save/save_game.h"
#include "script/variables.h"
#include "support/app/game_rig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

/// Where the saving process keeps its user folder, for the loading one.
constexpr const char* folder_variable = "WENDREL_SAVED_SAMPLE_STORY";
/// The page that the story is saved on: Tobin's answer, once he has picked his sword.
constexpr char16_t tobins_reply[] =
    u"In case something down there is grumpy? It's only a wooden one... but I'll wave it very "
    u"bravely.";
constexpr int first_save_slot = 40400, first_load_slot = 40200;

class SampleStorySaved : public testing::Test, protected support::game_rig_t {
protected:
    SampleStorySaved() : game_rig_t({"story"}) {}

    void click_at(int x, int y)
    {
        game.host().move_pointer({x, y});
        frames();
        game.host().press_button(platform::MouseButton::left);
        frames();
        game.host().release_button(platform::MouseButton::left);
        frames();
    }
    /// A click completes the line, the next turns the page.
    void next_page()
    {
        click_at(640, 200);
        click_at(640, 200);
        frames(30);
    }
    static std::u16string shown() { return MessageWindowRecords.window().text; }
    static bool has_layer(std::u16string_view name) { return AdvLayers.Find(name) != nullptr; }
};

TEST_F(SampleStorySaved, ANewProcessLoadsTheStoryOnTheSamePage)
{
    start();
    frames(150);
    key("A"); // automatic reading, up to the lantern
    frames(60 * 75);
    ASSERT_EQ(lua("return _haslink('')"), "true");
    click_at(640, 420);
    frames(10);
    ASSERT_TRUE(game.set_key("Ctrl", true)); // skipping, up to the choice
    frames(90);
    ASSERT_TRUE(game.set_key("Ctrl", false));
    frames(20);
    key("Down");
    key("Enter");
    frames(60);
    ASSERT_EQ(GetScriptVar("StoryGear"), 1);
    next_page();
    const std::u16string page = shown();
    ASSERT_EQ(page, tobins_reply);
    ASSERT_EQ(SaveGameData(first_save_slot + 1, true), 0);

    const std::string root = user_folder.path().string();
    const std::string output = root + "/loader.txt";
    const std::string command =
        std::string(folder_variable) + "='" + root + "' '" +
        std::filesystem::read_symlink("/proc/self/exe").string() +
        "' --gtest_filter=SampleStorySaved.LoadedInTheNewProcess > '" + output + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream report(output);
    const std::string text{std::istreambuf_iterator<char>(report), {}};
    EXPECT_EQ(status, 0) << text;
    EXPECT_NE(text.find("[  PASSED  ] 1 test"), std::string::npos) << text;
}

/// The second half of the test above, run by it as a process of its own.
TEST_F(SampleStorySaved, LoadedInTheNewProcess)
{
    const char* root = std::getenv(folder_variable);
    if (!root)
        GTEST_SKIP() << "run by ANewProcessLoadsTheStoryOnTheSamePage";
    // The saving process's settings and saves, in this one's own user folder.
    std::filesystem::copy(root, user_folder.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    start();
    frames(150);
    ASSERT_EQ(GetScriptVar("StoryGear"), 0) << "a new game, at its opening";
    ASSERT_EQ(LoadGameData(false, first_load_slot + 1, false), 0);
    frames(60);
    EXPECT_EQ(shown(), tobins_reply);
    EXPECT_EQ(GetScriptVar("StoryGear"), 1);
    EXPECT_EQ(GetScriptVar("MusicNo"), 2);
    for (const std::u16string_view layer : {u"BG", u"s_maren", u"s_tobin", u"lantern", u"moth1"})
        EXPECT_TRUE(has_layer(layer)) << std::string(layer.begin(), layer.end());

    next_page();
    EXPECT_NE(shown().find(u"Not so fast, you two."), std::u16string::npos)
        << "the story reads on from there";
    EXPECT_EQ(game.script_error(), "");
}

} // namespace
