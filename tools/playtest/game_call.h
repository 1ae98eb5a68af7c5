#pragma once

struct lua_State;

namespace playtest {

/// Runs the source text that is argument 1 of `play` in the game's Lua state, and pushes copies of
/// its results. Tables are copied too; functions and objects arrive as the names of their types.
/// An error there is raised in `play`, and is no error of the game's.
int call_in_game(lua_State* play);

} // namespace playtest
