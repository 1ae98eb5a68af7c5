// What scripts put on a floor besides the party: units and objects by id, the floor's first
// enemies, traps, items and stops, and the selected item, on the floor or carried by an enemy.

#include "battle/floor_items.h"
#include "battle/life_cycle.h"
#include "battle/placement_chooser.h"
#include "battle/population.h"
#include "battle/system.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/lower.h"
#include "bindings/families.h"
#include "bindings/script_cells.h"
#include "bindings/item_selection.h"
#include "corex/numbers.h"
#include "data/info/tables.h"

namespace bindings {
namespace {

using namespace pellmar;
using battle::current_battle;

constexpr stratum::dir_t item_direction = stratum::dir::south;

/// Runs `place` on the battle; `none` without one.
template <class Result, class Place>
Result with_battle(Result none, Place place)
{
    const std::shared_ptr<battle::system_t> battle = current_battle();
    return battle ? place(*battle) : none;
}

int add_any_unit(int id, int x, int z, int dir, int level, int flags, int, int)
{
    return with_battle(0, [&](battle::system_t& battle) {
        return static_cast<int>(battle::btl_add_any_unit(battle, id, x, z, dir, level, flags));
    });
}

bool add_initial_enemy(int kind, int count)
{
    return with_battle(false, [&](battle::system_t& battle) {
        const std::optional<std::int32_t> given =
            count == no_int_value ? std::nullopt : std::optional(count);
        return battle::add_initial_enemy(battle, kind, given);
    });
}

bool add_select_item(int x, int z)
{
    const data::item_t* selected = item_selection().item();
    const info::unitinf_t* row = selected ? info::find_unitinf(selected->id) : nullptr;
    if (!row)
        return false;
    return with_battle(false, [&](battle::system_t& battle) {
        horizontal_t position = to_grid(x, z);
        stratum::dir_t dir = item_direction;
        // Where the floor chooses, a step clear of the player.
        if (!battle::place_object(battle, battle::placed_object_t::of(*row), position, dir, 1,
                                  false, 0.0))
            return false;
        return battle::put_item(battle, *row, position, battle::drop_mode::dropped, *selected)
                   .item != nullptr;
    });
}

bool carry_enemy(int serial)
{
    return with_battle(false, [&](battle::system_t& battle) {
        const battle::unit_ptr unit = battle.units.by_serial(static_cast<battle::serial_t>(serial));
        battle::enemy_unit_t* enemy = unit ? unit->as<battle::enemy_unit_t>() : nullptr;
        if (!enemy || !unit->flags.is_hostile())
            return false;
        // A boss holds whatever it is given; an ordinary enemy one thing at a time.
        if (!unit->flags.is_boss() && !enemy->params().carried.empty())
            return false;
        const data::item_t* selected = item_selection().item();
        if (!selected)
            return false;
        enemy->push_carried_front(*selected);
        item_selection().clear();
        return true;
    });
}

} // namespace

void bind_battle_population(script::Binder& bind)
{
    bind("_BTL_AddAnyUnit", add_any_unit);
    bind("_BTL_AddInitialEnemy", add_initial_enemy);
    bind("_BTL_AddInitialRescueEnemy", [](int) { return add_initial_enemy(0, 1); });
    bind("_BTL_AddInitialTrap", [](bool no_warp_traps, int, int, int) {
        return with_battle(false, [&](battle::system_t& battle) {
            return battle::add_initial_traps(battle, false, no_warp_traps);
        });
    });
    bind("BTL_AddInitialItem", [] {
        return with_battle(false, [](battle::system_t& battle) {
            return battle::btl_add_initial_item(battle, false);
        });
    });
    bind("BTL_AddInitialStop", [] {
        return with_battle(false,
                           [](battle::system_t& battle) { return battle::btl_add_initial_stops(battle); });
    });
    bind("_BTL_AddSelectItem", add_select_item);
    bind("_BTL_CarryEnemy", carry_enemy);
}

} // namespace bindings
