// The small operations that the act builder and its neighbours share.

#include "battle/act/act_utilities.h"
#include "battle/act/battle_utilities.h"

#include <gtest/gtest.h>

namespace pellmar::battle::act {
namespace {

/// An action of no battle, filled in by the test.
struct test_action_t : action_t {
    test_action_t() = default;
};

TEST(ModelUtilities, AVectorTurnsIntoTheNearestDirection)
{
    struct case_t {
        float x;
        float z;
        stratum::dir_t dir;
    };
    const case_t cases[] = {
        {0, 0, -1},   {0, -5, 0},  {3, 0, 2},    {-2, -2, 7}, {1, 1, 3},
        {0, 3, 4},    {-1, 0, 6},  {NAN, 1, -1},
        {2, -5, 0},   {5, -2, 2},  {-5, -2, 6}, {-2, -5, 0},
    };
    for (const case_t& c : cases)
        EXPECT_EQ(vector_to_dir(c.x, c.z), c.dir) << c.x << ", " << c.z;
    EXPECT_EQ(vector_to_dir(std::int32_t{1}, std::int32_t{1}), 3);
}

TEST(ModelUtilities, TheOrbitMovesOutThenPitchesThenTurns)
{
    EXPECT_EQ(orbit_matrix(0, 0, 0), D3DXMatrixIdentity());
    const D3DXMATRIX out = orbit_matrix(0, 0, 4);
    EXPECT_FLOAT_EQ(out._43, 4.0f);
    const D3DXMATRIX turned = orbit_matrix(std::numbers::pi_v<float> / 2, 0, 4);
    EXPECT_NEAR(turned._41, 4.0f, 1e-5f) << "z turned a quarter about y";
    EXPECT_NEAR(turned._43, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(planar_length(3, 4), 5);
    EXPECT_FLOAT_EQ(to_polar(0, 2).angle, std::numbers::pi_v<float> / 2);
}

TEST(ModelUtilities, CostsAndSkillIds)
{
    EXPECT_EQ(consumed_amount(4, 10), 4);
    EXPECT_EQ(consumed_amount(-3, 5), 5);
    EXPECT_EQ(consumed_amount(-3, 1), 3);
    EXPECT_EQ(canonical_skill_id(0x220000F6), 0x220000F0);
    EXPECT_EQ(canonical_skill_id(0x220000FD), 0x220000F0);
    EXPECT_EQ(canonical_skill_id(0x220000F0), 0x220000F0);
    EXPECT_EQ(canonical_skill_id(0x220000F8), 0x220000F8);
}

TEST(ModelUtilities, ACrashPartnerIsRecordedOnceAndOnlyWhenItChanged)
{
    test_action_t action;
    std::set<serial_t> partners;
    std::set<serial_t> recorded;
    crash_record_t crash;
    crash.id = 12;
    crash.to = {3, 3, 4, 4};
    collect_crash_partner(partners, nullptr);
    collect_crash_partner(partners, &crash);
    EXPECT_EQ(partners, std::set<serial_t>{12});

    record_crash_partner(recorded, action, &crash);
    EXPECT_TRUE(action.changes.empty()) << "no change of state";
    crash.fate = 1;
    record_crash_partner(recorded, action, &crash);
    record_crash_partner(recorded, action, &crash);
    record_crash_partner(recorded, action, nullptr);
    ASSERT_EQ(action.changes.size(), 1u);
    EXPECT_EQ(action.changes[0].unit, nullptr);
    EXPECT_EQ(action.changes[0].area, crash.to);
    EXPECT_TRUE(action.changes[0].late);
}

TEST(ModelUtilities, ASubjectWithACrashOrAPileUpIsLate)
{
    subject_t plain;
    plain.fate = 1;
    EXPECT_FALSE(state_record_t(plain, false).late);
    EXPECT_TRUE(state_record_t(plain, true).late) << "a partner of another subject";
    EXPECT_EQ(state_record_t(plain, false).change, 1);
    subject_t crashed;
    crashed.crash = std::make_unique<crash_record_t>();
    EXPECT_TRUE(state_record_t(crashed, false).late);
}

TEST(ModelUtilities, TheFlightValueIsDrawnFromTheSameRangeEitherWayRound)
{
    xorshift32_t first(0x1234);
    xorshift32_t second(0x1234);
    const double a = carry_random_between(first, 3.0, 1.0);
    const double b = carry_random_between(second, 1.0, 3.0);
    EXPECT_EQ(a, b);
    EXPECT_GE(a, 1.0);
    EXPECT_LT(a, 3.0);
    xorshift32_t untouched(0x1234);
    EXPECT_EQ(carry_random_between(untouched, 2.0, 2.0), 2.0);
    EXPECT_EQ(untouched.next(), xorshift32_t(0x1234).next()) << "no draw";
}

} // namespace
} // namespace pellmar::battle::act
