// A unit that falls or leaves during a use goes out of the battle once, however many of the
// use's paths report it, and the presentation is told how it went.

#include "battle/logic/deaths.h"

#include "battle/act/action.h"
#include "battle/act/actor_suborders.h"
#include "battle/act/condition_suborders.h"
#include "battle/act/defeat_rules.h"
#include "battle/act/unit_list.h"
#include "battle/logic/use_context.h"
#include "battle/logic/warping.h"
#include "battle/system.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/hug.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "data/info/passive_row.h"
#include "data/info/skill_row.h"

namespace pellmar::battle::logic {
namespace {

/// The skill whose victims always fall as if by a script.
constexpr std::int32_t fated_skill = 0x1000002B;

/// How long a partner of the fallen player takes to fade.
constexpr double bogey_fade = 0.5;

/// Why a unit went, a killer aside.
std::int32_t base_reason(std::int32_t death_word, const use_context_t& context, const unit_t& user,
                         bool scripted)
{
    if (death_word == removed_word)
        return death_reason::removed;
    if (scripted || user.row().explosive ||
        (context.first_row && context.first_row->id == fated_skill))
        return death_reason::scripted;
    return death_reason::ordinary;
}

/// The warp of the use, when it holds one.
warping_t* held_warp(const death_triple_t& triple)
{
    return triple.pending_warp ? triple.pending_warp->get() : nullptr;
}

/// Where a companion that warps in the use will stand.
std::optional<horizontal_t> warp_destination(const warping_t* warp)
{
    if (!warp)
        return std::nullopt;
    return warp->to.position;
}

void player_falls(act::action_t& order, unit_t& user, player_unit_t& player, std::int32_t reason)
{
    act::record_player_defeat(&user, player, reason, nullptr, [&order](bogey_unit_t& bogey) {
        auto erase = std::make_unique<act::erase_actor_t>();
        erase->unit = bogey.serial();
        erase->fade = bogey_fade;
        erase->late = true;
        order.suborders.push_back(std::move(erase));
    });
}

void companion_falls(act::action_t& order, valet_unit_t& companion)
{
    const bool darkens = companion.has_passive(info::passive::darkens);
    act::record_companion_return(companion);
    if (darkens)
        push_show_dark_so(companion.system(), order);
}

/// What the end of `unit` brings, by its kind: the player's defeat, a companion's return, or
/// what a fallen enemy leaves the party.
void present_end(hit_context_t& hits, act::action_t& order, unit_t& user, unit_t& unit,
                 std::int32_t reason, const warping_t* warp)
{
    if (auto* player = unit.as<player_unit_t>())
        player_falls(order, user, *player, reason);
    else if (auto* companion = unit.as<valet_unit_t>())
        companion_falls(order, *companion);
    else if (auto* enemy = unit.as<enemy_unit_t>())
        act::present_defeat_in_action(order, &user, *enemy, hits.source_row, reason,
                                      warp_destination(warp));
}

} // namespace

void push_show_dark_so(system_t& battle, act::action_t& order)
{
    const darkness_update_t update = update_darkness(battle);
    if (update.changed)
        act::push_show_dark_so(order, update.level);
}

void push_show_dark(system_t& battle, order_list_t& orders, bool flag)
{
    const darkness_update_t update = update_darkness(battle);
    if (update.changed)
        act::push_show_dark(orders, nullptr, flag, update.level);
}

bool record_death(death_triple_t& triple, act::action_t& order, act::subject_t& subject,
                  std::int32_t death_word, std::int32_t& reason, unit_t& user, unit_t& target,
                  bool scripted, const unit_ptr& killer)
{
    if (death_word == 0)
        return false;
    reason = base_reason(death_word, *triple.context, user, scripted);
    if (reason == death_reason::ordinary && killer)
        reason = death_reason::killed;
    subject.fate2 = reason;
    handle_death(*triple.hit, order, user, target, reason, held_warp(triple));
    return true;
}

void record_follow_up_death(const follow_up_context_t& context, act::crash_record_t* linked)
{
    if (!linked)
        return;
    const unit_ptr unit = context.battle.units.by_serial(linked->id);
    if (!unit || linked->fate == 0)
        return;
    linked->fate2 = base_reason(linked->fate, *context.triple.context, context.user,
                                context.scripted);
    handle_death(*context.triple.hit, context.order, context.user, *unit, linked->fate2,
                 held_warp(context.triple));
}

void handle_death(hit_context_t& hit, act::action_t& order, unit_t& user, unit_t& unit,
                  std::int32_t reason, warping_t* warp)
{
    const unit_ptr kept = unit.shared_self();
    hit.dead.push_back(kept);
    if (unit.is_boss())
        hit.departed.insert(unit.serial());
    if (unit.is_companion() && hit.companion_died)
        *hit.companion_died = 1;
    act::collect_unit_with_partner(order, unit);
    // Mend: a hold has two ends. One that falls while it clings to another, or while another
    // clings to it, lets go of it; else the one left would stay held fast by nobody.
    if (const unit_ptr partner = unit::hug_partner(unit))
        act::remove_hug_and_report_suborders(order, *partner);
    unit.system().units.erase(unit.serial());
    if (hit.handled[&order].insert(unit.serial()).second)
        present_end(hit, order, user, unit, reason, warp);
}

bool flagged_unit_alive(const system_t& battle)
{
    return std::ranges::any_of(battle.units.all(), [](const unit_ptr& unit) {
        return unit->is_boss() && !unit->base_row().minor_boss && unit->is_alive();
    });
}

} // namespace pellmar::battle::logic
