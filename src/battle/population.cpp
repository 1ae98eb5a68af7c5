#include "battle/population.h"

#include "battle/floor_creation.h"
#include "battle/floor_items.h"
#include "battle/interface/interface.h"
#include "battle/logic/placement.h"
#include "battle/spawners.h"
#include "battle/state/distributer.h"
#include "battle/stratum/floor_tables.h"
#include "battle/system.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/lower.h"
#include "battle/unit/passive_queries.h"
#include "core/nodes/driver.h"
#include "corex/code_page.h"
#include "corex/log.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/drop_tables.h"
#include "data/info/floor_row.h"
#include "data/info/ids.h"
#include "data/info/passive_row.h"
#include "data/info/tables.h"
#include "data/passive/condition_table.h"
#include "data/state/dungeon.h"
#include "data/state/script_values.h"
#include "script/lua.h"

#include <cmath>
#include <map>

namespace pellmar::battle {
namespace {

/// The special floor objects that a terrain may forbid, with their bits in its row.
struct special_object_t {
    std::int32_t id;
    std::uint8_t bit;
};
constexpr std::int32_t sleeping_stone = 0x3F3;
constexpr std::int32_t terrain_object = 0x3F6;
constexpr special_object_t special_objects[] = {
    {sleeping_stone, 0x01}, {terrain_object, 0x02}, {0x3F7, 0x04}, {0x3F5, 0x08}, {0x3F8, 0x20}};

constexpr std::int32_t variant_run_limit = 3;
constexpr std::int32_t variant_a = 0;
constexpr std::int32_t variant_b = 3;

/// The special objects that may be placed now, by id.
std::map<std::int32_t, bool> allowed_special_objects(const system_t& system, bool rooms)
{
    std::uint8_t bits = 0xFF;
    if (system.floor_info.row)
        bits = stratum::find_fieldinf(system.floor_info.row->field()).special_objects;
    std::map<std::int32_t, bool> allowed;
    for (const special_object_t& object : special_objects)
        allowed[object.id] = (bits & object.bit) != 0;
    if (system.floor_info.special.has(special_content_t::aura))
        allowed[terrain_object] = false;
    if (!rooms) {
        for (auto& [id, ok] : allowed)
            ok = ok && id == sleeping_stone;
    }
    return allowed;
}

bool disallowed(const std::map<std::int32_t, bool>& allowed, std::int32_t id)
{
    const auto found = allowed.find(id);
    return found != allowed.end() && !found->second;
}

struct stop_lists_t {
    std::vector<const info::unitinf_t*> enemies;
    std::vector<const info::unitinf_t*> objects;

