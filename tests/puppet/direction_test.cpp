#include "puppet/parts/holder.h"
#include "puppet/parts/sprite_part.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

namespace pellmar::puppet {
namespace {

struct turn_t {
    float degrees;
    int variant;
    bool mirrored;
};

/// The variant and mirror after each facing in turn, seen from straight on.
void expect_turns(int mode, std::initializer_list<turn_t> turns)
{
    direction_state_t state;
    state.mode = mode;
    for (const turn_t& turn : turns) {
        const bool mirrored = choose_direction(state, D3DXToRadian(turn.degrees), 0, 0);
        EXPECT_EQ(state.variant, turn.variant) << "mode " << mode << " at " << turn.degrees;
        EXPECT_EQ(mirrored, turn.mirrored) << "mode " << mode << " at " << turn.degrees;
    }
}

TEST(PuppetDirection, EachModeSplitsTheCircleItsOwnWay)
{
    // One picture: mirrored from 15 degrees on, and back only past 165, with a margin each way.
    expect_turns(1, {{5, 0, false}, {20, 0, true}, {170, 0, true}, {190, 0, true},
                     {200, 0, false}, {350, 0, false}, {10, 0, false}});
    // Pictures 0, 2 and 4 in quarters, the far side mirrored.
    expect_turns(3, {{0, 4, false}, {90, 2, true}, {180, 0, false}, {270, 2, false}});
    // All five pictures in eighths.
    expect_turns(4, {{0, 4, false}, {45, 3, true}, {180, 0, false}, {225, 1, false},
                     {315, 3, false}});
    // Pictures 1 and 3: straight on and straight away keep the mirror they had.
    expect_turns(2, {{135, 1, true}, {180, 1, true}, {225, 1, false}, {180, 1, false},
                     {45, 3, true}, {0, 3, true}, {315, 3, false}});
}

TEST(PuppetDirection, VariantNamesHaveOneOrTwoDigits)
{
    EXPECT_EQ(variant_name("STAND", 3, false), "STAND_3");
    EXPECT_EQ(variant_name("STAND", 3, true), "STAND_03");
}

struct start_case_t {
    double length;
    double start;
    int count;
    double left_start;
    int left_count;
};

TEST(PuppetDirection, StartsBeyondAMotionUseUpItsPlays)
{
    constexpr double endless = std::numeric_limits<double>::infinity();
    for (const start_case_t& c : {start_case_t{1, 2.5, 3, 0.5, 1}, {1, 0.5, 0, 0.5, 0},
                                  {1, 0.5, -2, 0.5, 0}, {1, 3, 3, 0, 0}, {1, DBL_MAX, 2, 1, 0},
                                  {1, endless, 2, 1, 0}, {0, 5, 2, 0, 2}, {endless, 5, 2, 0, 2}}) {
        const motion_start_t left = normalize_start(c.length, c.start, c.count);
        EXPECT_EQ(left.start, c.left_start) << c.length << " " << c.start << " " << c.count;
        EXPECT_EQ(left.count, c.left_count) << c.length << " " << c.start << " " << c.count;
    }
    EXPECT_EQ(loop_position(2, 5), 1);
    EXPECT_EQ(loop_position(2, endless), 2);
    EXPECT_EQ(loop_position(0, 5), 0);
}

} // namespace
} // namespace pellmar::puppet
