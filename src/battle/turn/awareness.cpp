// Watchful units sense their opponents, hide from them, and show themselves again.

#include "battle/logic/awareness.h"
#include "battle/act/action.h"
#include "battle/act/flow_orders.h"
#include "battle/driver/idle.h"
#include "battle/interface/interface.h"
#include "battle/logic/area_geometry.h"
#include "battle/system.h"
#include "battle/turn/turn_orders.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "data/config/bt_config.h"

namespace pellmar::battle::unit {

namespace {

/// However far the configuration lets enemies sense, no farther than this.
constexpr std::int32_t enemy_sensing_limit = 5;
constexpr std::int32_t enemy_sensing_default = 3;
/// How near a companion keeps an eye on.
constexpr std::int32_t companion_sensing_range = 3;

/// The gap between two areas: 0 when they touch.
std::int32_t gap(const unit_t& a, const unit_t& b)
{
    return logic::area_distance(a.area(), b.area()) - 1;
}

} // namespace

reaction npc_unit_t::react(bool forced)
{
    if (!watch.enabled)
        return reaction::none;
    system_t& battle = system();
    logic::ai_t& ai = get_ai();
    // In the first turn of a battle that has not begun yet, only the freshly placed look round;
    // the others wait until the player is given control.
    if (watch.fresh || battle.turn.round > 1 || idle_elapsed(battle)) {
        watch.fresh = false;
        battle.sighting.pending_reactions.erase(serial());
        if (senses_opponent()) {
            ai.last_seen_turn = battle.turn.round;
            return reaction::sensed;
        }
    } else {
        battle.sighting.pending_reactions.emplace(serial(), shared_self());
    }
    return forced || ai.last_seen_turn + 1 < battle.turn.round ? reaction::lost : reaction::none;
}

bool enemy_unit_t::senses_opponent()
{
    const player_ptr player = system().active_player();
    if (!player || !player->is_alive())
        return false;
    const std::int32_t range =
        btconfig_int(config::entry::enemy_sensing_range, enemy_sensing_default);
    const std::int32_t d = gap(*this, *player);
    return d <= enemy_sensing_limit && d <= range;
}

bool enemy_unit_t::is_present() const
{
    if (!is_on_floor() && !flags.has(unit_flag::enemy))
        return false;
    return !is_hidden();
}

bool valet_unit_t::senses_opponent()
{
    if (const unit_ptr sensed = sensed_.lock();
        sensed && sensed->is_alive() && gap(*this, *sensed) <= companion_sensing_range)
        return true;
    for (const unit_ptr& unit : system().units) {
        if (unit->in_party() || unit->row().scenery || !unit->is_alive() ||
            gap(*this, *unit) > companion_sensing_range)
            continue;
        sensed_ = unit;
        return true;
    }
    return false;
}

double valet_unit_t::react_value() const
{
    if (!watch.enabled)
        return 0.0;
    if (const player_ptr player = system().active_player();
        player && player->has_passive(info::passive::blind))
        return 0.0;
    return largest_amount(*this, info::passive::watches);
}

} // namespace pellmar::battle::unit

namespace pellmar::battle::logic {

namespace {

/// How long a unit that shows itself again keeps its hiding, in seconds.
constexpr double show_discard_delay = 0.1;

/// The skill presentations already made do not show the unit in them any more. Only the unit's
/// own parts are marked: the marks hide what they belong to, and the others stay in view.
void hide_from_actions(const npc_unit_t& unit, order_list_t& orders)
{
    const auto hide = [&](act::detail::pre_unit_t& part) {
        if (part.id == unit.serial() && !part.hidden_set) {
            part.hidden = true;
            part.hidden_set = true;
        }
    };
    for (const auto& order : orders) {
        auto* action = dynamic_cast<act::action_t*>(order.get());
        if (!action)
            continue;
        hide(action->user);
        for (act::subject_t& subject : action->subjects)
            hide(subject);
    }
}

/// Makes the token of a new hiding; false when the unit already hides to `value`.
bool begin_hiding(npc_unit_t& unit, double value)
{
    unit::watch_state_t& watch = unit.watch;
    if (!watch.token)
        watch.token = std::make_shared<int>(0);
    else if (watch.shown_value == value)
        return false;
    watch.shown_value = value;
    return true;
}

/// Forgets the hiding.
void end_hiding(npc_unit_t& unit)
{
    unit.watch.shown_value = 1.0;
    unit.watch.token.reset();
    unit.get_ai().hidden = false;
}

std::shared_ptr<act::discard_t> discard_for(const unit_t& owner, const token_t& token)
{
    auto discard = std::make_shared<act::discard_t>(std::vector<std::shared_ptr<void>>{token});
    discard->target = owner.serial();
    return discard;
}

} // namespace

void hide_unit(npc_unit_t& unit, order_list_t& orders, const unit_t* observer)
{
    unit.get_ai().hidden = true;
    hide_from_actions(unit, orders);
    const double value = unit.react_value();
    if (!begin_hiding(unit, value))
        return;
    const bool busy = observer && observer->system().facade().is_busy(observer->serial());
    act::push_hide(orders, unit, unit.watch.token, value, observer, busy);
}

void show_unit(npc_unit_t& unit, order_list_t& orders, bool with_wait, const unit_t* observer)
{
    if (const token_t token = unit.watch.token) {
        if (with_wait) {
            act::push_show(orders, unit, token);
            auto waited = std::make_shared<act::waited_discard_t>(
                std::vector<std::shared_ptr<void>>{token}, show_discard_delay);
            waited->target = unit.serial();
            orders.push_back(std::move(waited));
        } else if (observer)
            orders.push_back(discard_for(*observer, token));
        orders.push_back(discard_for(unit, token));
    }
    end_hiding(unit);
}

void hide_unit_sub(npc_unit_t& unit, act::action_t& action)
{
    unit.get_ai().hidden = true;
    const double value = unit.react_value();
    if (begin_hiding(unit, value))
        act::push_hides_so(action, unit, unit.watch.token, value);
}

void show_unit_sub(npc_unit_t& unit, act::action_t& action, bool with_wait)
{
    if (unit.watch.token)
        act::push_shows_so(action, unit, unit.watch.token, with_wait);
    end_hiding(unit);
}

} // namespace pellmar::battle::logic
