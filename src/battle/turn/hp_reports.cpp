// The turn's hit-point effects reported, and applied to the unit.

#include "battle/act/defeat_rules.h"
#include "battle/act/unit_list.h"
#include "battle/interface/interface.h"
#include "battle/logic/activation_roll.h"
#include "battle/logic/log_record.h"
#include "battle/system.h"
#include "battle/turn/hp_effects.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/valet_unit.h"
#include "data/state/dungeon.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace pellmar::battle::logic {

namespace {

/// Battle texts of the turn's effects.
namespace text {
enum : std::int32_t {
    none = 0,
    damage = 14,
    poison_damage = 15,
    heal = 16,
    sleep_heal = 138,
    hold_damage = 156,
    poison_heal = 164,
    burning_damage = 166,
    miasma_damage = 287,
    party_falls = 110,
    unit_falls = 111,
    scenery_falls = 146,
};
}

/// The voice that a unit's row offers when it is hurt, and the one when it falls.
constexpr std::int32_t hurt_voice = 12;
constexpr std::int32_t death_voice = 16;
constexpr double poison_popup_delay = 0.05;
/// Between two figures over a unit, in seconds.
constexpr double popup_interval = 0.25;

std::array<std::uint8_t, 8> giver_detail(const data::condition_giver_t& giver)
{
    std::array<std::uint8_t, 8> detail{};
    std::memcpy(detail.data(), &giver.unit_id, 4);
    std::memcpy(detail.data() + 4, &giver.unit_flags, 4);
    return detail;
}

/// Binds what every report of one unit's turn needs.
struct reporter_t {
    unit_t& unit;
    order_list_t& orders;
    hp_change_t& h;
    partner_t partner;
    /// The log is the record of what happened: when nothing of the turn hurts the unit, its heal
    /// lines tell only of the hit points that the cap has room for, and a heal at full health
    /// tells nothing, as the line of a heal by an action does. The figures over the unit and the
    /// turn's total keep the nominal amounts.
    std::optional<std::int32_t> room;

    void report_heal(double amount, std::int32_t text_id)
    {
        if (!(amount > 0))
            return;
        std::int32_t n = record_heal(h, amount);
        if (room) {
            n = std::min(n, *room);
            *room -= std::max(0, n);
        }
        if (text_id == text::none || n <= 0)
            return;
        for (std::int32_t line = 0; act::push_hp_line(orders, unit, partner, text_id, line, n);
             ++line) {
        }
    }

    void report_damage(double amount, std::int32_t text_id, std::int32_t cause,
                       const std::array<std::uint8_t, 8>& detail = {})
    {
        if (!(amount < 0))
            return;
        if (text_id == text::poison_damage)
            h.popup_delay = std::max(h.popup_delay, poison_popup_delay);
        if (text_id == text::hold_damage)
            act::push_se_speak(orders, unit, hurt_voice, u"sc016", false);
        if (text_id == text::burning_damage || text_id == text::miasma_damage)
            act::push_se_speak(orders, unit, hurt_voice, u"sb024", true);
        const std::int32_t n = record_damage(h, amount, cause, detail);
        act::push_hp_line(orders, unit, partner, text_id, 0, -n);
    }
};

double amount_at(const std::map<std::int32_t, double>& side, std::int32_t key)
{
    const auto found = side.find(key);
    return found == side.end() ? 0.0 : found->second;
}

/// The sum of the amounts of all keys but those that are told of apart.
double sum_except(const std::map<std::int32_t, double>& side,
                  std::initializer_list<std::int32_t> apart)
{
    double sum = 0;
    for (const auto& [key, amount] : side) {
        if (std::ranges::find(apart, key) == apart.end())
            sum += amount;
    }
    return sum;
}

void report(reporter_t& out, const turn_effects_t& effects)
{
    using namespace turn_effect_key;
    const data::dungeon_state_t& dungeon = data::dungeon_state();
    const auto& [gain, loss] = effects;
    if (loss.empty()) {
        const double max_hp = out.h.max_hp(out.unit);
        out.room = real_to_int(max_hp) - real_to_int(out.unit.clamp_to_hp(max_hp));
    }
    out.report_heal(sum_except(gain, {condition_id::poison, condition_id::sleep, while_aura_on}),
                    text::heal);
    out.report_heal(amount_at(gain, condition_id::poison), text::poison_heal);
    out.report_heal(amount_at(gain, condition_id::sleep), text::sleep_heal);
    out.report_heal(amount_at(gain, while_aura_on), text::none);
    out.report_damage(
        sum_except(loss, {condition_id::poison, condition_id::hold, burning_zone, miasma_zone}),
        text::damage, hp_cause::other_condition);
    out.report_damage(amount_at(loss, condition_id::poison), text::poison_damage,
                      hp_cause::condition, giver_detail(dungeon.poison_giver));
    const data::condition_giver_t& holder = dungeon.hold_giver;
    const bool no_holder = holder.unit_id == 0 && holder.unit_flags == 0;
    out.report_damage(amount_at(loss, condition_id::hold), text::hold_damage,
                      no_holder ? hp_cause::condition : 0, giver_detail(holder));
    out.report_damage(amount_at(loss, burning_zone), text::burning_damage, hp_cause::floor);
    out.report_damage(amount_at(loss, miasma_zone), text::miasma_damage, hp_cause::floor);
}

std::int32_t death_text(const unit_t& unit)
{
    if (unit.in_party())
        return text::party_falls;
    return unit.row().scenery ? text::scenery_falls : text::unit_falls;
}

void present_death(order_list_t& orders, unit_t& unit, partner_t partner)
{
    system_t& system = unit.system();
    const unit_ptr keep = unit.shared_self();
    system.units.erase(unit.serial());
    if (!unit.row().explosive)
        act::push_battle_log(orders, unit, partner, death_text(unit));
    if (unit.row().voiced)
        act::push_speak(orders, unit, death_voice);
    act::push_dead_anime(orders, unit, partner);
    if (unit.is_boss())
        act::drop_reserve_on_death(orders, unit, partner);
}

} // namespace

