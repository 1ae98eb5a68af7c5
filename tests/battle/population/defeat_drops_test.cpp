// What defeated enemies leave: kotodama, youkon and youriki.

#include "battle/defeat_drops.h"
#include "battle/floor_creation.h"
#include "battle/unit/enemy_unit.h"
#include "data/state/dungeon.h"
#include "data/state/script_values.h"
#include "data/valet/youkon.h"
#include "population_rig.h"

namespace pellmar::battle::testing {
namespace {

class DefeatDrops : public PopulationTest {
protected:
    /// The reward floor of the battle, with its youkon rates and counts.
    void set_reward_floor(system_t& system, float first, float second)
    {
        reward_ = *system.floor_info.row;
        reward_.drop_percents[0] = first;
        reward_.drop_percents[1] = second;
        reward_.drop_counts[0] = 2;
        reward_.drop_counts[1] = 5;
        system.floor_info.references.reward = &reward_;
        system.floor_info.references.youriki = &reward_;
    }

    info::floorinf_t reward_{};
};

TEST_F(DefeatDrops, KotodamaIdsMergeTheClassIntoTheSpecies)
{
    EXPECT_EQ(kotodama_id(0, 1), 0);
    EXPECT_EQ(kotodama_id(1234, 1), 0x08000000 | 0x100000 | 1230);
    EXPECT_EQ(kotodama_id(0x123456, 2), 0x08000000 | ((0x123456 / 10 * 10) | 0x200000));
}

TEST_F(DefeatDrops, YoukonFollowsTheRewardFloorsRates)
{
    system_t& system = start_on_floor();
    set_reward_floor(system, 100.0f, 0.0f);
    EXPECT_EQ(youkon_drop(system, false, false), drop_result::normal);
    EXPECT_EQ(youkon_drop(system, false, true), drop_result::none);
    EXPECT_EQ(youkon_drop(system, true, true), drop_result::boss);
    EXPECT_EQ(youkon_drop_count(system, drop_result::normal), 2);
    EXPECT_EQ(youkon_drop_count(system, drop_result::boss), 5);
    EXPECT_EQ(youkon_drop_count(system, drop_result::none), 0);

    system.population.youkon.boss = false;
    EXPECT_EQ(youkon_drop(system, true, false), drop_result::none);
}

TEST_F(DefeatDrops, AtTheYoukonLimitNothingDropsAndNoStreamMoves)
{
    system_t& system = start_on_floor();
    set_reward_floor(system, 50.0f, 50.0f);
    data::set_party_youkon(data::youkon_limit());
    const auto before = data::dungeon_state().streams;
    EXPECT_EQ(youkon_drop(system, false, false), drop_result::none);
    EXPECT_EQ(data::dungeon_state().streams, before);
}

TEST_F(DefeatDrops, TheLastBossOfASpeciesCountsOnce)
{
    system_t& system = start_on_floor();
    info::unitinf_t row = *info::find_unitinf(population_ids::hopper);
    row.boss_as_species = true;
    const enemy_ptr a =
        make_enemy(system, row, {.position = {4, 4}, .boss = true, .no_actor = true}).enemy;
    const enemy_ptr b =
        make_enemy(system, row, {.position = {6, 4}, .boss = true, .no_actor = true}).enemy;
    EXPECT_FALSE(is_last_of_species(system, *a)) << "the other still stands";
    b->set_hp(0);
    EXPECT_TRUE(is_last_of_species(system, *a));
    EXPECT_FALSE(is_last_of_species(system, *a)) << "counted once";

    const enemy_ptr plain = make_enemy(system, *info::find_unitinf(population_ids::crawler),
                                       {.position = {8, 4}, .no_actor = true})
                                .enemy;
    EXPECT_FALSE(is_last_of_species(system, *plain)) << "no boss";
}

} // namespace
} // namespace pellmar::battle::testing
