#pragma once

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/rule_suborders.h"
#include "battle/logic/action.h"
#include "battle/logic/use_context.h"
#include "battle/system.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "data/info/ids.h"
#include "data/info/skill_row.h"
#include "support/data/small_world.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pellmar::battle::logic::testing {

/// The rows of `ActionTest`.
namespace row_id {
enum : std::int32_t {
    hero = support::world::hero,
    slime = support::world::slime, ///< A companion.
    fighter = 500,   ///< 20 HP at level 1, +10 a level.
    resistant = 501, ///< Resists poison at 0.6, twice over.
    immune = 502,    ///< Resists poison altogether.
    enduring = 503,  ///< Endures any blow at its last hit point.
    rock = 504,      ///< Scenery.
    sated = 505,     ///< Never hungers.
    hardened = 506,  ///< Reflects.
    greedy = 507,
    spurns_help = 508, ///< Skills of its enemies, and of its own side, heal it in reverse.
    giant = 509,       ///< Covers 2 x 2 cells.
    poisoner = 510,    ///< Poisons whatever it hits.
    clinger = 511,     ///< Takes heart, focus, when it grabs someone.
    vengeful = 512,    ///< Hastens when it is given a marked condition.
    shell = 513,       ///< Reflects blows, always.
    food_thief = 514,  ///< Steals only food.
    guarded = 515,     ///< Cannot be robbed.
    guest = support::world::visitor, ///< Joins for a while only.
    sword = support::world::sword,
    coat = support::world::coat,
    bun = support::world::bun,       ///< Food: known, and stacks of 99.
    potion = support::world::potion, ///< Breaks when it falls; needs appraisal; stacks of 9.
    firewood = 0x06000010,           ///< Burns; known.
    candy = 0x06000011,              ///< A sweet.
    caramel = 0x06000012,         ///< Another sweet.
    portal = 601,  ///< A warp trap: where warps to traps lead.
    shelter = 602, ///< A trap that lasts some turns, and shelters who stands on it.
    visitor = support::world::visitor, ///< A guest companion.
    changer_a = 1010, ///< This and the next two: companions of shape-changing kinds.
    changer_b = 1013,
    changer_c = 1021,
};
}

/// Conditions of the tables beyond those named in the game's ids.
namespace condition {
inline constexpr std::int32_t missing = 0x24000060; ///< Not in the table.
inline constexpr std::int32_t empty = 0x24000061;   ///< Owns no passive rows: never lands.
}

/// A skill whose one row is a physical blow.
inline constexpr std::int32_t blow_skill = 0x10000200;

/// One use of a skill row, driven step by step as the run of a skill drives it.
struct use_t {
    use_t(const unit_ptr& user, const info::skillinf_t& row, std::uint8_t option_bits = 1);

    action_args_t args();
    /// The target's state, entered among the targets.
    act::actor_state_t& target(const unit_ptr& unit);
    act::subject_t& subject(const unit_t& unit);

    /// Makes the row's action and runs it over the targets: before, the hit tests, the effect
    /// on each, after. The answers of `apply_all`, by target.
    std::vector<bool> run();

    info::skillinf_t row;
    act::action_t presentation;
    act::actor_state_t user;
    std::set<std::int32_t> affected_items;
    use_context_t context;
    std::unique_ptr<action_t> action;
    target_states_t targets;
};

/// The rows of the tables of `ActionTest`, for a test that adds its own.
std::vector<info::unitinf_t> rig_units();
/// The rows of the condition table that a test starts with.
std::vector<info::conditioninf_t> rig_conditions();
std::vector<info::passiveinf_t> rig_passives();

/// The texts of the log lines of a use, in order.
std::vector<std::u16string> log_lines(const act::action_t& presentation);
/// The same of every moment of the use at which a line may be told.
std::vector<std::u16string> lines_of_every_moment(const act::action_t& presentation);
/// How many of those end with `ending`.
std::int32_t count_lines_ending(const act::action_t& presentation, std::u16string_view ending);
/// Gives the world the battle log's texts, by number.
void add_log_texts(support::small_world_t& world,
                   const std::vector<std::pair<std::string, std::string>>& texts);

/// A skill row of a type, blank but for its type, and aimed at opponents.
info::skillinf_t effect_row(info::action_type type);

/// A battle on a floor of one room, with small tables of its own.
class ActionTest : public ::testing::Test {
protected:
    ActionTest();
    ~ActionTest() override;

    player_ptr add_player(horizontal_t position);
    valet_ptr add_companion(horizontal_t position);
    enemy_ptr add_enemy(horizontal_t position, std::int32_t row = row_id::fighter,
                        std::int32_t level = 1);
    std::shared_ptr<ltrap_t> add_trap(horizontal_t position, std::int32_t row);

    support::small_world_t world;
    std::shared_ptr<system_t> system;
};

} // namespace pellmar::battle::logic::testing
