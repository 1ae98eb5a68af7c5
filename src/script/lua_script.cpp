#include "script/lua_script.h"

#include "corex/bytes.h"
#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/files/game_path.h"
#include "corex/log.h"
#include "script/call.h"
#include "script/host_library.h"
#include "script/lua.h"
#include "script/script_process.h"

#include <algorithm>
#include <new>

ScriptEnvironment script_environment;

namespace {

constexpr std::string_view jump_function = "_%s_jump_";
constexpr std::string_view exist_function = "_%s_exist_";
constexpr std::string_view loop_function = "_%s_loop_";

constexpr std::string_view result_go_on = "c";
constexpr std::string_view result_ended = "e";

std::string function_name(std::string_view format, const ScriptFrame& frame)
{
    return format_text(format, frame.symbol);
}

std::string symbol_of(std::u16string_view name)
{
    std::string symbol;
    for (const char16_t c : name) {
        const bool plain =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        symbol += plain ? static_cast<char>(c) : '_';
    }
    return symbol;
}

const char* heading_of(int status)
{
    switch (status) {
    case LUA_ERRSYNTAX: return "SCRIPT SYNTAX ERROR";
    case LUA_ERRMEM: return "SCRIPT MEMORY ERROR";
    case LUA_ERRFILE: return "SCRIPT FILE ERROR";
    default: return "SCRIPT RUNTIME ERROR";
    }
}

std::string pop_message(lua_State* state)
{
    const char* const text = lua_tostring(state, -1);
    std::string message = text ? text : "(the error is not a text)";
    lua_pop(state, 1);
    return message;
}

/// Compiles a script's text. Lua runs precompiled chunks unchecked, so those are refused.
int compile(lua_State* state, std::string_view source, const std::string& file_name)
{
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    if (source.starts_with(byte_order_mark))
        source.remove_prefix(byte_order_mark.size());
    if (source.starts_with(LUA_SIGNATURE[0])) {
        lua_pushfstring(state, "%s: not a text file", file_name.c_str());
        return LUA_ERRFILE;
    }
    return luaL_loadbuffer(state, source.data(), source.size(), ("@" + file_name).c_str());
}

} // namespace

void LuaScript::StateCloser::operator()(lua_State* state) const
{
    lua_close(state);
}

LuaScript::LuaScript() : state_(luaL_newstate())
{
    if (!state_)
        throw std::bad_alloc();
    luaL_openlibs(state());
    script::open_host_library(state(), *this);
    if (script_environment.register_functions)
        script_environment.register_functions(state());
    lua_settop(state(), 0);
}

LuaScript::~LuaScript()
{
    leave_all();
    // Finalisers may report errors, so the state goes while the rest is whole.
    state_.reset();
}

bool LuaScript::load(std::u16string_view script)
{
    ScriptFrame frame;
    const auto source = describe(script, frame) ? load_data_file(frame.path) : std::nullopt;
    if (!source) {
        debug_printf(u"error: LoadScript: script is not found. %s", frame.path);
        return false;
    }

    const int status =
        compile(state(), text_of_bytes(*source), wide_to_utf8(path_file_name(frame.path)));
    if (status != 0) {
        report(status, pop_message(state()));
        return false;
    }

    // Entered first, since the file may ask about its own labels.
    const auto key = game_path_key(frame.path);
    loaded_.insert(key);
    const bool ran = protected_call(0, 0);
    if (!ran)
        loaded_.erase(key);
    return ran;
}

bool LuaScript::exists(std::u16string_view script, std::string_view label)
{
    ScriptFrame frame;
    if (!describe(script, frame) || !ensure_loaded(frame))
        return false;
    pellmar::lua::call_t call(state(), function_name(exist_function, frame));
    return call.run(label) && call.boolean();
}

bool LuaScript::call(std::u16string_view script, std::string_view label)
{
    ScriptFrame frame;
    frame.label = label;
    if (!describe(script, frame) || !exists(frame.path, label))
        return false;
    if (waiting_actions_.empty())
        return enter(std::move(frame));
    after_change([this, frame] { enter(frame); });
    return true;
}

