#include "battle/deviltry.h"
#include "battle/system/battle_rig.h"
#include "battle/unit/creation.h"
#include "battle/unit/valet_unit.h"
#include "data/info/growth_rows.h"
#include "data/info/learning.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/valet/valets.h"

#include <gtest/gtest.h>

namespace pellmar::battle::testing {
namespace {

std::vector<std::int32_t> ids(const info::deviltry_t& deviltry)
{
    std::vector<std::int32_t> skills;
    for (const info::learned_skill_t& skill : deviltry.skills)
        skills.push_back(skill.id());
    return skills;
}

using Deviltry = BattleTest;

TEST_F(Deviltry, IsCountedAgainOnlyWhenCompanionsMayHaveJoined)
{
    // Biting opens to a party with a companion.
    world.files.add_table<info::skillinf_t>(u"btSkill", {{.id = support::world::bite}});
    world.files.add_table<info::deviltryinf_t>(
        u"btDeviltry", {{.id = support::world::bite, .order = 1, .count = 1}});
    info::reset_tables();
    system_t& battle = start_battle();
    const std::vector<std::int32_t> alone = ids(battle.deviltry());
    EXPECT_TRUE(alone.empty());

    data::add_valet(support::world::slime);
    EXPECT_EQ(ids(battle.deviltry()), alone) << "not before the battle is told";
    ++deviltry_generation();
    EXPECT_EQ(ids(battle.deviltry()), std::vector<std::int32_t>{support::world::bite});
}

// A companion that comes onto the floor has the battle count the party's species again, as a
// capture does.
TEST_F(Deviltry, IsCountedAgainWhenACompanionComes)
{
    world.files.add_table<info::skillinf_t>(u"btSkill", {{.id = support::world::bite}});
    world.files.add_table<info::deviltryinf_t>(
        u"btDeviltry", {{.id = support::world::bite, .order = 1, .count = 1}});
    info::reset_tables();
    system_t& battle = start_battle();
    EXPECT_TRUE(ids(battle.deviltry()).empty());

    data::add_valet(support::world::slime);
    const auto companion = std::make_shared<valet_unit_t>(
        unit::make_creation(battle, *info::find_unitinf(support::world::slime), {2, 2},
                            stratum::dir::south, unit_flag::companion),
        follow_key_t{}, 0);
    EXPECT_EQ(ids(battle.deviltry()), std::vector<std::int32_t>{support::world::bite});
}

} // namespace
} // namespace pellmar::battle::testing
