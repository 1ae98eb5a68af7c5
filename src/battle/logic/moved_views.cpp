// Once a use has moved units, what the player sees is worked out again: for a moved player from
// where it stood, for moved npc units from their own cells.

#include "battle/act/action.h"
#include "battle/act/condition_suborders.h"
#include "battle/act/screen_suborders.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/moved_units.h"
#include "battle/logic/player_view.h"
#include "battle/logic/skill_use.h"
#include "battle/system.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/player_unit.h"

#include <algorithm>

namespace pellmar::battle::logic {
namespace {

/// The aura that a unit's kind-119 passives size.
constexpr std::int32_t moving_aura = 2;

using moved_entry_t = std::pair<unit_ptr, horizontal_t>;

/// The moved units by serial: the map itself goes by address.
std::vector<moved_entry_t> by_serial(const moved_units_t& moved)
{
    std::vector<moved_entry_t> entries(moved.moved.begin(), moved.moved.end());
    std::ranges::stable_sort(entries, {}, [](const moved_entry_t& e) { return e.first->serial(); });
    return entries;
}

/// What the walk over the moved units met.
struct walk_t {
    player_unit_t* player = nullptr;
    horizontal_t player_from;
    bool npc_met = false;
    bool flag = false;
};

/// Remembers the first moved player; true for a unit that was one.
bool note_player(walk_t& walk, const moved_entry_t& entry)
{
    auto* player = entry.first->as<player_unit_t>();
    if (!player)
        return false;
    if (!walk.player) {
        walk.player = player;
        walk.player_from = entry.second;
    }
    return true;
}

void update_in_action(act::action_t& order, npc_unit_t& npc, horizontal_t from, walk_t& walk)
{
    system_t& battle = npc.system();
    const stratum::grid_no now = npc.cell();
    const stratum::grid_no before = stratum::grid_index(from);
    if (now != before && npc.in_party())
        mark_all_enemies(battle);
    const auto aura = [&order, &npc](bool on) {
        auto record = std::make_unique<act::change_aura_so>();
        const Interface::aura_param_t size = aura_size(npc);
        record->unit = npc.serial();
        record->aura = moving_aura;
        record->aura_a = size.a;
        record->aura_b = size.b;
        record->on = on;
        order.suborders.push_back(std::move(record));
    };
    const auto scoped = [&order, &walk](scoped_t&& scope) {
        act::build_discard_objects(order, scope, walk.flag, marker_mode_t::none, false);
    };
    update_npc_view(npc, now, before, true, scoped, aura, {});
}

/// After the walk: the moved player's view, or else the view of an unmoved one that moved units
/// may have changed.
template <class Orders>
std::int32_t finish_refresh(Orders& orders, system_t* battle, const walk_t& walk,
                            bool with_player_refresh)
{
    if (walk.player) {
        if constexpr (std::is_same_v<Orders, act::action_t>)
            update_player_view(orders, *walk.player, walk.player->cell(),
                               stratum::grid_index(walk.player_from), false, true);
        else
            update_player_view(orders, stratum::grid_index(walk.player_from),
                               walk.player->cell(), 0, true);
        return 1;
    }
    if (!walk.npc_met || !battle)
        return 0;
    const player_ptr player = battle->active_player();
    if (!player)
        return 0;
    if (!with_player_refresh)
        return -1;
    refresh_player_view(orders, *player, player->cell(), player->sight(), walk.flag, false);
    return 0;
}

/// Walks the moved units by serial, noting the player, and hands each npc with the cell it left
/// to `update`. Answers the battle they are in, or null for none.
template <class Update>
system_t* walk_moved(const moved_units_t& moved, walk_t& walk, Update update)
{
    system_t* battle = nullptr;
    for (const moved_entry_t& entry : by_serial(moved)) {
        battle = &entry.first->system();
        if (note_player(walk, entry))
            continue;
        if (auto* npc = entry.first->as<npc_unit_t>()) {
            walk.npc_met = true;
            walk.flag = true;
            update(*npc, entry.second);
        }
    }
    return battle;
}

} // namespace

std::int32_t refresh_moved_views(act::action_t& order, const moved_units_t& moved, bool arrivals,
                                 bool with_player_refresh)
{
    walk_t walk{.flag = arrivals};
    system_t* battle = walk_moved(moved, walk, [&](npc_unit_t& npc, horizontal_t before) {
        update_in_action(order, npc, before, walk);
    });
    return finish_refresh(order, battle, walk, with_player_refresh);
}

std::int32_t refresh_moved_views(order_list_t& orders, const moved_units_t& moved, bool arrivals,
                                 bool with_player_refresh)
{
    walk_t walk{.flag = arrivals};
    system_t* battle = walk_moved(moved, walk, [&](npc_unit_t& npc, horizontal_t before) {
        update_npc_view(orders, npc, stratum::grid_index(before), true);
    });
    return finish_refresh(orders, battle, walk, with_player_refresh);
}

} // namespace pellmar::battle::logic
