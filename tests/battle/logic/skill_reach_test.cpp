#include "logic_rig.h"

#include "battle/logic/skill_reach.h"
#include "data/config/entries.h"
#include "data/info/skill_row.h"

namespace pellmar::battle::logic::testing {
namespace {

namespace skill {
enum : std::int32_t {
    blow = 0x10000201,
    arrow = 0x10000202,
    flood = 0x10000203,
    mend = 0x10000204
};
}

class SkillReach : public LogicTest {
protected:
    SkillReach()
    {
        const auto row = [](std::int32_t id, std::int32_t range, bool hostile) {
            info::skillinf_t skill{};
            skill.id = id;
            skill.range_id = range;
            skill.affects_opponents = hostile;
            return skill;
        };
        world.files.add_table<info::skillinf_t>(
            u"btSkill",
            {row(skill::blow, shape::front, true), row(skill::arrow, shape::far_line, true),
             row(skill::flood, range_id::whole, false), row(skill::mend, shape::square, false)});
        support::set_config(config::entry::reach_minimum, 1);
        support::set_config(config::entry::reach_of_room, 10);
        user = enter(row_id::fighter, {2, 2});
    }

    static info::skill_list_t skills(std::initializer_list<std::int32_t> ids)
    {
        info::skill_list_t list;
        for (const std::int32_t id : ids)
            list.push_back({.entry = {.skill_id = id}});
        return list;
    }

    test_unit_ptr user;
};

TEST_F(SkillReach, TheFarthestCellOfAnySkillOverAllFacings)
{
    EXPECT_EQ(skill_reach_radius(skills({}), *user), 1);
    EXPECT_EQ(skill_reach_radius(skills({skill::blow}), *user), 1);
    EXPECT_EQ(skill_reach_radius(skills({skill::blow, skill::arrow}), *user), 4);
    // An enemy weighs only the skills against its opponents.
    EXPECT_EQ(skill_reach_radius(skills({skill::mend}), *user), 1);
    user->flags.bits = unit_flag::companion;
    EXPECT_EQ(skill_reach_radius(skills({skill::mend}), *user), 2);
    // A reach over the whole floor counts as a room's.
    EXPECT_EQ(skill_reach_radius(skills({skill::arrow, skill::flood}), *user), 10);
}

} // namespace
} // namespace pellmar::battle::logic::testing
