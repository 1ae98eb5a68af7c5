// The floor cleared at once, and item kinds appraised.

#include "battle/logic/floor_cleanup.h"

#include "battle/act/defeat_rules.h"
#include "battle/act/item_identification.h"
#include "battle/act/state_change.h"
#include "battle/act/unit_list.h"
#include "battle/system.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "data/item/party_items.h"
#include "data/state/dungeon.h"

namespace pellmar::battle::logic {

std::vector<serial_t> take_kind4_floor_objects(system_t& battle)
{
    const lower_list_t taken = battle.lowers.take_if(
        [](lower_t& object) { return object.row().kind == info::unit_kind::trap; });
    std::vector<serial_t> serials;
    serials.reserve(taken.size());
    for (const lower_ptr& object : taken)
        serials.push_back(object->serial());
    return serials;
}

void remove_kind4_floor_objects(system_t& battle, order_list_t& orders)
{
    for (const serial_t serial : take_kind4_floor_objects(battle)) {
        auto gone = std::make_shared<act::del_unit_actor_t>();
        gone->unit = serial;
        orders.push_back(std::move(gone));
    }
}

namespace {

/// The removal kinds of an enemy swept away: the ordinary side leaves as removed.
constexpr act::dead_reason swept_ordinary = 6;
constexpr act::dead_reason swept_third_side = 0;

bool on_third_side(const unit_t& unit)
{
    return unit.flags.has(unit_flag::boss);
}

/// The first enemy of the side in the order of the unit map.
enemy_ptr first_enemy(const system_t& battle, bool third_side)
{
    for (const unit_ptr& unit : battle.units.all()) {
        if (auto* enemy = unit->as<enemy_unit_t>(); enemy && on_third_side(*enemy) == third_side)
            return enemy->shared_self();
    }
    return nullptr;
}

} // namespace

order_list_t wipe_out_enemies(order_list_t&& orders, system_t& battle)
{
    remove_kind4_floor_objects(battle, orders);
    const player_ptr player = battle.active_player();
    for (const bool third_side : {false, true}) {
        while (const enemy_ptr enemy = first_enemy(battle, third_side)) {
            battle.units.erase(enemy->serial());
            auto dying = std::make_shared<act::dead_anime_t>();
            dying->unit = enemy->serial();
            orders.push_back(std::move(dying));
            act::collect_unit_with_dependents(orders, *enemy, nullptr);
            act::build_dead_to_hide(orders, player.get(), *enemy,
                                    third_side ? swept_third_side : swept_ordinary, nullptr, 0,
                                    false);
        }
    }
    return std::move(orders);
}

void set_item_appraised(std::int32_t id)
{
    if (id != 0)
        data::set_item_appraised(id);
}

bool appraise_item_kind(std::int32_t id)
{
    if (id == 0)
        return false;
    set_item_appraised(id);
    return data::dungeon_mark_once(id);
}

void present_item_footer(system_t& battle, act::action_t& order,
                         const std::function<bool(std::int32_t item_id)>& accept)
{
    act::identify_items_footer(battle, order, accept);
}

} // namespace pellmar::battle::logic
