// The sample's hollow saved from the window menu right after a step, while the step still plays
// out, and loaded by a new process of the whole game: the party stands where the step took it,
// on the same turn. F6 pressed in a step likewise opens the system menu once the step is over.

#include "battle/driver/main.h"
#include "battle/life_cycle.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/unit.h"
#include "core/window_commands.h"
#include "save/save_game.h"
#include "save/save_image.h"
#include "support/app/game_rig.h"
#include "support/corex/log_capture.h"
#include "system/menu_stack.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using pellmar::battle::current_battle;
namespace id = window_command;

/// Where the saving process keeps its user folder, for the loading one.
constexpr const char* folder_variable = "WENDREL_SAVED_SAMPLE_BATTLE";
/// Frames that a step or a load may take at most.
constexpr int patience = 600;

class SampleBattleSaved : public testing::Test, protected support::game_rig_t {
protected:
    SampleBattleSaved() : game_rig_t({"dungeon"}) {}

    static bool in_control()
    {
        const std::shared_ptr<pellmar::battle::system_t> battle = current_battle();
        const std::shared_ptr<pellmar::battle::main_t> driver =
            battle ? battle->progress.driver.lock() : nullptr;
        return driver && driver->in_control;
    }
    void wait_for_control()
    {
        for (int frame = 0; frame < patience && !in_control(); ++frame)
            frames();
        ASSERT_TRUE(in_control());
    }
    /// Holds a way down until the step it gives has begun; false when the way is shut.
    bool begin_step(std::string_view way)
    {
        EXPECT_TRUE(game.set_key(way, true));
        bool stepped = false;
        for (int frame = 0; frame < 40 && !stepped; ++frame) {
            frames();
            stepped = pellmar::battle::turn_playing_out();
        }
        EXPECT_TRUE(game.set_key(way, false));
        return stepped;
    }
    /// The battle's turn counters, then every unit and every object on the floor by its row and
    /// cell, as one line.
    static std::string where()
    {
        const std::shared_ptr<pellmar::battle::system_t> battle = current_battle();
        if (!battle)
            return "no battle";
        std::vector<std::string> things;
        const auto add = [&](const pellmar::battle::unit::object_t& thing) {
            const auto cell = thing.position();
            things.push_back(std::to_string(thing.row().id) + "@" + std::to_string(cell.x) + "," +
                             std::to_string(cell.z));
        };
        for (const pellmar::battle::unit_ptr& unit : battle->units)
            add(*unit);
        for (const pellmar::battle::lower_ptr& object : battle->lowers.objects())
            add(*object);
        std::ranges::sort(things);
        std::string line = "turn " + std::to_string(battle->turn.player) + "/" +
                           std::to_string(battle->turn.round) + ":";
        for (const std::string& thing : things)
            line += " " + thing;
        return line;
    }
};

TEST_F(SampleBattleSaved, ASaveAskedDuringAStepHoldsTheStepAndANewProcessBringsItBack)
{
    start();
    wait_for_control();
    const std::string at_start = where();
    // A few steps, and one more that is still playing out when the save is asked for.
    int steps = 0;
    for (const std::string_view way : {"Left", "Down", "Right", "Up", "Left", "Down"}) {
        if (!begin_step(way))
            continue;
        if (++steps == 4)
            break;
        wait_for_control();
    }
    ASSERT_EQ(steps, 4) << "the hollow's first floor let the party walk";
    ASSERT_TRUE(pellmar::battle::turn_playing_out());

    command(id::quick_save);
    EXPECT_FALSE(SlotTable.slots[0].valid) << "the save waits for the step";
    wait_for_control();
    frames(5);
    ASSERT_TRUE(SlotTable.slots[0].valid);
    const std::string saved = where();
    ASSERT_NE(saved, at_start);

    const std::string root = user_folder.path().string();
    std::ofstream(root + "/saved.txt") << saved;
    const std::string output = root + "/loader.txt";
    const std::string command =
        std::string(folder_variable) + "='" + root + "' '" +
        std::filesystem::read_symlink("/proc/self/exe").string() +
        "' --gtest_filter=SampleBattleSaved.LoadedInTheNewProcess > '" + output + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream report(output);
    const std::string text{std::istreambuf_iterator<char>(report), {}};
    EXPECT_EQ(status, 0) << text;
    EXPECT_NE(text.find("[  PASSED  ] 1 test"), std::string::npos) << text;
}

