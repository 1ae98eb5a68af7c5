#pragma once

#include "battle/fwd.h"
#include "battle/logic/moved_units.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/turn_command.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>

// One command of the player is one world turn: the command itself, the reactions that it
// provoked, the companions and the enemies phase by phase, and what the floor does at the end.
// All of it happens in one call; the orders that come back only show what has happened.

namespace pellmar::battle::logic {

/// Carries out the command of a turn, appending its orders; may hand back the presentation of the
/// skill that it used, and the weapon flick that a target's passive caused. True when the command
/// was carried out.
using turn_filter_t =
    std::function<bool(order_list_t&, std::shared_ptr<act::action_t>&, FLICK_WEAPON&)>;

/// The world turn. A `forced` turn runs only the phase of the companions that must follow; a
/// `passive_turn` has no command, and leaves out the units that already acted in the round.
order_list_t unit_turn_step(order_list_t&& orders, unit_t& unit, const turn_filter_t& filter,
                            std::int32_t forced, bool passive_turn);

/// One phase of the world turn: which units act, and what the AI is told of the step.
struct turn_phase_t {
    std::int32_t step;
    std::int32_t group;
};

/// Who acts in a phase.
namespace turn_group {
enum : std::int32_t { carried = 0, valets = 1, extra_valets = 2, enemies = 3, extra_enemies = 4 };
}

/// The step of the phases that re-arm the units with an extra action.
inline constexpr std::int32_t rearm_step = 4;

/// The forced phase first, then the phases of a whole turn.
inline constexpr std::array<turn_phase_t, 13> turn_phases{{
    {0, turn_group::valets},
    {1, turn_group::carried},
    {1, turn_group::valets},
    {2, turn_group::valets},
    {3, turn_group::valets},
    {rearm_step, turn_group::extra_valets},
    {2, turn_group::extra_valets},
    {3, turn_group::extra_valets},
    {1, turn_group::enemies},
    {2, turn_group::enemies},
    {rearm_step, turn_group::extra_enemies},
    {1, turn_group::extra_enemies},
    {2, turn_group::extra_enemies},
}};

/// How many reactions one pass of a phase answers at most. Two units whose counters answer each
/// other without harm would otherwise trade them for ever; the rest are dropped.
inline constexpr std::size_t reaction_bound = 64;

/// Advances the counters at the end of the world turn, however it ends, and closes its orders.
class turn_scope_t {
public:
    turn_scope_t(system_t& battle, order_list_t& orders);
    ~turn_scope_t();
    turn_scope_t(const turn_scope_t&) = delete;
    turn_scope_t& operator=(const turn_scope_t&) = delete;

    bool advance_world_turn = true;
    bool advance_round = true;

private:
    system_t& battle_;
    order_list_t& orders_;
};

/// What the steps of one world turn share.
struct turn_context_t {
    std::weak_ptr<unit_t> current_actor; ///< Who is acting, or last acted.
    system_t& battle;
    order_list_t& orders;
    unit_snapshot_t& snapshot;
    turn_command_t& command;
    unit_t& player;                   ///< The commanding unit.
    bool reacted = false;             ///< A reaction was answered since the last AI action.
    std::weak_ptr<unit_t> last_actor; ///< Whose action last succeeded.
    bool commanded = false;
    std::int32_t view_refresh = 0; ///< -1: the player's view is to be refreshed.
    std::set<serial_t> acted_units;
    bool stop = false; ///< The player has been pushed onto a trap.
};

/// One computer-driven unit takes its action in the world turn. 0 it did nothing, negative it
/// waited, positive it acted; 2 it may act once more at once.
std::int32_t npc_turn(turn_context_t& ctx, const unit_ptr& unit, std::int32_t mode,
                      std::int32_t step, std::int32_t first_try, std::int32_t in_turn);

struct act_step_result_t {
    std::int32_t result = 0;
    bool produced = false; ///< The order list grew in the pass.
};

/// A candidate of a phase acts.
act_step_result_t act_step(turn_context_t& ctx, std::int32_t group, std::size_t pass_start,
                           const unit_ptr& unit, std::int32_t step, std::int32_t first_try);

/// With which row, and facing where, `subject` answers `source`; no row when it cannot.
struct reaction_facing_t {
    const info::skillinf_t* row = nullptr;
    stratum::dir_t dir = 0;
};
reaction_facing_t choose_reaction_facing(const unit_t& subject, const unit_t& source,
                                         const info::skillinf_t* row, std::int32_t source_id);

/// Whether `unit`, with a passive that follows up on commands, follows up on `action`.
bool follows_up(const unit_t& unit, const act::action_t& action);

// Who acts first in a phase

/// Whether the unit may still act in this world turn.
bool may_act_now(const unit_t& unit, bool passive_turn, const std::set<serial_t>& acted_units);
/// Keeps the units whose extra action comes in every round; moves those whose comes in some to
/// `second`.
bool split_extra_actors(const unit_ptr& unit, unit_list_t& second);
/// Sorts the candidates of a phase: companions sharing a cell first, then by their places in
/// the line; enemies front to back.
void sort_valets(std::vector<std::weak_ptr<unit_t>>& units, const unit_t& commander);
void sort_enemies(std::vector<std::weak_ptr<unit_t>>& units, const unit_t& commander);
/// Whether the enemy can strike the commander, or a companion that it reaches.
std::int32_t threatens_player(const unit_t& enemy, const unit_t& commander);

// The player's commands

/// The world turn of a skill command; `context` must outlast the call.
order_list_t make_turn_filter(order_list_t&& orders, unit_t& unit, std::int32_t forced,
                              use_context_t& context);
/// The same for the unit's basic attack.
order_list_t make_turn_filter_ctx(order_list_t&& orders, unit_t& unit, std::int32_t forced);

/// What the stay command hands to its order.
struct stay_record_t {
    stratum::dir_t dir = -1;
    bool run = false;
};
/// The player's part of a step or a stay turn. Both report false: the command ends the turn
/// without being a use.
turn_filter_t step_callback(player_unit_t& player, const std::int32_t& dir);
turn_filter_t stay_callback(player_unit_t& player, const stay_record_t& record);
/// Keeps the answer of the aura test in `flag`.
std::function<void(bool)> visibility_flag_callback(std::uint8_t& flag);

} // namespace pellmar::battle::logic
