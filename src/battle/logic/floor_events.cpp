// Reinforcements, and the end of the alert and of the silence.

#include "battle/logic/floor_events.h"

#include "battle/act/look_orders.h"
#include "battle/act/state_change.h"
#include "battle/spawners.h"
#include "battle/system.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/player_unit.h"
#include "data/info/floor_row.h"
#include "data/state/dungeon.h"
#include "data/text/bt_text.h"

namespace pellmar::battle::logic {

namespace {

constexpr std::int32_t alert_end_text = 149;
constexpr std::int32_t silence_end_text = 263;
/// Reinforcements come facing this way.
constexpr stratum::dir_t arrival_dir = 4;

/// The number of hostile real targets that still stand.
std::int32_t standing_enemies(const system_t& battle)
{
    std::int32_t count = 0;
    for (const unit_ptr& unit : battle.units.all()) {
        if (unit->is_hostile() && !unit->row().scenery && unit->is_alive())
            ++count;
    }
    return count;
}

template <class Order>
bool end_state(const state_end_t& end, std::optional<alert_like_state_t>& slot, std::int32_t text)
{
    if (!slot)
        return false;
    if (--slot->turns > 0)
        return false;
    slot.reset();
    const unit_ptr actor = end.current_actor.lock();
    const serial_t owner = actor ? actor->serial() : 0;
    auto shown = std::make_shared<Order>(owner != 0 ? act::placement_t::unit(owner, true)
                                                    : act::placement_t::none(true));
    shown->on = false;
    end.orders.push_back(std::move(shown));
    const bt_text_t line = bt_text_expand(text);
    if (!line.empty()) {
        end.orders.push_back(std::make_shared<act::log_t>(
            owner != 0 ? act::placement_t::unit(owner, true) : act::placement_t::none(true),
            line.text()));
    }
    return true;
}

} // namespace

std::int32_t int_range_t::draw(int_range_t range, xorshift32_t& stream)
{
    return Xorshift::uniform_int(stream, range.low, range.high);
}

std::optional<reinforcement_clock_t> reinforcement_clock(const system_t& battle)
{
    const info::floorinf_t* row = battle.floor_info.row;
    if (!battle.population.reinforcements_enabled || !row || row->reinforcement_interval <= 0)
        return std::nullopt;
    double rate = 1.0;
    if (battle.general.alert)
        rate += battle.general.alert->rate_bonus;
    if (battle.general.silence)
        rate += battle.general.silence->rate_bonus;
    const auto truncated = static_cast<std::int64_t>(row->reinforcement_interval * rate);
    std::int32_t interval = static_cast<std::int32_t>(std::max<std::int64_t>(truncated, 1));
    auto time = static_cast<std::uint32_t>(battle.turn.round);
    const player_ptr player = battle.active_player();
    if (player && fast_tempo(*player) != 0) {
        time >>= 1;
        interval = std::max(interval / 2, 1);
    }
    return reinforcement_clock_t{static_cast<std::uint32_t>(interval), time};
}

void spawn_reinforcements(system_t& battle, order_list_t& orders,
                          const std::weak_ptr<unit_t>& current_actor, std::int32_t& view_refresh)
{
    const std::optional<reinforcement_clock_t> clock = reinforcement_clock(battle);
    if (!clock || !clock->is_due())
        return;
    const info::count_range_t range = battle.floor_info.row->reinforcements;
    std::int32_t n = range.min;
    if (range.min < range.max)
        n = int_range_t::draw({range.min, range.max},
                              data::dungeon_stream(data::stream::reinforcement));
    if (n < 0)
        return;
    if (battle.general.alert)
        n += battle.general.alert->value;
    if (battle.general.silence)
        n += battle.general.silence->value;
    n = std::max(n, 0);
    if (standing_enemies(battle) > n)
        return;
    const std::vector<enemy_ptr> arrived =
        call_reinforcements(battle, horizontal_t::none(), arrival_dir, 1, false, 0.0f);
    const unit_ptr actor = current_actor.lock();
    for (const enemy_ptr& enemy : arrived) {
        auto order = std::make_shared<act::add_unit_actor_t>(unit_ptr(enemy), 1);
        if (actor)
            order->target = actor->serial();
        orders.push_back(std::move(order));
    }
    if (!arrived.empty())
        view_refresh = -1;
}

bool push_show_alert(const state_end_t& end, std::optional<alert_like_state_t>& slot)
{
    return end_state<act::show_alert_t>(end, slot, alert_end_text);
}

bool push_show_anacoustic(const state_end_t& end, std::optional<alert_like_state_t>& slot)
{
    return end_state<act::show_anacoustic_t>(end, slot, silence_end_text);
}

} // namespace pellmar::battle::logic
