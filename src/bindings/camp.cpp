// The script's way into the camp and its facilities.

#include "bindings/families.h"
#include "camp/facilities.h"
#include "corex/code_page.h"
#include "script/lua.h"

#include <vector>

namespace bindings {
namespace {

using namespace pellmar;

/// A shop's lists: the numbers of a table in order, or one number.
std::vector<std::int32_t> read_id_list(lua_State* state, int index)
{
    std::vector<std::int32_t> ids;
    if (lua_type(state, index) == LUA_TNUMBER) {
        ids.push_back(static_cast<std::int32_t>(lua_tointeger(state, index)));
    } else if (lua_istable(state, index)) {
        const int length = static_cast<int>(lua_objlen(state, index));
        for (int i = 1; i <= length; ++i) {
            lua_rawgeti(state, index, i);
            if (lua_type(state, -1) == LUA_TNUMBER)
                ids.push_back(static_cast<std::int32_t>(lua_tointeger(state, -1)));
            lua_pop(state, 1);
        }
    }
    return ids;
}

wstring_t read_name(lua_State* state, int index)
{
    if (lua_type(state, index) != LUA_TSTRING)
        return {};
    return wstring_t(utf8_to_wide(lua_tostring(state, index)));
}

/// `_DAT_Camp(kind, argument)`: opens the facility of `kind` and answers whether the visit was
/// asked for.
int dat_camp(lua_State* state)
{
    const auto kind = static_cast<std::int32_t>(luaL_optinteger(state, 1, 0));
    const std::vector<std::int32_t> ids = read_id_list(state, 2);
    const wstring_t name = read_name(state, 2);
    lua_settop(state, 0);
    const bool opened = camp::open_facility(kind, ids, name);
    lua_pushboolean(state, opened);
    return 1;
}

} // namespace

void bind_camp(script::Binder& bind)
{
    bind.native("_DAT_Camp", dat_camp);
}

} // namespace bindings
