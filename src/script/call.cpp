#include "script/call.h"

#include "corex/numbers.h"
#include "script/lua.h"
#include "script/lua_script.h"

#include <type_traits>

namespace pellmar::lua {

namespace {

constexpr int stack_room = 32;

/// Without metamethods, which could raise an error where nothing catches it.
void push_field(lua_State* state, int table, std::string_view name)
{
    lua_pushlstring(state, name.data(), name.size());
    lua_rawget(state, table);
}

} // namespace

call_t::call_t(std::string_view function) : call_t(GetScriptState(), function) {}

call_t::call_t(lua_State* state, std::string_view function) : state_(state)
{
    if (!state_)
        return;
    base_ = lua_gettop(state_);
    if (!lua_checkstack(state_, stack_room))
        return;
    push_field(state_, LUA_GLOBALSINDEX, function);
    exists_ = lua_isfunction(state_, -1);
}

call_t::call_t(lua_State* state, std::string_view table, std::string_view function)
    : call_t(state, table)
{
    exists_ = false;
    if (!state_ || lua_gettop(state_) == base_ || !lua_istable(state_, -1))
        return;
    push_field(state_, base_ + 1, function);
    lua_replace(state_, base_ + 1);
    exists_ = lua_isfunction(state_, -1);
}

call_t::~call_t()
{
    if (state_)
        lua_settop(state_, base_);
}

std::int32_t call_t::integer(int result) const
{
    return real_to_int(number(result));
}

double call_t::number(int result) const
{
    const int index = stack_index(result);
    return index ? lua_tonumber(state_, index) : 0.0;
}

bool call_t::boolean(int result) const
{
    const int index = stack_index(result);
    return index && lua_toboolean(state_, index);
}

std::string call_t::text(int result) const
{
    const int index = stack_index(result);
    if (!index)
        return {};
    // Reading a number as text turns it into one, so a copy is read.
    lua_pushvalue(state_, index);
    std::size_t size = 0;
    const char* const characters = lua_tolstring(state_, -1, &size);
    std::string text(characters ? characters : "", size);
    lua_pop(state_, 1);
    return text;
}

ScriptValue call_t::value(int result) const
{
    const int index = stack_index(result);
    switch (index ? lua_type(state_, index) : LUA_TNIL) {
    case LUA_TBOOLEAN: return boolean(result);
    case LUA_TNUMBER: return number(result);
    case LUA_TSTRING: return text(result);
    default: return {};
    }
}

int call_t::stack_index(int result) const
{
    return result >= 0 && result < result_count_ ? base_ + 1 + result : 0;
}

void call_t::push(bool value)
{
    lua_pushboolean(state_, value);
}

void call_t::push(double value)
{
    lua_pushnumber(state_, value);
}

void call_t::push(std::string_view value)
{
    lua_pushlstring(state_, value.data(), value.size());
}

void call_t::push(const ScriptValue& value)
{
    std::visit(
        [this]<class Plain>(const Plain& plain) {
            if constexpr (std::is_same_v<Plain, std::monostate>)
                lua_pushnil(state_);
            else
                push(plain);
        },
        value);
}

bool call_t::invoke(int arguments)
{
    exists_ = false;
    LuaScript* const host = LuaScript::Get();
    if (!host || !host->protected_call(arguments, LUA_MULTRET))
        return false;
    result_count_ = lua_gettop(state_) - base_;
    return lua_checkstack(state_, stack_room);
}

} // namespace pellmar::lua
