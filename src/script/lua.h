#pragma once

// Lua's C interface and the binding run time on top of it. Lua is built as C++, so its errors are
// exceptions and unwind native functions properly.

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}
#include <tolua++.h>
