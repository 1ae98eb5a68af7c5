#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

struct start_options_t {
    std::filesystem::path data_folder;
    std::vector<std::string> arguments; ///< For the scripts; without the program's name.
    /// Whether a player is there to be asked. If not, the game starts offline and past every
    /// dialog.
    bool attended = false;
    /// Shows the launcher even so, for whoever drives the host's dialogs.
    bool launcher = false;
};

/// How start-up, or a step of it, ended. A player who cancels stops it without an error.
struct start_result_t {
    bool stopped = false;
    std::string error; ///< In words for the player.

    explicit operator bool() const { return !stopped; }

    static start_result_t cancelled() { return {true, {}}; }
    static start_result_t failed(std::string reason) { return {true, std::move(reason)}; }
};

/// Brings the game up on the present host, as far as its first script.
start_result_t start_up(const start_options_t& options);

/// Takes down whatever `start_up` brought up, however far that got.
void shut_down();

} // namespace app
