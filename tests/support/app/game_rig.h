#pragma once

#include "app/headless_game.h"
#include "support/corex/game_files.h"
#include "support/platform/temp_folder.h"

#include <string>
#include <string_view>
#include <vector>

namespace support {

/// The whole game with the sample, headless, on a user folder of its own. It does not start by
/// itself, so that a test can store settings or change `game.options()` first.
class game_rig_t {
public:
    explicit game_rig_t(std::vector<std::string> arguments = {});
    ~game_rig_t();

    /// Runs start-up; a failure fails the test.
    void start();

    void frames(int count = 1);
    /// A frame down and a frame up.
    void key(std::string_view name);
    /// Posts a window command and runs a frame.
    void command(int command);

    /// Runs Lua in the game's state and returns its first result as `tostring` gives it. An error
    /// fails the test.
    std::string lua(std::string_view source);

    /// Gives the started game a script file of the test's own.
    void add_script(std::u16string_view name, std::string_view source);

    temp_folder_t user_folder;
    app::headless_game_t game;
    /// Files that win over the sample's. Add them after `start`.
    test_files_t files;
};

} // namespace support
