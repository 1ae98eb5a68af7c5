#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CScriptProcess;
class ScriptStage;
struct lua_State;

/// What the program gives the script host. Set it before the host is made.
struct ScriptEnvironment {
    /// Installs the game's functions in a new Lua state.
    std::function<void(lua_State*)> register_functions;
    /// What scripts play on; without one they never wait and show nothing.
    ScriptStage* stage = nullptr;
    /// The command line in UTF-8, the program's name first, for `_argc` and `_argv`.
    std::vector<std::string> arguments;
};

extern ScriptEnvironment script_environment;

/// One entry of the script call stack. Each has a "Script" process of its own.
struct ScriptFrame {
    std::u16string path;
    std::u16string name; ///< The file's name without folder and extension.
    std::string label;   ///< Where it was last started or jumped to.
    std::string symbol;  ///< `name` as it stands in the names of the script's functions.
    CScriptProcess* process = nullptr;
};

/// The script host: one Lua state, which lasts as long as the host, and the call stack of running
/// scripts. A script is given by its name or its path; an empty one means the running script.
class LuaScript {
public:
    LuaScript();
    LuaScript(const LuaScript&) = delete;
    LuaScript& operator=(const LuaScript&) = delete;
    ~LuaScript();

    /// Null before `InitScriptSystem` and after `ReleaseScriptSystem`.
    static LuaScript* Get();

    lua_State* state() const { return state_.get(); }
    /// From the outermost script to the running one.
    std::span<const ScriptFrame> frames() const { return frames_; }

    /// Reads and runs a script file, whether or not it has been run before.
    bool load(std::u16string_view script);
    /// Makes the host read each script's file again before it is next started.
    void forget_loaded_scripts() { loaded_.clear(); }
    /// Whether a script, which is loaded if need be, has the label.
    bool exists(std::u16string_view script, std::string_view label);

    /// Starts a script on top of the running one, which goes on when it has ended. False when there
    /// is no such script or label.
    bool call(std::u16string_view script, std::string_view label);
    /// Ends all running scripts and starts this one. Asked for from inside a script, that happens
    /// when the script's call returns.
    bool replace(std::u16string_view script, std::string_view label);
    /// Moves the running script to a label.
    bool jump(std::string_view label);

    /// Calls the loop function of the script that `process` stands for, and ends the script when
    /// that says so or fails.
    void run_loop(const CScriptProcess& process);

    /// Whether a script's call is running now: a change of script would wait until it returns.
    bool in_call() const { return call_depth_ > 0; }
    /// Runs `action` now, or if a change of script is waiting, after that.
    void after_change(std::function<void()> action);

    /// `lua_pcall` for the host's state: an error is reported, and leaves nothing on the stack.
    bool protected_call(int arguments, int results);
    /// Writes an error with its heading, chosen by a Lua status code, to the log.
    void report(int status, std::string_view message);

    /// Errors reported so far, and the text of the last.
    int error_count() const { return error_count_; }
    const std::string& last_error() const { return last_error_; }

private:
    struct StateCloser {
        void operator()(lua_State* state) const;
    };

    bool describe(std::u16string_view script, ScriptFrame& frame) const;
    bool ensure_loaded(const ScriptFrame& frame);
    bool enter(ScriptFrame frame);
    bool call_jump(const ScriptFrame& frame);
    void leave(const CScriptProcess* process);
    void leave_all();
    void run_waiting_actions();

    std::unique_ptr<lua_State, StateCloser> state_;
    std::vector<ScriptFrame> frames_;
    std::set<std::u16string> loaded_;
    std::deque<std::function<void()>> waiting_actions_;
    int call_depth_ = 0;
    int error_count_ = 0;
    std::string last_error_;
};

/// Makes the host. When it exists, scripts are read afresh from now on, while the running ones, the
/// Lua globals and the script variables stay.
void InitScriptSystem();
/// Ends all scripts and destroys the host. Not for use inside a script's call.
void ReleaseScriptSystem();

/// The host's Lua state; null without a host.
lua_State* GetScriptState();

// Without a host, all of these do nothing and fail.

/// `LuaScript::call`. A failure is logged with `caller`, a tag such as ": CallScript:".
bool StartScript(std::u16string_view script, std::string_view label, std::string_view caller);
bool CallScript(std::u16string_view script, std::string_view label);
/// `LuaScript::replace`.
bool ExecScriptEntry(std::u16string_view script, std::string_view label);
bool JumpScript(std::string_view label);
bool LoadScript(std::u16string_view script);
bool ScriptExists(std::u16string_view script, std::string_view label);
/// Calls a global function, if it exists, after any change of script that is waiting.
void CallScriptFunction(std::string_view name);

std::size_t GetScriptStackSize();
/// The frame `depth` under the running one; null when there is none. It is good until the next
/// script starts or ends.
const ScriptFrame* GetScriptFrame(std::size_t depth = 0);
const char16_t* GetScriptStackName(std::size_t depth = 0);
const char* GetScriptStackLabel(std::size_t depth = 0);