void collect_turn_effects(unit_t& unit, order_list_t& orders, partner_t partner, hp_change_t& h,
                          std::uint32_t categories, bool skip)
{
    if (skip)
        return;
    turn_effects_t effects;
    if (categories & effect_category::own)
        effects = gather_own_effects(unit, h);
    if (categories & effect_category::floor)
        gather_floor_effects(unit, effects);
    modify_effects(unit, effects);
    reporter_t out{unit, orders, h, partner};
    report(out, effects);
}

bool apply_hp_change(order_list_t& orders, unit_t& unit, hp_change_t& h, partner_t partner)
{
    const double max_hp = h.max_hp(unit);
    const bool was_pinch = unit.is_in_pinch();
    const double before = unit.clamp_to_hp(max_hp);
    double after = h.total + before;
    if (unit.system().floor_info.rules.keeps_party_alive && unit.in_party() && after < 1.0) {
        h.total = 1 - real_to_int(before);
        after = 1.0;
    }
    if (h.total != 0) {
        unit.set_hp_capped(after, true, max_hp);
        act::push_change_hp(orders, unit, before, after, max_hp, h.total, unit.is_in_pinch());
    }
    const bool busy = unit.is_alive() && unit.system().facade().is_busy(unit.serial());
    if (!h.changes.empty() && !busy) {
        double wait = h.popup_delay;
        for (const std::int32_t n : h.changes) {
            act::push_pop_hp(orders, unit, n, n <= 0, wait);
            wait += popup_interval;
        }
    }
    if (!unit.is_alive()) {
        present_death(orders, unit, partner);
        return true;
    }
    if (!was_pinch && unit.is_in_pinch())
        fire_support_now(orders, unit, info::passive::support_in_pinch);
    return false;
}

bool apply_valet_hp_change(valet_unit_t& valet, order_list_t& orders, hp_change_t& h,
                           partner_t partner)
{
    if (h.total == 0 && h.changes.empty())
        return false;
    if (!apply_hp_change(orders, valet, h, partner))
        return false;
    act::collect_unit_with_dependents(orders, valet, partner);
    // A companion that its own turn brings down goes home as one struck down does: the party
    // lost it, and is not rewarded as for a defeat.
    act::make_dead_to_hide(orders, valet, partner, 0);
    return true;
}

bool apply_enemy_hp_change(enemy_unit_t& enemy, order_list_t& orders, hp_change_t& h,
                           partner_t partner)
{
    if (h.total == 0 && h.changes.empty())
        return false;
    if (!apply_hp_change(orders, enemy, h, partner))
        return false;
    act::collect_unit_with_dependents(orders, enemy, partner);
    // What hurt it is why it fell: a condition that someone gave it still rewards the party, a
    // hurt of its own or of the floor does not.
    act::build_dead_to_hide(orders, nullptr, enemy, std::max(0, h.cause_kind), partner, 0, true);
    return true;
}

} // namespace pellmar::battle::logic
