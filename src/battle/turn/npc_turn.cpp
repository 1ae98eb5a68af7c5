// The turns of the units that the AI drives: companions and enemies.

#include "battle/act/flow_orders.h"
#include "battle/logic/ai_record.h"
#include "battle/system.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/valet_unit.h"
#include "data/state/party.h"
#include "data/state/status.h"

namespace pellmar::battle::logic {

namespace {

/// What every AI unit does first in its turn: it forgets the turn before, and its streams move.
bool begin_npc_turn(npc_unit_t& unit)
{
    ai_t& ai = unit.get_ai();
    ai.roll_cache.clear();
    ai.order_stream.next();
    ai.usage_stream.next();
    return std::exchange(ai.started, true);
}

std::shared_ptr<act::on_enemy_t> on_enemy(const unit_t& enemy, partner_t partner)
{
    auto order = std::make_shared<act::on_enemy_t>();
    if (partner)
        order->targets = act::make_unit_id_pair(enemy, partner);
    else
        order->target = enemy.serial();
    return order;
}

} // namespace

void process_valet_turn(valet_unit_t& valet, order_list_t& orders, partner_t partner, bool full)
{
    hp_change_t h;
    if (full) {
        if (data::latest_result().is_decided())
            return;
        const bool started = begin_npc_turn(valet);
        valet.reaction_step(orders, false, nullptr);
        advance_unit_conditions(valet, orders, partner, false);
        collect_turn_effects(valet, orders, partner, h, effect_category::all, false);
        if (started && !valet.has_passive(info::passive::no_regeneration) && valet.is_alive()) {
            const double max_hp = h.max_hp(valet);
            if (data::status().tp > 0)
                regenerate(valet, max_hp);
            take_whole_points(valet.system(), valet, h);
        }
    } else {
        collect_turn_effects(valet, orders, partner, h, effect_category::all, false);
    }
    apply_valet_hp_change(valet, orders, h, partner);
}

void process_enemy_turn(enemy_unit_t& enemy, order_list_t& orders, partner_t partner)
{
    orders.push_back(on_enemy(enemy, partner));
    if (data::latest_result().is_decided())
        return;
    begin_npc_turn(enemy);
    const bool stopped = enemy.system().is_time_stopped();
    if (!stopped) {
        if (enemy.has_passive(info::passive::lurks) && try_lurk(enemy, orders, partner))
            return;
        std::int32_t& countdown = enemy.get_ai().escape_turns;
        if (countdown > 0)
            --countdown;
        enemy.reaction_step(orders, false, nullptr);
    }
    advance_unit_conditions(enemy, orders, partner, stopped);
    hp_change_t h;
    collect_turn_effects(enemy, orders, partner, h, effect_category::all, stopped);
    apply_enemy_hp_change(enemy, orders, h, partner);
    if (enemy.is_boss())
        grow_enemy(enemy, orders, partner);
}

} // namespace pellmar::battle::logic