TEST_F(SampleBattleSaved, TheSystemMenuAskedDuringAStepOpensOnceTheStepIsOver)
{
    start();
    wait_for_control();
    // The first way that lets the party through; the menu is asked while the step plays out.
    const auto step_and_ask = [&](int presses) {
        for (const std::string_view way : {"Left", "Down", "Right", "Up"}) {
            if (!begin_step(way))
                continue;
            for (int press = 0; press < presses; ++press)
                command(id::system_menu);
            return true;
        }
        return false;
    };
    ASSERT_TRUE(step_and_ask(1));
    EXPECT_FALSE(IsSystemMenuOpen());
    wait_for_control();
    frames(2);
    EXPECT_TRUE(IsSystemMenuOpen());

    command(id::system_menu); // shut again
    frames(10);
    ASSERT_FALSE(IsSystemMenuOpen());
    wait_for_control();
    // Pressed twice while it waits, it stays shut, as two presses leave it shut at rest.
    ASSERT_TRUE(step_and_ask(2));
    wait_for_control();
    frames(2);
    EXPECT_FALSE(IsSystemMenuOpen());
}

TEST_F(SampleBattleSaved, ASaveThatNamesADungeonOrFloorThatIsNotThereIsRefusedAndTheGameGoesOn)
{
    start();
    wait_for_control();
    const std::shared_ptr<pellmar::battle::system_t> running = current_battle();
    const support::log_capture_t log;
    const std::pair<const char*, int> cases[] = {
        {"Dungeon", 3}, {"Dungeon", -7}, {"DungeonFloor", 0}, {"DungeonFloor", 4}};
    for (const auto& [variable, value] : cases) {
        const std::string kept = lua(std::string("return GetVar('") + variable + "')");
        // A save point takes the variables as they stand; a save holds those of its save point.
        lua(std::string("SetVar('") + variable + "', " + std::to_string(value) +
            ") _save('Mossy Hollow', 'dungeon_resume', false)");
        command(id::quick_save);
        frames(5);
        lua(std::string("SetVar('") + variable + "', " + kept +
            ") _save('Mossy Hollow', 'dungeon_resume', false)");
        ASSERT_TRUE(SlotTable.slots[0].valid);

        EXPECT_EQ(LoadGameData(false, id::first_load_slot, false), save_result::rejected)
            << variable << " " << value;
        frames(10);
        EXPECT_EQ(current_battle(), running) << "the floor in play stays";
        EXPECT_EQ(game.script_error(), "");
        EXPECT_TRUE(game.is_running());
    }
    EXPECT_NE(log.text().find("[dungeon_resume]"), std::string::npos) << log.text();

    // Saved as it stands, the floor comes back.
    command(id::quick_save);
    frames(5);
    EXPECT_EQ(LoadGameData(false, id::first_load_slot, false), save_result::done);
    frames(30);
    wait_for_control();
    EXPECT_EQ(game.script_error(), "");
}

/// The second half of the first test, run by it as a process of its own.
TEST_F(SampleBattleSaved, LoadedInTheNewProcess)
{
    const char* root = std::getenv(folder_variable);
    if (!root)
        GTEST_SKIP() << "run by ASaveAskedDuringAStepHoldsTheStepAndANewProcessBringsItBack";
    std::filesystem::copy(root, user_folder.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    std::ifstream file(user_folder.path() / "saved.txt");
    const std::string saved{std::istreambuf_iterator<char>(file), {}};
    start();
    wait_for_control();
    ASSERT_NE(where(), saved) << "a new descent, on a floor of its own";
    ASSERT_EQ(LoadGameData(false, id::first_load_slot, false), 0);
    frames(30);
    wait_for_control();
    EXPECT_EQ(where(), saved);
    EXPECT_EQ(game.script_error(), "");
}

} // namespace
