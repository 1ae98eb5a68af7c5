// What the parts of a motion make of the timing record before anything is queued: the walk,
// the step, the effect's own times, and the knock-backs with the units they run into.

#include "../unit/unit_rig.h"
#include "battle/act/action.h"
#include "battle/act/motion.h"
#include "battle/act/parts.h"
#include "battle/act/sequence.h"
#include "data/info/ids.h"
#include "support/corex/game_files.h"

#include <cmath>

namespace pellmar::battle::act {
namespace {

namespace row_id = unit::testing::row_id;

struct test_action_t : action_t {
    test_action_t() = default;
};

timing_t some_timing()
{
    timing_t timing;
    timing.t0 = 0.2;
    timing.t1 = 0.5;
    timing.t2 = 0.7;
    timing.t3 = 1.0;
    timing.t8 = 1.0;
    return timing;
}

TEST(MotionParts, AWalkPutsTheMotionAfterItAndAStepOnlyStartsAtOnce)
{
    test_action_t action;
    action.user.area = {2, 2, 3, 3};
    action.user.shown_area = {5, 6, 6, 7}; // five cells away
    sequence_t seq(nullptr);
    timing_t timing = some_timing();
    user_move_t walk;
    walk.measure(seq, action, 0.0, timing);
    EXPECT_DOUBLE_EQ(timing.t10, 0.5);
    EXPECT_DOUBLE_EQ(timing.t5, 0.2) << "the old start of the motion";
    EXPECT_DOUBLE_EQ(timing.t0, 0.7);
    EXPECT_DOUBLE_EQ(timing.t1, 1.0);
    EXPECT_DOUBLE_EQ(timing.t2, 1.2);
    EXPECT_DOUBLE_EQ(timing.t8, 1.5);
    ASSERT_NE(timing.step, nullptr);
    EXPECT_EQ(timing.step->motion.view(), "READY");
    EXPECT_DOUBLE_EQ(timing.step->start, 0.5);
    EXPECT_DOUBLE_EQ(timing.step->time, 1.0);

    action.user.shown_area = action.user.area;
    timing_t still = some_timing();
    walk.measure(seq, action, 0.0, still);
    EXPECT_EQ(still.t8, 1.0) << "no walk, no change";
    EXPECT_EQ(still.step, nullptr);

    step_t lunge;
    lunge.measure(seq, action, 0.0, still);
    EXPECT_TRUE(still.stepped);
    EXPECT_EQ(still.t8, 1.0);
}

TEST(MotionParts, AMeasuredEffectTimesTheImpactAndTheEndByItsOwnTimes)
{
    const support::sample_files_t sample;
    test_action_t action;
    action.user.area = {2, 2, 3, 3};
    sequence_t seq(nullptr);
    effect_t ring;
    ring.number = 4; // the sample's ring: 0.0, 0.2, 0.2, 0.6
    timing_t timing = some_timing();
    ring.measure(seq, action, 1.0, timing);
    EXPECT_DOUBLE_EQ(timing.t1, 1.2);
    EXPECT_DOUBLE_EQ(timing.t2, 1.7) << "half a second after its end of the impact";
    EXPECT_DOUBLE_EQ(timing.t3, 1.6);
    EXPECT_DOUBLE_EQ(timing.t8, 1.6);

    ring.measured = false;
    timing_t untouched = some_timing();
    ring.measure(seq, action, 1.0, untouched);
    EXPECT_EQ(untouched.t1, 0.5);
}

class KnockBack : public unit::testing::UnitTest {
protected:
    KnockBack() { action.user.settle_dir = stratum::dir::east; }

    subject_t& subject(horizontal_t before, horizontal_t after)
    {
        subject_t& s = action.subjects.emplace_back();
        s.area = stratum::grid_rect_t::square(before);
        s.shown_area = stratum::grid_rect_t::square(after);
        return s;
    }

    std::shared_ptr<pileup_t> pileup(horizontal_t before, horizontal_t after)
    {
        return std::make_shared<pileup_t>(*make(row_id::fighter, before), stratum::dir::east,
                                          stratum::grid_rect_t::square(before),
                                          stratum::grid_rect_t::square(after), 0);
    }

    double added_end(const blow_t& part)
    {
        timing_t timing = some_timing();
        sequence_t seq(nullptr);
        part.measure(seq, action, 0.0, timing);
        EXPECT_DOUBLE_EQ(timing.t3 - 1.0, timing.t8 - 1.0);
        return timing.t8 - 1.0;
    }

    test_action_t action;
    blow_t part;
};

TEST_F(KnockBack, ASlideIntoACellCountsTheShareOfTheWayBeforeIt)
{
    part.cell_time = 0.1;
    subject_t& thrown = subject({2, 2}, {5, 2});
    thrown.crash = std::make_unique<crash_record_t>();
    thrown.crash->crash_cell = {6, 2};
    EXPECT_NEAR(added_end(part), 16.0 / 17.0 * 0.3 + 0.15, 1e-6);

    thrown.crash->bump = true; // stops against it: the whole way and the bump
    EXPECT_NEAR(added_end(part), 0.9f * 0.05 + 0.3 + 0.15, 1e-6);

    part.cube_root = true;
    thrown.crash->bump = false;
    thrown.shown_area = stratum::grid_rect_t::square({2, 10}); // eight cells: twice the time
    thrown.crash->crash_cell = {2, 10};
    EXPECT_NEAR(added_end(part), 1.0 * 2 * 0.1 + 0.15, 1e-6);
}

TEST_F(KnockBack, AUnitThatNothingThrewAddsNothing)
{
    part.cell_time = 0.1;
    subject({2, 2}, {4, 2});
    EXPECT_EQ(added_end(part), 0.0);
}

TEST_F(KnockBack, EachUnitOfAChainIsHitWhenTheOneBeforeReachesIt)
{
    part.cell_time = 0.1;
    subject_t& first = subject({0, 0}, {4, 0});
    first.next = pileup({5, 0}, {7, 0});
    first.next->next = pileup({8, 0}, {9, 0});
    const double total = added_end(part);

    const pileup_t& second = *first.next;
    const pileup_t& third = *second.next;
    EXPECT_NEAR(second.ratio, 25.0 / 26.0, 1e-6);
    EXPECT_NEAR(second.travel, 0.4, 1e-9);
    EXPECT_NEAR(second.crash_time, 0.4 * 25.0 / 26.0, 1e-6);
    EXPECT_NEAR(second.start_at, second.crash_time + 0.15 - 0.4 * 0.05, 1e-6);
    EXPECT_NEAR(third.ratio, 0.9, 1e-6);
    EXPECT_NEAR(third.crash_time, second.crash_time + 0.15 + 0.2 * 0.9, 1e-6);
    EXPECT_NEAR(total, third.crash_time + 0.15, 1e-6);

    // A mover that starts and ends on the next unit's cell: the whole way, not a division by 0.
    subject_t& still = subject({3, 3}, {3, 3});
    still.next = pileup({3, 3}, {3, 4});
    added_end(part);
    EXPECT_EQ(still.next->ratio, 1.0);
}

} // namespace
} // namespace pellmar::battle::act
