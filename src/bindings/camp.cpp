// The script's way into the camp and its facilities.

#include "bindings/families.h"
#include "camp/facilities.h"
#include "corex/code_page.h"
#include "script/lua.h"

#include <vector>

namespace bindings {
namespace {

using namespace pellmar;

/// Whether the value at `index` reads as a number, as a numeric text does.
bool is_number(lua_State* state, int index)
{
    return lua_isnumber(state, index) != 0;
}

/// A shop's lists: the numbers of a table in order (numeric texts among them), or one number.
std::vector<std::int32_t> read_id_list(lua_State* state, int index)
{
    std::vector<std::int32_t> ids;
    if (lua_istable(state, index)) {
        const int length = static_cast<int>(lua_objlen(state, index));
        for (int i = 1; i <= length; ++i) {
            lua_rawgeti(state, index, i);
            if (is_number(state, -1))
                ids.push_back(static_cast<std::int32_t>(lua_tointeger(state, -1)));
            lua_pop(state, 1);
        }
    } else if (is_number(state, index)) {
        ids.push_back(static_cast<std::int32_t>(lua_tointeger(state, index)));
    }
    return ids;
}

/// The barn's background: a text, or a number taken as its text.
wstring_t read_name(lua_State* state, int index)
{
    if (!lua_isstring(state, index))
        return {};
    return wstring_t(utf8_to_wide(lua_tostring(state, index)));
}

/// `_DAT_Camp(kind, argument)`: opens the facility of `kind` and answers whether the visit was
/// asked for. Only the shops read the argument as a list, and only the barn as a name.
int dat_camp(lua_State* state)
{
    constexpr std::int32_t shop = 2, exchange = 6, barn = 7;
    const auto kind = static_cast<std::int32_t>(luaL_optinteger(state, 1, 0));
    const std::vector<std::int32_t> ids =
        kind == shop || kind == exchange ? read_id_list(state, 2) : std::vector<std::int32_t>{};
    const wstring_t name = kind == barn ? read_name(state, 2) : wstring_t{};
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
