// DP: what the party gains from defeats and the turns of a boss, what it loses while summoned
// companions stay, and how the gauge, the log and the companions show it.

#include "battle/act/defeat_rules.h"

#include "battle/act/action.h"
#include "battle/act/gauge_suborders.h"
#include "battle/interface/interface.h"
#include "battle/logic/actions/departures.h"
#include "core/nodes/driver.h"
#include "battle/unit/enemy_unit.h"
#include "battle/logic/party_gauges.h"
#include "battle/system.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "corex/numbers.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/learning.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/state/status.h"
#include "data/text/bt_text.h"

#include <algorithm>

namespace pellmar::battle::act {

namespace {

/// "<skill> can now be used."
constexpr std::int32_t reached_text = 145;
/// The line that tells why the companions bound to DP go, before each one's own line.
constexpr std::int32_t dp_run_out_text = 533;

/// The drain of a turn, read once.
float turn_drain()
{
    static const float drain = btconfig_float(config::entry::dp_drain, 1.0f);
    return drain;
}

void forget_derived()
{
    data::status().derived = {};
}

wstring_t reached_line(std::int32_t skill_id)
{
    bt_text_t text = bt_text_expand(reached_text);
    return text.skill(skill_id).text();
}

} // namespace

dp_change_t add_dp(player_unit_t& player, std::int32_t amount)
{
    const info::deviltry_t& full = info::full_deviltry();
    // Without a curve there is no rate to gain at.
    if (full.curve.empty())
        return {};
    const float ceiling = static_cast<float>(full.max);
    const float current = logic::party_dp_raw();
    const float base = current >= 0.0f ? current : 0.0f;
    auto rate = full.curve.upper_bound(real_to_int(current));
    if (rate == full.curve.end())
        rate = std::prev(full.curve.end());
    const float gained = std::min(base + static_cast<float>(amount) * rate->second, ceiling);
    if (gained == current)
        return {};

    const float reach_cap = static_cast<float>(player.system().deviltry().max);
    std::vector<const info::skillinf_t*>& pending = player.deviltry_pending;
    if (!player.deviltry_busy) {
        player.deviltry_busy = true;
        pending.clear();
        for (const info::deviltryinf_t& row : info::deviltry_rows()) {
            const info::skillinf_t* skill = info::find_skillinf(row.id);
            if (skill && skill->dp_cost != 0 && std::min(current, reach_cap) < skill->dp_cost)
                pending.push_back(skill);
        }
    }

    logic::set_party_dp(gained);
    forget_derived();
    const float shown = std::clamp(logic::party_dp_raw(), 0.0f, std::max(ceiling, 0.0f));

    dp_change_t change{.dp = real_to_int(shown), .changed = true};
    const float now = std::min(logic::party_dp_raw(), reach_cap);
    for (const info::skillinf_t* skill : pending) {
        if (skill->dp_cost == 0 || now >= skill->dp_cost)
            change.reached.push_back(skill->id);
    }
    player.deviltry_busy = false;
    return change;
}

dp_drain_t drain_dp(player_unit_t& player)
{
    system_t& system = player.system();
    if (!any_dp_bound_unit(system))
        return {};
    const float ceiling = static_cast<float>(info::full_deviltry().max);
    const float current = logic::party_dp_raw();
    const float drained = std::min(std::max(current - turn_drain(), 0.0f), ceiling);
    float shown = current;
    if (drained != current) {
        logic::set_party_dp(drained);
        forget_derived();
        shown = std::clamp(logic::party_dp_raw(), 0.0f, std::max(ceiling, 0.0f));
    }
    dp_drain_t drain{.dp = real_to_int(shown), .valid = true};
    if (shown < 1.0f)
        each_dp_bound_unit(system, [&drain](const npc_ptr& unit) { drain.released.push_back(unit); });
    return drain;
}

void build_show_dp(system_t& system, action_t& action, std::int32_t amount)
{
    const player_ptr player = system.active_player();
    if (!player)
        return;
    const dp_change_t change = add_dp(*player, amount);
    if (!change.changed)
        return;
    auto made = std::make_unique<show_dp_t>();
    show_dp_t& shown = *made;
    shown.dp = std::max(change.dp, 0);
    action.suborders.push_back(std::move(made));
    for (const std::int32_t id : change.reached) {
        const info::skillinf_t* skill = info::find_skillinf(id);
        shown.ready_lines.emplace_back(skill ? skill->dp_cost : 0,
                                       &make_log8_line(action, reached_line(id)));
    }
    if (change.reached.empty())
        return;
    const std::size_t first_flash = action.suborders.size();
    flash_live_units_so(system, action);
    for (std::size_t i = first_flash; i < action.suborders.size(); ++i)
        shown.flashes.push_back(action.suborders[i].get());
}

void settle_shown_dp(action_t& action, float before, float after)
{
    // The price of a use is taken once its hits are done, after the DP that their defeats earned:
    // the gauge shows those gains less the price, and tells of no wish that the price put out of
    // reach again.
    const float price = before - after;
    if (price <= 0.0f)
        return;
    std::vector<const suborder_t*> unreached;
    for (const std::unique_ptr<suborder_t>& suborder : action.suborders) {
        auto* shown = dynamic_cast<show_dp_t*>(suborder.get());
        if (!shown)
            continue;
        shown->dp = std::max(real_to_int(static_cast<float>(shown->dp) - price), 0);
        std::size_t dropped = 0;
        for (const auto& [cost, line] : shown->ready_lines) {
            if (after < static_cast<float>(cost)) {
                unreached.push_back(line);
                ++dropped;
            }
        }
        // The companions greet a wish come within reach; with none left, nothing to greet.
        if (dropped == shown->ready_lines.size())
            unreached.insert(unreached.end(), shown->flashes.begin(), shown->flashes.end());
        shown->ready_lines.clear();
        shown->flashes.clear();
    }
    for (std::unique_ptr<suborder_t>& suborder : action.suborders)
        if (std::ranges::find(unreached, suborder.get()) != unreached.end())
            suborder.reset();
}

void build_dp_gain(order_list_t& orders, player_unit_t& player, std::int32_t amount,
                   partner_t other)
{
    const dp_change_t change = add_dp(player, amount);
    if (!change.changed)
        return;
    build_change_dp(orders, player, change.dp, other);
    for (const std::int32_t id : change.reached)
        orders.push_back(make_log_order(reached_line(id)));
    if (!change.reached.empty())
        flash_live_units(player.system(), orders);
}

void build_change_dp(order_list_t& orders, const unit::unit_t& unit, std::int32_t value,
                     partner_t other)
{
    auto gauge = std::make_shared<change_dp_t>();
    if (other) {
        gauge->targets = make_unit_id_pair(unit, other);
        gauge->second = false;
    } else {
        gauge->target = unit.serial();
        gauge->second = true;
    }
    gauge->dp = std::max(value, 0);
    orders.push_back(std::move(gauge));
}

bool build_dp_turn_update(order_list_t& orders, player_unit_t& player)
{
    const dp_drain_t drain = drain_dp(player);
    if (!drain.valid)
        return false;
    build_change_dp(orders, player, drain.dp, nullptr);
    // Those bound to DP leave once it has run out, and the log says so first: at full health
    // their going would otherwise look causeless.
    if (!drain.released.empty())
        orders.push_back(make_log_order(bt_text_expand(dp_run_out_text).text()));
    for (const npc_ptr& unit : drain.released) {
        if (valet_unit_t* companion = unit->as<valet_unit_t>())
            logic::valet_departure(*companion, orders, &player);
        else if (enemy_unit_t* enemy = unit->as<enemy_unit_t>())
            logic::enemy_departure(*enemy, orders, &player);
    }
    return true;
}

} // namespace pellmar::battle::act
