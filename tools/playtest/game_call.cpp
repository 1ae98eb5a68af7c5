#include "game_call.h"

#include "script/host_library.h"
#include "script/lua.h"
#include "script/lua_script.h"

#include <string>

namespace playtest {
namespace {

/// Deeper tables, and so tables that hold themselves, are cut off.
constexpr int deepest_table = 8;

void copy_value(lua_State* from, int index, lua_State* to, int depth);

void copy_table(lua_State* from, int index, lua_State* to, int depth)
{
    lua_newtable(to);
    for (lua_pushnil(from); lua_next(from, index); lua_pop(from, 1)) {
        copy_value(from, lua_gettop(from) - 1, to, depth + 1);
        copy_value(from, lua_gettop(from), to, depth + 1);
        lua_rawset(to, -3);
    }
}

void copy_value(lua_State* from, int index, lua_State* to, int depth)
{
    lua_checkstack(from, 3);
    luaL_checkstack(to, 3, "too many results");
    const int type = lua_type(from, index);
    if (type == LUA_TNIL)
        lua_pushnil(to);
    else if (type == LUA_TBOOLEAN)
        lua_pushboolean(to, lua_toboolean(from, index));
    else if (type == LUA_TNUMBER)
        lua_pushnumber(to, lua_tonumber(from, index));
    else if (type == LUA_TSTRING)
        lua_pushlstring(to, lua_tostring(from, index), lua_objlen(from, index));
    else if (type == LUA_TTABLE && depth < deepest_table)
        copy_table(from, index, to, depth);
    else
        lua_pushstring(to, lua_typename(from, type));
}

/// Takes a source text; gives true and its results, or false and its error.
int run_source(lua_State* game)
{
    lua_pushcfunction(game, script::add_call_stack);
    const bool ran =
        luaL_loadbuffer(game, lua_tostring(game, 1), lua_objlen(game, 1), "=game") == 0 &&
        lua_pcall(game, 0, LUA_MULTRET, 2) == 0;
    lua_pushboolean(game, ran);
    lua_replace(game, 2);
    return lua_gettop(game) - 1;
}

} // namespace

int call_in_game(lua_State* play)
{
    std::size_t length = 0;
    const char* source = luaL_checklstring(play, 1, &length);
    if (!LuaScript::Get())
        return luaL_error(play, "the game has no scripts yet");
    LuaScript& host = *LuaScript::Get();
    lua_State* game = host.state();
    const int base = lua_gettop(game);

    // Through the host, which holds back a change of script until the call has returned.
    lua_pushcfunction(game, run_source);
    lua_pushlstring(game, source, length);
    if (!host.protected_call(1, LUA_MULTRET))
        return luaL_error(play, "%s", host.last_error().c_str());

    const bool ran = lua_toboolean(game, base + 1);
    const int count = lua_gettop(game) - base - 1;
    for (int result = 0; result < count; ++result)
        copy_value(game, base + 2 + result, play, 0);
    lua_settop(game, base);
    return ran ? count : luaL_error(play, "%s", lua_tostring(play, -1));
}

} // namespace playtest
