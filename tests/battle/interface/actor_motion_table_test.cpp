#include "battle/interface/actor/motion_table.h"

#include "battle/interface/types.h"

#include <gtest/gtest.h>

#include <string>

namespace pellmar::Interface {
namespace {

struct motion_case_t {
    std::int32_t motion;
    std::string name;
    std::int32_t code;
    bool flag;
};

TEST(ActorMotionTable, TurnsNumbersIntoMotions)
{
    const motion_case_t cases[] = {
        {motion_no::none, "", 0, false},
        {motion_no::stand, "STAND", 6, false},
        {motion_no::weary, "HUNGRY", 7, false},
        {motion_no::hungry, "HUNGRY", 6, false},
        {motion_no::freeze, "FREEZE", 1, false},
        {motion_no::hug, "HUG", 5, false},
        {motion_no::flinch, "DAMAGE", 0, true},
        {motion_no::dead, "DEAD", 2, true},
        {motion_no::ready, "READY", 3, true},
        {motion_no::charge, "CHARGE", 3, true},
        {motion_no::cast, "CAST", 3, true},
        {motion_no::damage, "DAMAGE", 0, true},
        {110, "DAMAGE", 0, true},
        {motion_no::run, "RUN", 5, false},
        {112, "", 0, false},
        {-1, "", 0, false},
    };
    for (const motion_case_t& c : cases) {
        const motion_entry_t& entry = motion_entry(c.motion);
        EXPECT_EQ(std::string(entry.name.view()), c.name) << c.motion;
        EXPECT_EQ(entry.code, c.code) << c.motion;
        EXPECT_EQ(entry.flag, c.flag) << c.motion;
    }
}

} // namespace
} // namespace pellmar::Interface
