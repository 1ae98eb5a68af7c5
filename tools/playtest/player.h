#pragma once

#include "app/headless_game.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QDialog;
struct lua_State;

struct luaL_Reg;

namespace playtest {

/// Runs a play script against the game. The script runs as a coroutine: a play function that lets
/// frames pass hands its steps to the player and waits, so that a modal dialog the game opens in a
/// frame is driven by the script from inside that frame, as a player drives it.
class player_t {
public:
    using step_t = std::function<void()>;

    explicit player_t(app::headless_game_t& game);
    player_t(const player_t&) = delete;
    player_t& operator=(const player_t&) = delete;
    ~player_t();

    /// Readies the script; it begins at the first dialog of the start-up, or else at `play`. False
    /// when it cannot be read, with `failure` saying why.
    bool load(const std::filesystem::path& script);
    /// Plays the script to its end. True when the run went well; else `failure` says what did not.
    bool play();
    const std::string& failure() const { return failure_; }

    /// "frames=N p50_ms=X p99_ms=Y peak_mib=Z"
    std::string statistics() const;

    // For the functions of the play script.

    static player_t& of(lua_State* state);
    /// The game; when the run is over, this leaves the play script with a Lua error instead.
    app::headless_game_t& game(lua_State* state);
    /// The play function that calls this returns what it returns: the script waits while the
    /// steps run, one after the other.
    int run_steps(lua_State* state, std::vector<step_t> steps);
    /// A frame of the game; while a dialog is open, a frame's time of its events alone, for the
    /// game waits under a modal dialog while its clock goes on.
    void run_frame();
    /// The dialog on top, while it is open; null when there is none.
    QDialog* open_dialog() const;
    void allow_quit() { may_quit_ = true; }
    /// The statistics count only the frames from here on, so that a start does not weigh in.
    void start_measuring() { frame_milliseconds_.clear(); }

private:
    /// Whether the game has quit or one of its scripts has failed.
    bool is_over();
    /// Runs the waiting steps and the script, until `done` holds or the script has ended.
    void serve(const std::function<bool()>& done);
    void resume();
    /// The host's dialog driver: the script plays the dialog until it ends.
    int drive(QDialog& dialog);

    app::headless_game_t& game_;
    lua_State* state_ = nullptr;
    lua_State* script_ = nullptr; ///< The script's coroutine.
    std::deque<step_t> steps_;
    std::vector<QDialog*> dialogs_; ///< Open ones, the top one last.
    bool resuming_ = false;
    bool script_ended_ = false;
    bool script_failed_ = false;
    std::vector<double> frame_milliseconds_;
    std::string failure_;
    bool may_quit_ = false;
};

/// The functions of a play script: those that play and ask, and those for the dialogs the game
/// opens.
std::span<const luaL_Reg> play_functions();
std::span<const luaL_Reg> dialog_functions();

} // namespace playtest
