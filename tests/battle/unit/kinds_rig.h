#pragma once

#include "battle/system.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/creation.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "data/info/ids.h"
#include "data/info/tables.h"
#include "support/data/small_world.h"

#include <gtest/gtest.h>

namespace pellmar::battle::unit::kinds_testing {

/// The rows of `KindsTest`.
namespace row_id {
enum : std::int32_t {
    hero = support::world::hero,   ///< The player: +3 attack, and bonuses to no statistic at all;
                                   ///< learns `shot`, which reaches past its neighbours.
    slime = support::world::slime, ///< A companion.
    pup = 111,                     ///< A companion that the party has no record of.
    fighter = 500,                 ///< 20 HP at level 1, +10 a level.
    giant = 501,                   ///< Covers 2 x 2 cells.
    rock = 502,                    ///< Scenery.
    ghost = 503,                   ///< Passes scenery.
    bomb = 504,                    ///< Scenery with 1 HP.
    dancer = 510,                  ///< Always steps round an opponent in a room.
    shy = 511,                     ///< Never does.
    skipper = 512,                 ///< Always steps back, unless its opponent sleeps.
    waverer = 513,                 ///< Nearly always steps round an opponent.
    sword = support::world::sword,
    bun = support::world::bun,
    trap = 600,

    shot = 0x10000020,      ///< Its range is not the adjacent one.
    keen_nose = 0x10000021, ///< The slime learns it at level 3; it detects traps (mask 0x8).
};
}

/// The ranges that the passives of the hero give its attack.
namespace weapon_range {
enum : std::int32_t { no_sword = 0x22000050, sword = 0x22000051 };
}

/// What the hero's passives let the radar show.
inline constexpr std::uint32_t hero_detection = 0x5 | 0x2;
/// A condition that makes whoever bears it fast.
inline constexpr std::int32_t hasted = 0x24000101;

/// A battle on the floor below, with small tables of its own.
///
///     ############
///     ###000...11#
///     #..000###11#
///     ###000###11#
///     ####.####.##
///     ####......##
///     ############
///
/// Digits are rooms and dots corridors. Room 0 has doors at (6, 1), (2, 2) and (4, 4).
class KindsTest : public ::testing::Test {
protected:
    KindsTest();
    ~KindsTest() override;

    creation_t creation(std::int32_t row, horizontal_t position, std::uint32_t flags,
                        stratum::dir_t dir = stratum::dir::south);

    /// Each is entered in the battle: the player as the active one, a companion in the line.
    player_ptr add_player(horizontal_t position);
    valet_ptr add_companion(std::int32_t row, horizontal_t position, follow_key_t key = {},
                            std::int32_t summon_skill = 0);
    enemy_ptr add_enemy(std::int32_t row, horizontal_t position, std::int32_t level = 1);
    bogey_ptr make_bogey(horizontal_t position);

    /// A new battle, entered in nothing, at the difficulty that the tables have now.
    std::shared_ptr<system_t> make_system();

    support::small_world_t world;
    std::shared_ptr<system_t> system;
};

/// The same, at a difficulty at which the party cannot fall.
class UnfallingKindsTest : public KindsTest {
protected:
    UnfallingKindsTest();
};

} // namespace pellmar::battle::unit::kinds_testing