bool LuaScript::replace(std::u16string_view script, std::string_view label)
{
    ScriptFrame frame;
    frame.label = label;
    if (!describe(script, frame) || !exists(frame.path, label))
        return false;
    waiting_actions_.push_back([this, frame] {
        leave_all();
        enter(frame);
    });
    run_waiting_actions();
    return true;
}

bool LuaScript::jump(std::string_view label)
{
    if (frames_.empty())
        return false;
    frames_.back().label = std::string(label);
    return call_jump(ScriptFrame(frames_.back()));
}

void LuaScript::run_loop(const CScriptProcess& process)
{
    const auto frame = std::ranges::find(frames_, &process, &ScriptFrame::process);
    if (frame == frames_.end())
        return;

    const std::string name = function_name(loop_function, *frame);
    const int errors_before = error_count_;
    pellmar::lua::call_t call(state(), name);
    const std::string result = call.run() ? call.text() : "";
    if (result == result_go_on)
        return;
    if (result != result_ended && error_count_ == errors_before)
        report(LUA_ERRRUN, name + " is missing, or answered neither \"c\" nor \"e\"");
    leave(&process);
}

void LuaScript::after_change(std::function<void()> action)
{
    if (waiting_actions_.empty())
        action();
    else
        waiting_actions_.push_back(std::move(action));
}

bool LuaScript::protected_call(int arguments, int results)
{
    const int handler = lua_gettop(state()) - arguments;
    lua_pushcfunction(state(), script::add_call_stack);
    lua_insert(state(), handler);

    ++call_depth_;
    const int status = lua_pcall(state(), arguments, results, handler);
    --call_depth_;

    if (status != 0) {
        lua_settop(state(), handler + 1);
        report(status, pop_message(state()));
    }
    lua_remove(state(), handler);
    run_waiting_actions();
    return status == 0;
}

void LuaScript::report(int status, std::string_view message)
{
    ++error_count_;
    last_error_ = std::string(heading_of(status)) + "\n" + std::string(message);
    script::log_lines(last_error_);
}

bool LuaScript::describe(std::u16string_view script, ScriptFrame& frame) const
{
    if (script.empty() && frames_.empty())
        return false;
    frame.path = script.empty() ? frames_.back().path : resolve_file_name(file_row::script, script);
    const std::u16string_view file = path_file_name(frame.path);
    frame.name = file.substr(0, file.rfind(u'.'));
    frame.symbol = symbol_of(frame.name);
    return true;
}

bool LuaScript::ensure_loaded(const ScriptFrame& frame)
{
    return loaded_.contains(game_path_key(frame.path)) ||
           (is_exist_data_file(frame.path) && load(frame.path));
}

bool LuaScript::enter(ScriptFrame frame)
{
    frame.process = new CScriptProcess;
    const ProcessHold hold(*frame.process);
    frames_.push_back(frame);
    const bool entered = call_jump(frame);
    if (!entered)
        leave(frame.process);
    return entered;
}

bool LuaScript::call_jump(const ScriptFrame& frame)
{
    const std::string name = function_name(jump_function, frame);
    pellmar::lua::call_t call(state(), name);
    if (!call.exists())
        report(LUA_ERRRUN, name + " is missing");
    return call.run(frame.label);
}

void LuaScript::leave(const CScriptProcess* process)
{
    const auto frame = std::ranges::find(frames_, process, &ScriptFrame::process);
    if (frame == frames_.end())
        return;
    CScriptProcess* const ended = frame->process;
    frames_.erase(frame);
    ended->Release();
}

void LuaScript::leave_all()
{
    while (!frames_.empty())
        leave(frames_.back().process);
}

void LuaScript::run_waiting_actions()
{
    while (call_depth_ == 0 && !waiting_actions_.empty()) {
        // An action calls scripts itself, which must not start the next one half way through it.
        auto actions = std::exchange(waiting_actions_, {});
        ++call_depth_;
        for (const auto& action : actions)
            action();
        --call_depth_;
    }
}
