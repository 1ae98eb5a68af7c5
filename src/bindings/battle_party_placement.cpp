// The party's arrival on a floor, where the player stands, and the switches that the floor's
// population reads.

#include "battle/companion_walks.h"
#include "battle/life_cycle.h"
#include "battle/system.h"
#include "battle/unit/player_unit.h"
#include "battle/unit_registry.h"
#include "bindings/families.h"
#include "bindings/script_cells.h"
#include "corex/numbers.h"
#include "data/state/party.h"
#include "data/state/script_values.h"

namespace bindings {
namespace {

using namespace pellmar;
using battle::current_battle;

/// The member who leads the party: the one that the scripts chose, else the first present.
std::optional<std::int32_t> party_leader()
{
    const auto& members = data::exist_map();
    const std::int32_t chosen = data::get_ivalue(data::ivalue::active_player);
    if (members.contains(chosen))
        return chosen;
    const std::int32_t leader = members.empty() ? 0 : *members.begin();
    data::set_ivalue(data::ivalue::active_player, leader);
    return members.empty() ? std::nullopt : std::optional(leader);
}

bool set_player(int x, int z, int direction)
{
    const std::optional<std::int32_t> leader = party_leader();
    const std::shared_ptr<battle::system_t> battle = current_battle();
    if (!leader || !battle)
        return false;
    const battle::player_setup_t setup =
        battle::set_player(*battle, *leader, {to_grid(x), to_grid(z)}, direction, 1);
    // The party arrives without a sequence of its own, so the conditions go on the current chain.
    if (setup.made)
        battle::refresh_party_conditions(*battle, nullptr, setup.companion_chains);
    return setup.made;
}

battle::player_ptr active_player()
{
    const std::shared_ptr<battle::system_t> battle = current_battle();
    return battle ? battle->active_player() : nullptr;
}

int player_x()
{
    const battle::player_ptr player = active_player();
    return player ? to_script(player->position().x) : no_int_value;
}

int player_z()
{
    const battle::player_ptr player = active_player();
    return player ? to_script(player->position().z) : no_int_value;
}

int player_dir()
{
    const battle::player_ptr player = active_player();
    return player ? player->dir : -1;
}

int enemy_count()
{
    const std::shared_ptr<battle::system_t> battle = current_battle();
    if (!battle)
        return 0;
    // Every unit on the enemies' side counts, the bosses and the mutants among them.
    int count = 0;
    for (const battle::unit_ptr& unit : battle->units.all())
        count += unit->flags.is_hostile() ? 1 : 0;
    return count;
}

/// A switch of the battle's population; false without a battle.
template <class Change>
bool change_population(Change change)
{
    const std::shared_ptr<battle::system_t> battle = current_battle();
    if (!battle)
        return false;
    change(battle->population);
    return true;
}

void bind_switches(script::Binder& bind)
{
    using population_t = battle::population_state_t;
    bind("_BTL_ZakoKotodamaCanceller",
         [] { return change_population([](population_t& p) { p.kotodama.normal = false; }); });
    bind("_BTL_ZakoYoukonCanceller",
         [] { return change_population([](population_t& p) { p.youkon.normal = false; }); });
    bind("_BTL_ZakoYourikiCanceller",
         [] { return change_population([](population_t& p) { p.youriki.normal = false; }); });
    bind("_BTL_BossGrabCanceller", [] {
        return change_population([](population_t& p) {
            p.kotodama.boss = false;
            p.youkon.boss = false;
            p.youriki.boss = false;
        });
    });
    bind("BTL_ReserveZako",
         [] { return change_population([](population_t& p) { p.zako_reserved = true; }); });
    bind("BTL_ReserveMutant",
         [] { return change_population([](population_t& p) { p.mutant_reserved = true; }); });
}

} // namespace

void bind_battle_party_placement(script::Binder& bind)
{
    bind("_BTL_SetPlayer", set_player);
    bind("BTL_GetPlayerX", player_x);
    bind("BTL_GetPlayerZ", player_z);
    bind("BTL_GetPlayerDir", player_dir);
    bind("BTL_GetEnemyCount", enemy_count);
    bind_switches(bind);
}

} // namespace bindings
