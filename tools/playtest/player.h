#pragma once

#include "app/headless_game.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct lua_State;

namespace playtest {

/// Runs a play script against a started game.
class player_t {
public:
    explicit player_t(app::headless_game_t& game);

    /// True when the run went well; else `failure` says what did not.
    bool play(const std::filesystem::path& script);
    const std::string& failure() const { return failure_; }

    /// "frames=N p50_ms=X p99_ms=Y peak_mib=Z"
    std::string statistics() const;

    // For the functions of the play script.

    static player_t& of(lua_State* state);
    /// The game; when the run is over, this leaves the play script with a Lua error instead.
    app::headless_game_t& game(lua_State* state);
    void run_frames(lua_State* state, int count);
    void allow_quit() { may_quit_ = true; }
    /// The statistics count only the frames from here on, so that a start does not weigh in.
    void start_measuring() { frame_milliseconds_.clear(); }

private:
    /// Whether the game has quit or one of its scripts has failed.
    bool is_over();

    app::headless_game_t& game_;
    std::vector<double> frame_milliseconds_;
    std::string failure_;
    bool may_quit_ = false;
};

/// Gives a play script's state its functions.
void open_play_functions(lua_State* state);

} // namespace playtest
