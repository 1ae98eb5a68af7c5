#include "support/script/script_rig.h"

#include "script/lua.h"
#include "script/lua_script.h"
#include "script/variables.h"

namespace support {

script_rig_t::script_rig_t(std::function<void(lua_State*)> register_functions)
{
    script_environment.register_functions = std::move(register_functions);
    InitScriptSystem();
}

script_rig_t::~script_rig_t()
{
    ReleaseScriptSystem();
    script_environment = {};
    ScriptVarMap.clear();
    GlobalScriptVarMap.clear();
    MemoryVarList.clear();
}

std::string script_rig_t::run(std::string_view source)
{
    lua_State* const state = GetScriptState();
    const int base = lua_gettop(state);
    if (luaL_loadbuffer(state, source.data(), source.size(), "=test") == 0 &&
        !LuaScript::Get()->protected_call(0, LUA_MULTRET))
        return LuaScript::Get()->last_error();

    std::string text;
    for (int index = base + 1; index <= lua_gettop(state); ++index) {
        lua_getglobal(state, "tostring");
        lua_pushvalue(state, index);
        lua_call(state, 1, 1);
        text += index > base + 1 ? " " : "";
        text += lua_tostring(state, -1);
        lua_pop(state, 1);
    }
    lua_settop(state, base);
    return text;
}

std::string script_rig_t::eval(std::string_view expressions)
{
    return run("return " + std::string(expressions));
}

} // namespace support
