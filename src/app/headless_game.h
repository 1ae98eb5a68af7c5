#pragma once

#include "platform/audio/memory_audio_output.h"
#include "platform/clock.h"
#include "platform/gfx/image.h"
#include "platform/host/headless_host.h"
#include "platform/input/scripted_pads.h"
#include "platform/user_folders.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <string_view>
#include <vector>

namespace app {

struct headless_options_t {
    std::filesystem::path data_folder;
    std::filesystem::path user_folder; ///< Holds the settings, the saves and the log.
    std::uint64_t seed = 1;
    std::vector<std::string> arguments; ///< For the game's scripts.
    bool raster = true;                 ///< When off, all drawing code runs but fills no pixels.
    bool record_audio = false;
    bool launcher = false; ///< Starts through the launcher, which the host's dialog driver runs.
};

/// The whole game on the headless host, offline and past the launcher unless asked for it, one
/// frame at a time. With the same seed and input it does the same every time.
class headless_game_t {
public:
    static constexpr double frame_seconds = 1.0 / 60.0;

    /// Sets the machine up; until `start`, settings can be stored and archives prepared.
    explicit headless_game_t(headless_options_t options);
    headless_game_t(const headless_game_t&) = delete;
    headless_game_t& operator=(const headless_game_t&) = delete;
    ~headless_game_t();

    /// Runs the game's start-up. On failure `error` says why.
    bool start(std::string& error);
    /// Shuts the game down. It can be started again, on the same settings and user folder.
    void stop();
    bool is_running() const { return running_; }

    /// Lets a frame's time pass, delivers the queued messages and runs the frame. When the game
    /// quits, it is stopped; after that nothing happens.
    void run_frame();
    /// Lets a frame's time pass without running one, as under a modal dialog: the clock and the
    /// sound go on, the game does not.
    void let_time_pass();

    /// Holds or releases a key or pad button by its name: "Enter", "Escape", "Ctrl", "F6", "A",
    /// "PageUp", "Num5", "RightShift", "Pad1"... False when nothing has that name.
    bool set_key(std::string_view name, bool down);

    /// The report of the latest error of a game script; empty when there has been none.
    std::string script_error() const;
    /// The name of the top process; empty when there is none.
    std::string top_process() const;
    /// The names of the processes from the bottom of the stack to its top.
    std::vector<std::string> processes() const;
    platform::Image last_frame() const;

    platform::HeadlessHost& host() { return host_; }
    platform::MemoryAudioOutput& audio() { return audio_; }
    headless_options_t& options() { return options_; }

private:
    headless_options_t options_;
    platform::user_folders_t previous_folders_;
    std::shared_ptr<platform::virtual_clock_t> clock_;
    platform::HeadlessHost host_;
    platform::MemoryAudioOutput audio_;
    platform::ScriptedPads pads_;
    std::string script_error_; ///< Kept from a script host that is gone.
    bool running_ = false;
};

} // namespace app
