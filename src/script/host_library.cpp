#include "script/host_library.h"

#include "corex/log.h"
#include "corex/numbers.h"
#include "script/lua.h"
#include "script/lua_script.h"

#include <cstdint>
#include <functional>
#include <string>

namespace script {

namespace {

constexpr int max_listed_calls = 32;

std::string call_stack(lua_State* thread, int first_level)
{
    std::string text = "\ncall stack:";
    lua_Debug call;
    for (int level = first_level; lua_getstack(thread, level, &call); ++level) {
        if (level - first_level == max_listed_calls)
            return text + "\n  ...";
        lua_getinfo(thread, "Sln", &call);
        text += std::string("\n  ") + call.short_src;
        if (call.currentline > 0)
            text += ":" + std::to_string(call.currentline);
        if (call.name)
            text += std::string(": in '") + call.name + "'";
    }
    return text;
}

std::string error_text(lua_State* state, int index)
{
    if (lua_isstring(state, index))
        return lua_tostring(state, index);
    return std::string("(the error is a ") + luaL_typename(state, index) + ")";
}

int panic(lua_State* state)
{
    log_lines("SCRIPT PANIC\n" + error_text(state, -1));
    return 0;
}

int print(lua_State* state)
{
    std::string line;
    const int count = lua_gettop(state);
    for (int i = 1; i <= count; ++i) {
        lua_getglobal(state, "tostring");
        lua_pushvalue(state, i);
        lua_call(state, 1, 1);
        line += i > 1 ? "\t" : "";
        line += luaL_checkstring(state, -1);
        lua_pop(state, 1);
    }
    log_lines(line);
    return 0;
}

int argument_count(lua_State* state)
{
    lua_pushinteger(state, std::ssize(script_environment.arguments));
    return 1;
}

int argument(lua_State* state)
{
    const auto& arguments = script_environment.arguments;
    const std::int32_t index = real_to_int(luaL_checknumber(state, 1));
    if (index >= 0 && index < std::ssize(arguments))
        lua_pushstring(state, arguments[index].c_str());
    else
        lua_pushnil(state);
    return 1;
}

int script_depth(lua_State* state)
{
    lua_pushinteger(state, static_cast<lua_Integer>(GetScriptStackSize()));
    return 1;
}

/// `coroutine.resume`, but an error is reported too, with the calls inside the coroutine.
int coroutine_resume(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TTHREAD);
    lua_State* const thread = lua_tothread(state, 1);
    // The thread stays at index 1, so that it cannot be collected before its calls are listed.
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 2);
    lua_pushvalue(state, 1);
    lua_insert(state, 3);
    lua_call(state, lua_gettop(state) - 2, LUA_MULTRET);

    if (!lua_toboolean(state, 2)) {
        auto& host = *static_cast<LuaScript*>(lua_touserdata(state, lua_upvalueindex(2)));
        host.report(lua_status(thread), error_text(state, 3) + call_stack(thread, 0));
    }
    return lua_gettop(state) - 1;
}

/// Both signed and unsigned spellings of a word are taken.
std::uint32_t word_at(lua_State* state, int index)
{
    return static_cast<std::uint32_t>(real_to_int64(luaL_checknumber(state, index)));
}

int push_word(lua_State* state, std::uint32_t word)
{
    lua_pushinteger(state, static_cast<std::int32_t>(word));
    return 1;
}

template <class Operation>
int fold_words(lua_State* state)
{
    std::uint32_t word = word_at(state, 1);
    for (int i = 2; i <= lua_gettop(state); ++i)
        word = Operation()(word, word_at(state, i));
    return push_word(state, word);
}

int complement(lua_State* state)
{
    return push_word(state, ~word_at(state, 1));
}

template <bool left>
int shift(lua_State* state)
{
    const std::uint32_t word = word_at(state, 1);
    const std::uint32_t places = word_at(state, 2);
    return push_word(state, places >= 32 ? 0 : left ? word << places : word >> places);
}

int test_flags(lua_State* state)
{
    const std::uint32_t word = word_at(state, 1);
    lua_pushboolean(state, (word & word_at(state, 2)) != 0);
    return 1;
}

int clear_flags(lua_State* state)
{
    const std::uint32_t word = word_at(state, 1);
    return push_word(state, word & ~word_at(state, 2));
}

constexpr luaL_Reg global_functions[] = {
    {"print", print},
    {"_argc", argument_count},
    {"_argv", argument},
    {"_script_depth", script_depth},
    {},
};

constexpr luaL_Reg bit_functions[] = {
    {"band", fold_words<std::bit_and<>>},
    {"bor", fold_words<std::bit_or<>>},
    {"bxor", fold_words<std::bit_xor<>>},
    {"bnot", complement},
    {"lshift", shift<true>},
    {"rshift", shift<false>},
    {},
};

constexpr luaL_Reg flag_functions[] = {
    {"test", test_flags},
    {"set", fold_words<std::bit_or<>>},
    {"clear", clear_flags},
    {},
};

} // namespace

void open_host_library(lua_State* state, LuaScript& host)
{
    const int top = lua_gettop(state);
    lua_atpanic(state, panic);
    luaL_register(state, "_G", global_functions);
    luaL_register(state, "bit", bit_functions);
    luaL_register(state, "flag", flag_functions);

    lua_getglobal(state, "coroutine");
    lua_getfield(state, -1, "resume");
    lua_pushlightuserdata(state, &host);
    lua_pushcclosure(state, coroutine_resume, 2);
    lua_setglobal(state, "coroutine_resume");
    lua_settop(state, top);
}

int add_call_stack(lua_State* state)
{
    lua_pushstring(state, (error_text(state, 1) + call_stack(state, 1)).c_str());
    return 1;
}

void log_lines(std::string_view text)
{
    do {
        const std::string_view line = text.substr(0, text.find('\n'));
        LogPrintA(CP_UTF8, line);
        text.remove_prefix(std::min(line.size() + 1, text.size()));
    } while (!text.empty());
}

} // namespace script

void pellmar::bind_to_global_for_lua(lua_State* state, const char* key,
                                     const std::function<void(lua_State*)>& registration)
{
    static char mark;
    const int top = lua_gettop(state);
    lua_getglobal(state, key);
    if (lua_touserdata(state, -1) != &mark) {
        lua_pushlightuserdata(state, &mark);
        lua_setglobal(state, key);
        registration(state);
    }
    lua_settop(state, top);
}
