#pragma once

#include "battle/fwd.h"
#include "battle/logic/action.h"
#include "battle/logic/targeting.h"
#include "battle/stratum/direction.h"
#include "battle/stratum/grid.h"
#include "data/horizontal.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

// One use of a skill, from the choice of its targets to its finished presentation, and the ways
// into it: the player's commands, the world turn, the AI and the floor's own objects.

namespace pellmar::battle::logic {

struct walk_record_t;
struct moved_units_t;

/// Taken once for each use, turn of an AI unit, step command and query evaluation. Orders and
/// log lines note its value, so that everything one use produces carries one serial. It is the
/// presentation's `act::action_counter` under the name that the rules know it by.
extern std::uint64_t& use_serial;

/// What the use of a skill knows of its user before it begins.
struct skill_flags_t {
    /// The two bytes of a use by `unit`; draws the confusion roll.
    static skill_flags_t init(unit_t& unit, const use_context_t& context);

    std::uint8_t boost = 0;    ///< The user has the passive that strengthens its skills.
    std::uint8_t confused = 0; ///< The user turns to a random side before the use.
};

/// Whether a use ended with the user flicking round to swing its weapon.
enum class FLICK_WEAPON : std::int32_t { nothing = 0, flicked = 1 };

/// The flag byte that a caller hands to the execution.
namespace use_flag {
enum : std::uint8_t {
    announce = 0x01, ///< Writes the announcement line.
    second_pass = 0x02,
    free = 0x04, ///< Together with `announce`: no costs are charged.
};
}

/// Everything one call of `execute_skill` is given.
struct execution_request_t {
    order_list_t* orders = nullptr;
    std::shared_ptr<act::action_t>* action_out = nullptr;
    unit_ptr user;
    std::uint8_t turned = 0;
    use_context_t* context = nullptr;
    const skill_flags_t* flags = nullptr; ///< Null: worked out by `skill_flags_t::init`.
    bool act_without_targets = false;
    bool detailed_user = false;
    FLICK_WEAPON* follow_up_out = nullptr;
    std::uint8_t* use_flags = nullptr;
    std::unique_ptr<walk_record_t>* walk_record_out = nullptr;
    unit_ptr* forced_target = nullptr;
    std::shared_ptr<warping_t>* pending_warp = nullptr;
    std::int32_t override_116 = 0; ///< 0 the user's own passive, 1 as if present, else absent.
    std::int32_t override_130 = 0;
    std::function<void(const std::vector<act::subject_t*>&)> subjects_observer;
};

/// Carries out one use. 1 when it was carried out, 2 when an action asked for another step of
/// the user, 0 when nothing was done.
std::int32_t execute_skill(const execution_request_t& request);

/// The way back, (dir + 4) mod 8 taken non-negative: also for a unit that faces no way.
constexpr stratum::dir_t turned_around(stratum::dir_t dir)
{
    return ((dir + 4) % 8 + 8) % 8;
}

/// Starts an action of the active player.
void begin_action_round(system_t& battle);

/// -1 when the unit's place changed during the use, else 1 when the execution reported a
/// result and 0 when it did not. Double-use skills run twice.
std::int32_t use_skill(order_list_t& orders, unit_t& unit, use_context_t& context,
                       const skill_flags_t* flags, std::unique_ptr<walk_record_t>* walk_record,
                       std::uint8_t turned);
std::int32_t use_skill_fresh(order_list_t& orders, unit_t& unit, use_context_t& context,
                             std::unique_ptr<walk_record_t>* walk_record, std::uint8_t turned);
/// A floor object uses its own skill, `skill_row`, in the name of `trigger_row`.
std::int32_t use_skill_cleanup(order_list_t& orders, unit_t& unit, serial_t trigger_id,
                               const info::unitinf_t& trigger_row,
                               const info::skillinf_t& skill_row, bool hits);
/// The weapon flick: the unit turns around and uses its equipped weapon.
bool turn_and_use_item(order_list_t& orders, unit_t& unit);

/// A double use is told twice: the one order that a pass added for `unit`, if it is titled as a
/// use, is titled as the first or the second of the two. True when it was.
bool retitle_double_use(order_list_t& orders, const unit_t& unit, std::size_t count_before,
                        bool first_pass);

/// Whether a target of the use knocks the user's weapon out of its hand.
FLICK_WEAPON test_flick_weapon(const use_context_t& context, const act::actor_state_t& user,
                               const target_states_t& targets);
/// The part of that test that rolls: the targets that the use noted, by their passives.
FLICK_WEAPON roll_weapon_flick(const target_states_t& targets);

/// Where an item thrown from `start_cell` (its point `start`) comes down among the cells of the
/// order's target area.
stratum::grid_point_t find_throw_landing(const act::action_t& order, horizontal_t start_cell,
                                         stratum::grid_point_t start, const unit_t& user);

/// How many of `pieces` thrown or dropped items break: 0 to 3.
std::uint32_t break_count(std::uint32_t pieces);

/// Shows what the player sees anew after units moved during a use: 1, 0 or -1.
std::int32_t refresh_moved_views(act::action_t& order, const moved_units_t& moved, bool arrivals,
                                 bool with_player_refresh);
std::int32_t refresh_moved_views(order_list_t& orders, const moved_units_t& moved, bool arrivals,
                                 bool with_player_refresh);

} // namespace pellmar::battle::logic
