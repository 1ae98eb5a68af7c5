#pragma once

struct lua_State;

/// Installs everything that scripts can ask of the game in a new Lua state. Returns 1.
int RegisterScriptInterface(lua_State* state);
