// The battle's script functions that speak to Lua directly: they answer with tables, or with
// more values than the binder makes. Registered once for each script state.

#include "battle/life_cycle.h"
#include "battle/population.h"
#include "battle/system.h"
#include "bindings/families.h"
#include "camp/facilities.h"
#include "corex/work_buffer.h"
#include "data/info/tables.h"
#include "data/info/unit_row.h"
#include "data/item/item_list.h"
#include "data/valet/build_up.h"
#include "data/valet/valets.h"
#include "data/valet/youriki.h"
#include "script/lua.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace bindings {
namespace {

using namespace pellmar;

/// Pushes a table of the values at the keys 1, 2, ... in order.
void push_list(lua_State* state, const std::vector<std::int32_t>& values)
{
    lua_createtable(state, static_cast<int>(values.size()), 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        lua_pushinteger(state, values[i]);
        lua_rawseti(state, -2, static_cast<int>(i + 1));
    }
}

int optional_int(lua_State* state, int index, int fallback)
{
    return static_cast<int>(luaL_optinteger(state, index, fallback));
}

/// Answers nothing but two zeros.
int two_zeros(lua_State* state)
{
    lua_settop(state, 0);
    lua_pushinteger(state, 0);
    lua_pushinteger(state, 0);
    return 2;
}

int reminiscence_numbers(lua_State* state)
{
    lua_settop(state, 0);
    lua_newtable(state);
    return 1;
}

int reset_disable_zako(lua_State* state)
{
    lua_settop(state, 0);
    return 0;
}

/// A shop's lists: the numbers of a table in order (numeric texts among them), or one number.
std::vector<std::int32_t> read_id_list(lua_State* state, int index)
{
    std::vector<std::int32_t> ids;
    if (lua_istable(state, index)) {
        const int top = lua_gettop(state);
        const int length = static_cast<int>(lua_objlen(state, index));
        for (int i = 1; i <= length; ++i) {
            lua_rawgeti(state, index, i);
            if (lua_isnumber(state, -1))
                ids.push_back(static_cast<std::int32_t>(lua_tointeger(state, -1)));
            lua_settop(state, top);
        }
    } else if (lua_isnumber(state, index)) {
        ids.push_back(static_cast<std::int32_t>(lua_tointeger(state, index)));
    }
    return ids;
}

/// The barn's background: a text, or a number taken as its text.
wstring_t read_name(lua_State* state, int index)
{
    if (!lua_isstring(state, index))
        return {};
    return wstring_t(utf8_to_wide_temp(lua_tostring(state, index)));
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
    const bool opened = camp::open_facility(kind, ids, name);
    lua_settop(state, 0);
    lua_pushboolean(state, opened);
    return 1;
}

int get_valets(lua_State* state)
{
    data::initialize_party();
    const int id = optional_int(state, 1, 0);
    lua_settop(state, 0);
    std::vector<std::int32_t> ids;
    for (const auto& [valet_id, valet] : data::valet_map()) {
        if (id == 0 || valet_id == id)
            ids.push_back(valet_id);
    }
    push_list(state, ids);
    return 1;
}

int get_build_up_cost(lua_State* state)
{
    const int id = optional_int(state, 1, 0);
    const bool affordable_only = lua_toboolean(state, 2) != 0;
    lua_settop(state, 0);
    std::vector<std::int32_t> costs = data::build_up_costs(id, affordable_only);
    // The first is what staying where it is costs.
    if (!costs.empty())
        costs.erase(costs.begin());
    push_list(state, costs);
    return 1;
}

int add_valet(lua_State* state)
{
    const int id = static_cast<int>(lua_tointeger(state, 1));
    lua_settop(state, 0);
    std::int32_t made = 0;
    bool is_new = false;
    if (id != 0 && data::valet_map().contains(id)) {
        made = id;
    } else if (id != 0) {
        const data::added_valet_t added = data::add_valet(id);
        made = added.valet ? id : 0;
        is_new = added.valet && added.is_new;
    }
    lua_pushinteger(state, made);
    lua_pushboolean(state, is_new);
    return 2;
}

/// The ids that an import left behind, in the order of their rows.
int cannot_import_items(lua_State* state)
{
    lua_settop(state, 0);
    std::vector<std::int32_t> ids(data::cannot_import_items().begin(),
                                  data::cannot_import_items().end());
    const auto order = [](std::int32_t id) {
        const info::unitinf_t* row = info::find_unitinf(id);
        return row ? row->sort_order : INT_MAX;
    };
    std::ranges::stable_sort(ids, {}, order);
    push_list(state, ids);
    return 1;
}

int push_trial(lua_State* state, const data::youriki_trial_t& trial)
{
    lua_pushinteger(state, static_cast<lua_Integer>(trial.status));
    lua_pushinteger(state, trial.rank);
    lua_pushinteger(state, trial.requirement);
    lua_pushinteger(state, trial.cost);
    return lua_gettop(state);
}

int try_set_youriki_rank(lua_State* state)
{
    const int id = optional_int(state, 1, 0);
    const int rank = optional_int(state, 2, 0);
    lua_settop(state, 0);
    return push_trial(state, data::try_set_valet_youriki_rank(id, rank));
}

int try_add_youriki_rank(lua_State* state)
{
    const int id = optional_int(state, 1, 0);
    const int delta = optional_int(state, 2, 1);
    lua_settop(state, 0);
    return push_trial(state, data::try_add_valet_youriki_rank(id, delta));
}

/// The script's own population: a table whose first element is the share of the room cells.
int add_initial_stop_sp(lua_State* state)
{
    if (const std::shared_ptr<battle::system_t> battle = battle::current_battle())
        battle::btl_add_initial_stop_sp(*battle, state, 1);
    lua_settop(state, 0);
    return 0;
}

struct global_t {
    const char* name;
    lua_CFunction function;
};

constexpr global_t globals[] = {
    {"BTL_GetZakoLevel", two_zeros},
    {"_DAT_Camp", dat_camp},
    {"BTL_GetValets", get_valets},
    {"BTL_GetBuildUpCost", get_build_up_cost},
    {"BTL_ResetDisableZako", reset_disable_zako},
    {"BTL_AddInitialStopSp", add_initial_stop_sp},
    {"BTL_AddValet", add_valet},
    {"BTL_GetCannotImportItems", cannot_import_items},
    {"_BTL_GetDungeonReminiscences", two_zeros},
    {"_BTL_GetReminiscenceNumbers", reminiscence_numbers},
    {"BTL_TrySetValetYourikiRank", try_set_youriki_rank},
    {"BTL_TryAddValetYourikiRank", try_add_youriki_rank},
};

} // namespace

void register_battle_script_functions(lua_State* state)
{
    for (const global_t& global : globals) {
        lua_pushcfunction(state, global.function);
        lua_setglobal(state, global.name);
    }
}

} // namespace bindings
