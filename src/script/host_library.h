#pragma once

#include <functional>
#include <string_view>

class LuaScript;
struct lua_State;

namespace script {

/// Installs what the host itself gives scripts: `print`, `_argc`, `_argv`, `_script_depth`,
/// `coroutine_resume`, and the `bit` and `flag` libraries.
void open_host_library(lua_State* state, LuaScript& host);

/// The error handler of the host's calls: it appends the Lua call stack to the message.
int add_call_stack(lua_State* state);

/// Logs a UTF-8 text line by line.
void log_lines(std::string_view text);

} // namespace script

namespace pellmar {

/// Runs `registration` once for each Lua state, leaving a mark in the global `key`.
void bind_to_global_for_lua(lua_State* state, const char* key,
                            const std::function<void(lua_State*)>& registration);

} // namespace pellmar
