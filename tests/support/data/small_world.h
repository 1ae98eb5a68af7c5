#pragma once

#include "data/info/passive_row.h"
#include "data/info/unit_row.h"
#include "support/corex/game_files.h"

#include <cstdint>
#include <vector>

namespace support {

/// The ids of `small_world_t`.
namespace world {
enum : std::int32_t {
    hero = 10,     ///< Wields blades; 20 HP, 5 attack, 2 defence and 3 magic, +10/1/1/1 a level.
    friend_ = 20,  ///< Wields staves.
    slime = 110,   ///< Joins at level 3; learns `bite`, and `tough` at youriki rank 1.
    visitor = 120, ///< A guest.
    mimic = 130,   ///< A shape-changer, with `mimic_form`.
    mimic_form = 133,

    sword = 0x02000001, ///< Power 4, two appends, price 100.
    cursed_sword = 0x02000002,
    staff = 0x02000003,
    coat = 0x03000001,   ///< Power 2, and half as much HP again.
    ring = 0x04000001,   ///< +3 attack through a passive.
    bun = 0x06000001,    ///< Known; stacks of 99, found in threes; lost on defeat.
    potion = 0x06000002, ///< Needs appraisal.
    ore = 0x07000001,    ///< Stored automatically.
    dungeon_key = 0x07000002,
    shelf = 0x07000003, ///< Expands the storage.

    bite = 0x10000001,
    tough = 0x11000001, ///< +10 HP.
    floor = 1001,       ///< Of level 40.
};
}

/// A handful of rows in every table, and a new game state. Levels 1 to 6 begin at 0, 10, 30, 60,
/// 100 and 150, and 5 is the highest. Training to levels 2, 3 and 4 costs 400, 600 and 1000.
class small_world_t {
public:
    small_world_t();
    ~small_world_t();

    test_files_t files;
};

/// A creature of `size` cells with the base stats of the hero: 20 HP, 5 attack, 2 defence and
/// 3 magic, growing by the first growth table.
pellmar::info::unitinf_t creature_row(std::int32_t id, std::int32_t size = 1);

/// The rows of "btPassive", for a test that adds its own.
std::vector<pellmar::info::passiveinf_t> small_world_passives();

/// Replaces an entry of the battle configuration.
void set_config(int entry, double value);

/// Fills every saved record, for the tests of saving.
void fill_game_state();

} // namespace support
