// A computer-driven unit's action in the world turn, and how a unit turns to answer a reaction.

#include "battle/act/action.h"
#include "battle/act/participants.h"
#include "battle/logic/ai/think.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/player_view.h"
#include "battle/logic/summons.h"
#include "battle/logic/target_tests.h"
#include "battle/logic/world_turn.h"
#include "battle/system.h"
#include "battle/unit/eligibility.h"
#include "battle/unit/lower.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "data/state/dungeon.h"

namespace pellmar::battle::logic {

namespace {

/// The mode bits of a passive that follows up on commands: on whom the command must have acted.
namespace follow_up_mode {
enum : std::int32_t { own_side = 1, other_side = 2, itself = 4 };
}

/// A fallen guest's successor joins, at most one in a call.
void join_waiting_guest(turn_context_t& ctx)
{
    if (!data::has_dungeon_state() || !data::dungeon_state().pending_guest)
        return;
    data::dungeon_state_t& dungeon = data::dungeon_state_for_change();
    const data::pending_guest_t guest = *dungeon.pending_guest;
    dungeon.pending_guest.reset();
    if (const valet_ptr companion = add_guest_valet(ctx.battle, ctx.orders, guest, nullptr))
        ctx.current_actor = companion;
}

/// Whether the player has been moved onto a trap somewhere other than where it last stood.
bool player_on_trap(const system_t& battle, const player_unit_t& player)
{
    if (player.cell() == battle.floor_info.settled_cell)
        return false;
    return battle.lowers.any_lower_in_area(
        player.area(), [](lower_t& object) { return object.as<ltrap_t>() != nullptr; });
}

void show_moves(turn_context_t& ctx, bool& player_moved)
{
    const moved_units_t moved = collect_moved_units(ctx.snapshot);
    for (const auto& [unit, old] : moved.moved)
        player_moved |= unit->is_player();
    if (moved.moved.empty())
        return;
    const std::int32_t refreshed =
        ctx.command.action ? refresh_moved_views(*ctx.command.action, moved, moved.arrivals, false)
                           : refresh_moved_views(ctx.orders, moved, moved.arrivals, false);
    if (refreshed == -1)
        ctx.view_refresh = -1;
    else if (refreshed == 1)
        ctx.view_refresh = 0;
}

bool same_side_entry(const act::subject_t& entry, const unit_t& unit)
{
    return ((entry.flags & unit_flag::party_side) == 0) == !unit.in_party();
}

bool any_entry(const act::action_t& action,
               const std::function<bool(const act::subject_t&)>& accept)
{
    return std::ranges::any_of(action.subjects, accept);
}

/// Whether a follow-up passive answers the command's action: one of its sides, or the unit
/// itself, is among the targets, and the action's skill is one that it names.
bool follow_up_matches(const info::passiveinf_t& record, const unit_t& unit,
                       const act::action_t& action)
{
    const std::int32_t bits = record.subject;
    const bool other_side =
        (bits & follow_up_mode::other_side) != 0 &&
        any_entry(action, [&](const act::subject_t& e) { return !same_side_entry(e, unit); });
    const bool own_side =
        (bits & follow_up_mode::own_side) != 0 &&
        any_entry(action, [&](const act::subject_t& e) { return same_side_entry(e, unit); });
    const bool itself =
        (bits & follow_up_mode::itself) != 0 &&
        any_entry(action, [&](const act::subject_t& e) { return e.id == unit.serial(); });
    if (!other_side && !own_side && !itself)
        return false;
    const std::int32_t skill = action.skill.id;
    return skill == record.arg_a || skill == record.arg_b || skill == record.arg_c;
}

} // namespace

std::int32_t npc_turn(turn_context_t& ctx, const unit_ptr& unit, std::int32_t mode,
                      std::int32_t step, std::int32_t first_try, std::int32_t in_turn)
{
    ctx.current_actor = unit;
    join_waiting_guest(ctx);
    ctx.snapshot.refresh();

    auto& npc = *unit->as<npc_unit_t>();
    const unit_ptr commander = ctx.player.shared_self();
    const bool companion_reacted = ctx.reacted && unit->is_companion();
    const std::int32_t r = npc_think(ctx.orders, ctx.command, npc, mode, commander, step,
                                     first_try != 0, in_turn != 0, companion_reacted);
    if (r != 0) {
        ai_t& ai = npc.get_ai();
        ctx.reacted = false;
        if (r > 0) {
            ctx.last_actor = ctx.current_actor;
            ctx.commanded = true;
            ai.acted = true;
        } else {
            ai.has_moved = true;
            ai.sticky_wait = true;
        }
        ai.action_word = 0;
        ctx.acted_units.insert(unit->serial());
    }

    bool player_moved = false;
    show_moves(ctx, player_moved);
    const player_ptr player = ctx.battle.active_player();
    if (r > 0 && ctx.view_refresh == -1 && player) {
        if (ctx.command.action)
            refresh_player_view(*ctx.command.action, *player, unit_cell(*player), player->sight(),
                                false, true);
        else
            refresh_player_view(ctx.orders, *player, unit_cell(*player), player->sight(), false,
                                true);
        ctx.view_refresh = 0;
    }
    if (player_moved && player && player_on_trap(ctx.battle, *player))
        ctx.stop = true;
    return r;
}

act_step_result_t act_step(turn_context_t& ctx, std::int32_t group, std::size_t pass_start,
                           const unit_ptr& unit, std::int32_t step, std::int32_t first_try)
{
    std::int32_t mode = fast_tempo(*unit) != 0 ? 1 : 0;
    if (group == turn_group::extra_valets || group == turn_group::extra_enemies)
        mode = 2;
    const std::int32_t r = npc_turn(ctx, unit, mode, step, first_try, 1);
    return {r, pass_start < ctx.orders.size()};
}

reaction_facing_t choose_reaction_facing(const unit_t& subject, const unit_t& source,
                                         const info::skillinf_t* row, std::int32_t source_id)
{
    const stratum::dir_t d0 = subject.dir;
    if (!subject.is_alive() || !source.is_alive())
        return {nullptr, d0};
    if (source_id == 0 && is_incapacitated(subject))
        return {nullptr, d0};
    if (!row || (source_id == 0 && !can_act_with(subject, *row)))
        return {nullptr, d0};
    if (row->affects_allies && &subject == &source)
        return {row, d0};
    if (can_target_with_row(subject, source, *row, d0))
        return {row, d0};
    if (subject.sight().blind)
        return {nullptr, d0};
    // The nearest turns first, clockwise before counter-clockwise; never right about.
    for (std::int32_t i = 1; i <= 3; ++i) {
        for (const std::int32_t turn : {i, -i}) {
            const stratum::dir_t d = stratum::turn_dir(d0, turn);
            if (can_target_with_row(subject, source, *row, d))
                return {row, d};
        }
    }
    return {nullptr, d0};
}

bool follows_up(const unit_t& unit, const act::action_t& action)
{
    return unit.any_passive(info::passive::follows_up, [&](const info::passiveinf_t& record) {
        return follow_up_matches(record, unit, action);
    });
}

} // namespace pellmar::battle::logic