    void sort_in(const info::unitinf_t& row)
    {
        if (row.kind == info::unit_kind::creature)
            enemies.push_back(&row);
        else if (row.kind >= info::unit_kind::portal)
            objects.push_back(&row);
    }
};

/// 1 and the number of the floor's enemy columns that draw the terrain object, or above 1 the
/// square root of that and 2. Worked out once for a battle.
double terrain_factor(system_t& system)
{
    double& factor = system.population.terrain_factor;
    if (!std::isnan(factor))
        return factor;
    double value = 1.0;
    const info::floorinf_t* header = info::find_floorinf(info::floor_header_id);
    const info::floorinf_t* row = system.floor_info.row;
    if (header && row) {
        for (std::size_t i = 0; i < std::size(header->enemy_weights); ++i) {
            const auto id = static_cast<std::int32_t>(header->enemy_weights[i]);
            const info::unitinf_t* unit = id != 0 ? info::find_unitinf(id) : nullptr;
            if (unit && row->enemy_weights[i] > 0 && unit->attracts_terrain_object)
                value += 1.0;
        }
    }
    factor = value > 1.0 ? std::sqrt(value + 2.0) : value;
    return factor;
}

/// Every enemy, then every object of the lists, on a cell of the candidates.
bool place_stops(system_t& system, const stop_lists_t& lists, const cell_list_t& candidates)
{
    bool added = false;
    for (const info::unitinf_t* row : lists.enemies) {
        horizontal_t position = horizontal_t::none();
        stratum::dir_t dir = stratum::dir::south;
        if (!choose_cell(system, placed_object_t::of(*row), position, dir, candidates, 0.0))
            continue;
        enemy_request_t request{.position = position, .dir = dir};
        added = make_enemy(system, *row, request).enemy != nullptr || added;
    }
    for (const info::unitinf_t* row : lists.objects) {
        horizontal_t position = horizontal_t::none();
        stratum::dir_t dir = stratum::dir::south;
        if (!choose_cell(system, placed_object_t::of(*row), position, dir, candidates, 0.0))
            continue;
        added = make_lower(system, *row, position, 0, 0) != nullptr || added;
    }
    return added;
}

std::int32_t range_count(xorshift64_t& stream, info::count_range_t range)
{
    if (range.min >= range.max)
        return range.min;
    return Xorshift::uniform_int(stream, range.min, range.max);
}

/// The kind-84 passives of a fresh enemy may have it lie in wait from the start.
void maybe_lurk(system_t& system, enemy_unit_t& enemy)
{
    if (enemy.flags.is_mutant() || enemy.is_boss() || !enemy.has_passive(info::passive::lurks))
        return;
    float chance = 0.0f;
    for (const info::passiveinf_t* row : enemy.passives(info::passive::lurks))
        chance = std::max({chance, row->amount, row->rate, row->extra});
    const info::conditioninf_t* lurking = info::find_conditioninf(condition_id::lurking);
    if (!lurking || !Xorshift::bernoulli(enemy.seed_stream(), chance))
        return;
    enemy.conditions_for_change().add(*lurking, std::numeric_limits<std::int32_t>::max());
    enemy.drop_caches();
    const Interface::interface_t& facade = system.facade();
    // Its actor was set up before it lay in wait, with the badges and auras it had then.
    facade.driver_a()->push(
        facade.actor_condition(enemy.serial(), badge_ids(enemy), condition_auras(enemy)));
    facade.driver_a()->push(facade.modify_actor(enemy.serial(), enemy.row().look(), 1.0f, 1.0f,
                                                Interface::marker_kind::enemy));
    facade.driver_a()->push(facade.footer_text(enemy.serial(), enemy.log_name()));
}

/// The start of an error line about the script line that called: "path(line): error: ".
std::string script_position(lua_State* state)
{
    lua_Debug call{};
    if (lua_getstack(state, 1, &call) == 0 || lua_getinfo(state, "Sl", &call) == 0)
        return "(0): error: ";
    return std::string(call.short_src) + "(" + std::to_string(call.currentline) + "): error: ";
}

struct variant_coin_t {
    bool last_side = false;
    std::int32_t run = 0;
};

variant_coin_t& variant_coin()
{
    static variant_coin_t coin;
    return coin;
}

xorshift32_t load_variant_stream()
{
    std::int32_t word = 0;
    if (data::ivalue_list().size() > data::ivalue::variant_seed)
        word = data::get_ivalue(data::ivalue::variant_seed);
    while (word == 0)
        word = static_cast<std::int32_t>(xorshift128_next());
    return xorshift32_t(static_cast<std::uint32_t>(word));
}

bool toss_variant_coin()
{
    variant_coin_t& coin = variant_coin();
    xorshift32_t stream = load_variant_stream();
    bool side = !coin.last_side;
    if (coin.run < variant_run_limit)
        side = stream.canonical() < 0.5;
    data::set_ivalue(data::ivalue::variant_seed, static_cast<std::int32_t>(stream.state));
    if (side == coin.last_side && coin.run > 0) {
        ++coin.run;
    } else {
        coin.last_side = side;
        coin.run = 1;
    }
    return side;
}

/// Where a new floor object may go: some trap kinds keep out of the player's room, and traps
/// keep their distance from the player.
struct any_unit_spacing_t {
    std::int32_t radius = 0;
    bool avoid_player_room = false;
};

any_unit_spacing_t spacing_for(const system_t& system, const info::unitinf_t& row)
{
    if (!row.is_trap_like())
        return {};
    const bool warp_like = row.trap == info::trap_kind::exit || row.trap == info::trap_kind::warp ||
                           row.trap == info::trap_kind::special_warp;
    if (!warp_like)
        return {6, false};
    return {system.floor_info.kind() == info::floor_kind::special ? 6 : 0, true};
}

} // namespace

race_distributer_t& encounter_table(system_t& system)
{
    std::shared_ptr<race_distributer_t>& table = system.population.races;
    if (!table)
        table = std::make_shared<race_distributer_t>(system.seeds);
    const info::floorinf_t* row = system.floor_info.row;
    if (table->entries.empty() && row) {
        const info::floorinf_t* header = info::find_floorinf(info::floor_header_id);
        for (std::size_t i = 0; header && i < std::size(row->enemy_weights); ++i) {
            if (row->enemy_weights[i] > 0)
                table->entries.push_back(
                    {row->enemy_weights[i], static_cast<std::int32_t>(header->enemy_weights[i])});
        }
        table->prepare();
    }
    return *table;
}

std::int32_t pick_race(race_distributer_t& table)
{
    double left = Xorshift::canonical(table.selection) * (table.upper - table.lower) + table.lower;
    for (const auto& entry : table.entries) {
        if (entry.weight > left)
            return entry.value;
        left -= entry.weight;
    }
    return 0;
}

picked_enemy_t pick_encounter(system_t& system)
{
    return resolve_enemy_variant(pick_race(encounter_table(system)));
}

picked_enemy_t resolve_enemy_variant(std::int32_t id)
{
    const info::unitinf_t* row = info::find_unitinf(id);
    if (!row || !row->shape_changer)
        return {id, row};
    const std::int32_t family = id / 10 * 10;
    const std::int32_t chosen = toss_variant_coin() ? family + variant_a : family + variant_b;
    if (chosen == id)
        return {id, row};
    if (const info::unitinf_t* other = info::find_unitinf(chosen))
        return {chosen, other};
    return {id, row};
}

std::int32_t population_level(const system_t& /*system*/, const info::floorinf_t& reference)
{
    return reference.level;
}

bool btl_add_initial_stops(system_t& system)
{
    const info::floorinf_t* reference = reference_floor(system, reference_kind::trap);
    if (!reference)
        return false;
    const bool rooms = btl_add_initial_stop(system, reference->stops[0], false, true, false);
    const bool corridors = btl_add_initial_stop(system, reference->stops[1], true, false, true);
    return rooms || corridors;
}

bool btl_add_initial_stop(system_t& system, info::count_range_t range, bool corridors, bool rooms,
                          bool fixed_list)
{
    std::int32_t count = range_count(system.streams.placement, range);
    if (!fixed_list && count < 1)
        return false;
    const info::floorinf_t* reference = reference_floor(system, reference_kind::trap);
    const std::int32_t level =
        reference ? population_level(system, *reference) : system.floor_info.level;
    const std::int32_t difficulty = system.difficulty.id;
    const std::map<std::int32_t, bool> allowed = allowed_special_objects(system, rooms);

    stop_lists_t lists;
    if (fixed_list) {
        for (const info::unitinf_t* row :
             info::fixed_entries(info::drop_list::stoppers, level, difficulty)) {
            if (!disallowed(allowed, row->id & 0xFFFFFF))
                lists.sort_in(*row);
        }
    }

    info::weighted_rows_t table;
    for (const info::weighted_row_t& entry :
         info::select_entries(info::drop_list::stoppers, level, difficulty).entries) {
        if (!disallowed(allowed, entry.row->id))
            table.add(entry.weight, *entry.row);
    }
    if (!table.entries.empty() && !system.floor_info.special.has(special_content_t::aura)) {
        const double factor = terrain_factor(system);
        const double before = table.total;
        if (factor != 1.0) {
            info::weighted_rows_t scaled;
            for (const info::weighted_row_t& entry : table.entries)
                scaled.add(entry.row->id == terrain_object ? entry.weight * factor : entry.weight,
                           *entry.row);
            table = std::move(scaled);
            if (table.total > before)
                count =
                    static_cast<std::int32_t>(std::ceil(std::sqrt(table.total / before) * count));
        }
    }
    for (std::int32_t i = 0; i < count; ++i) {
        if (const info::unitinf_t* row = info::draw_weighted(system.streams.placement, table))
            lists.sort_in(*row);
    }

    const cell_list_t candidates =
        candidate_cells(system, {.radius = 1, .corridors_only = corridors, .rooms_only = rooms});
    return place_stops(system, lists, candidates);
}

std::int32_t add_initial_stop_sp(system_t& system, double percent,
                                 const std::vector<stop_sp_entry_t>& entries)
{
    if (!(percent > 0))
        return 0;
    std::map<std::int32_t, double> weights;
    for (const stop_sp_entry_t& entry : entries) {
        if (entry.id != 0)
            weights[entry.id] += entry.weight;
    }
    std::vector<const info::unitinf_t*> bag;
    for (const auto& [id, weight] : weights) {
        const info::unitinf_t* row = info::find_unitinf(id);
        if (!row || !(weight >= 1.0))
            continue;
        bag.insert(bag.end(), static_cast<std::size_t>(weight), row);
    }
    if (bag.empty())
        return 0;

    cell_list_t candidates = candidate_cells(system, {.radius = 1, .rooms_only = true});
    std::erase_if(candidates, [&](stratum::grid_no cell) {
        const horizontal_t at = stratum::index_to_grid(cell);
        return std::ranges::any_of(system.units.all(),
                                   [&](const unit_ptr& unit) { return unit->area().contains(at); });
    });
    const auto cells = static_cast<double>(candidates.size());
    const std::int64_t target =
        std::min<std::int64_t>(static_cast<std::int64_t>(cells * percent / 100.0),
                               static_cast<std::int64_t>(candidates.size()));
    std::int32_t placed = 0;
    for (std::int64_t k = 0; k < 2 * target && placed < target && !candidates.empty(); ++k) {
        const info::unitinf_t& row = *bag[static_cast<std::size_t>(k) % bag.size()];
        horizontal_t position = horizontal_t::none();
        stratum::dir_t dir = stratum::dir::south;
        if (!choose_cell(system, placed_object_t::of(row), position, dir, candidates, 0.0))
            continue;
        if (!make_lower(system, row, position, 0, 0))
            continue;
        remove_candidate(candidates, stratum::grid_index(position));
        ++placed;
    }
    return placed;
}

void btl_add_initial_stop_sp(system_t& system, lua_State* state, int index)
{
    const std::string where = script_position(state);
    std::vector<stop_sp_entry_t> entries;
    double c = 0.0;
    if (lua_istable(state, index)) {
        lua_rawgeti(state, index, 1);
        c = lua_isnumber(state, -1) ? lua_tonumber(state, -1) : 0.0;
        lua_pop(state, 1);
    }
    // Without a share of the cells to fill, the rest of the table is not read.
    if (lua_istable(state, index) && c > 0) {
        const int length = static_cast<int>(lua_objlen(state, index));
        for (int i = 2; i <= length; ++i) {
            lua_rawgeti(state, index, i);
            if (lua_istable(state, -1)) {
                const int size = static_cast<int>(lua_objlen(state, -1));
                if (size == 0) {
                    LogPrint(utf8_to_wide(where + "BTL_AddInitialStopSp: empty x[" +
                                          std::to_string(i) + "]"));
                } else {
                    lua_rawgeti(state, -1, 1);
                    const auto id = lua_isnumber(state, -1)
                                        ? static_cast<std::int32_t>(lua_tointeger(state, -1))
                                        : 0;
                    lua_pop(state, 1);
                    double weight = 1.0;
                    if (size >= 2) {
                        lua_rawgeti(state, -1, 2);
                        weight = lua_isnumber(state, -1) ? lua_tonumber(state, -1) : 1.0;
                        lua_pop(state, 1);
                    }
                    entries.push_back({id, weight});
                }
            } else if (lua_type(state, -1) == LUA_TNUMBER) {
                entries.push_back({static_cast<std::int32_t>(lua_tointeger(state, -1)), 1.0});
            } else {
                LogPrint(utf8_to_wide(where + "BTL_AddInitialStopSp: unknown x[" +
                                      std::to_string(i) + "]"));
            }
            lua_pop(state, 1);
        }
    }
    add_initial_stop_sp(system, c, entries);
    lua_settop(state, 0);
}

bool rescue_gate(system_t& system, rescue_state_t& state, const info::unitinf_t& row)
{
    if (state.forced > 0) {
        --state.forced;
        return true;
    }
    if (!state.optional || !rescue_species_missing(row))
        return false;
    state.optional = false;
    data::dungeon_state_t& dungeon = data::dungeon_state_for_change();
    if (!rescue_condition(system) || !rescue_target(row))
        return false;
    ++system.population.rescue_count;
    ++dungeon.rescue_count;
    return true;
}

bool chance_gate(float probability)
{
    if (!(probability > 0))
        return false;
    data::dungeon_state_t& dungeon = data::dungeon_state_for_change();
    if (probability >= 1)
        return true;
    return dungeon.streams[static_cast<std::size_t>(data::stream::rescue)].canonical() <
           probability;
}

bool add_initial_enemy(system_t& system, std::int32_t kind, std::optional<std::int32_t> count)
{
    if (!count) {
        if (const info::floorinf_t* row = system.floor_info.row)
            count = range_count(system.streams.placement, row->enemies);
        else
            count = std::max(1, system.floor ? system.floor->room_count() - 1 : 0);
    }
    if (*count < 1)
        return false;

    initial_population_t population{.requested = *count};
    if (kind == 1) {
        population.rescue.forced = 1;
    } else if (kind == 2) {
        data::dungeon_state_t& dungeon = data::dungeon_state_for_change();
        const double all = btconfig_float(config::entry::all_rescue_chance, 0.1f);
        auto& stream = dungeon.streams[static_cast<std::size_t>(data::stream::rescue)];
        population.rescue.forced =
            Xorshift::bernoulli(stream, all) ? std::numeric_limits<std::int32_t>::max() : 0;
    }
    population.rescue.optional = kind != 1 && system.population.mutant_reserved;

    std::optional<cell_list_t> candidates;
    if (kind == 2) {
        const std::int32_t radius = data::get_ivalue(data::ivalue::special_floor) != 0 ? 3 : 1;
        candidates = candidate_cells(system, {.radius = radius});
    }

    std::int32_t placed = 0;
    const std::int32_t attempts = 5 + static_cast<std::int32_t>(1.5 * *count);
    for (std::int32_t attempt = 0; attempt < attempts; ++attempt) {
        const double spread = std::sqrt(static_cast<double>(placed) / *count);
        const spawned_enemy_t spawned =
            spawn_initial_enemy(system, population, horizontal_t::none(), candidates, spread);
        if (!spawned.enemy)
            continue;
        if (spawned.actor)
            maybe_lurk(system, *spawned.enemy);
        if (++placed >= *count)
            return true;
    }
    return false;
}

serial_t btl_add_any_unit(system_t& system, std::int32_t id, std::int32_t x, std::int32_t z,
                          std::int32_t dir, std::int32_t level, std::int32_t flags)
{
    const info::unitinf_t* row = info::find_unitinf(id);
    if (!row)
        return 0;
    horizontal_t position{x == no_int_value ? no_int_value : x + 2,
                          z == no_int_value ? no_int_value : z + 2};
    const any_unit_spacing_t spacing = spacing_for(system, *row);
    bool placed = false;
    stratum::dir_t facing = dir;
    for (std::int32_t r = spacing.radius; r >= 0 && !placed; --r)
        placed = place_object(system, placed_object_t::of(*row), position, facing, r,
                              spacing.avoid_player_room, 0.0);
    if (!placed)
        return 0;

    if (row->kind == info::unit_kind::creature) {
        // A cell that the script names is kept as it is, but a creature only stands where there
        // is ground and nobody else: one in the rock would be out of every reach and of the map.
        if (!logic::can_place_at(logic::placement_t::of(system, *row), position))
            return 0;
        const enemy_request_t request{.position = position,
                                      .dir = facing,
                                      .level = level == no_int_value
                                                    ? std::nullopt
                                                    : std::optional(level),
                                      .boss = (flags & 1) != 0,
                                      .rescue = (flags & 2) != 0};
        const made_enemy_t made = make_enemy(system, *row, request);
        return made.enemy ? made.enemy->serial() : 0;
    }
    if (row->kind == info::unit_kind::none || row->kind == info::unit_kind::member)
        return 0;
    const lower_ptr object = make_lower(system, *row, position, level, flags);
    return object ? object->serial() : 0;
}

} // namespace pellmar::battle
