// The moments of an action: the timing record, the timelines of its stage, the suborders placed
// on them, and the joins that wait for several chains.

#include "act_rig.h"
#include "battle/act/action.h"
#include "battle/act/suborder.h"
#include "battle/act/timeline.h"

#include <cmath>

namespace pellmar::battle::act {
namespace {

using testing::ActTest;

class ModelTiming : public ActTest {
protected:
    stage_t stage{timeline_t(facade.get(), facade->driver_a()),
                  timeline_t(facade.get(), facade->driver_b())};
};

/// Notes where it was placed.
class placed_t : public timing_suborder_t {
public:
    placed_t(std::int32_t kind, std::vector<anchor_t>& at) : timing_suborder_t(kind), at_(at) {}

    void issue_at(Interface::interface_t& /*face*/, const anchor_t& at) override
    {
        at_.push_back(at);
    }

private:
    std::vector<anchor_t>& at_;
};

TEST_F(ModelTiming, TheRecordStartsFromTheMarkersOfTheUsersMotion)
{
    const timing_t timing = timing_t::from_markers({0.1, 0.6, 0.4, 0.9, 1.2});
    EXPECT_EQ(timing.t0, 0.1);
    EXPECT_EQ(timing.t1, 0.6);
    EXPECT_EQ(timing.t2, 0.4);
    EXPECT_EQ(timing.t3, 0.9);
    EXPECT_EQ(timing.t4, 1.2);
    EXPECT_EQ(timing.t5, 0.0);
    EXPECT_EQ(timing.t6, 0.6) << "the later of t1 and t2";
    EXPECT_EQ(timing.t8, 0.9);
    EXPECT_DOUBLE_EQ(timing.t9, 0.0);
    EXPECT_FALSE(timing.stepped);
}

TEST_F(ModelTiming, EachKindNamesItsMomentAndEveryOtherTheStart)
{
    timing_t timing;
    timing.t0 = 0.5;
    timing.t1 = 1.0;
    timing.t2 = 1.5;
    timing.t3 = 2.0;
    timing.t5 = 2.5;
    timing.t6 = 3.0;
    timing.t8 = 4.0;
    const std::pair<std::int32_t, double> kinds[] = {
        {1, 0.5}, {2, 2.5}, {3, 1.0}, {4, 3.0},  {5, 1.5},          {6, 2.0},
        {7, 4.0}, {8, 4.0 + 1.0 / 30}, {0, 0.0}, {9, 0.0}, {-1, 0.0},
    };
    for (const auto& [kind, moment] : kinds)
        EXPECT_DOUBLE_EQ(moment_of(timing, kind), moment) << kind;
}

TEST_F(ModelTiming, SubordersOfOneMomentShareItsNodeOnTheSideTimeline)
{
    timing_t timing;
    timing.t1 = 0.3;
    timing.t6 = 0.3;
    std::vector<anchor_t> at;
    placed_t(timing_kind::impact, at).issue(*facade, stage, timing);
    placed_t(timing_kind::state_change, at).issue(*facade, stage, timing);
    placed_t(timing_kind::motion_end, at).issue(*facade, stage, timing);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[0], at[1]);
    EXPECT_NE(at[0], at[2]);
    EXPECT_TRUE(stage.main.waits.empty());
    EXPECT_EQ(stage.side.waits.size(), 2u);

    // Just before a moment is a moment of its own.
    const double t = 0.3;
    EXPECT_NE(stage.side.at(std::nextafter(t, 0.0)), stage.side.at(t));
}

TEST_F(ModelTiming, AdvancingTheStageMovesBothBasesOn)
{
    stage.main.at(0.1)->push(note("main 0.1"));
    stage.advance(0.5);
    EXPECT_TRUE(stage.main.waits.empty());
    EXPECT_TRUE(stage.side.waits.empty());
    stage.main.at(0.1)->push(note("main 0.6"));
    stage.side.at(0.2)->push(note("side 0.7"));
    step(60);
    EXPECT_NEAR(ran_at("main 0.1"), 6, 1);
    EXPECT_NEAR(ran_at("main 0.6"), 36, 2);
    EXPECT_NEAR(ran_at("side 0.7"), 42, 2);
}

TEST_F(ModelTiming, AJoinWaitsForItsLastPredecessorBeforeItLooksAtTheOthers)
{
    auto hold_a = std::make_shared<int>(0);
    auto hold_b = std::make_shared<int>(0);
    const auto a = facade->driver_a()->push(facade->wait_watch(hold_a));
    const auto b = facade->driver_a()->push(facade->wait_watch(hold_b));
    auto join = driver::make_stopper_simple();
    join->predecessors = {a, b};
    facade->driver_b()->push(join)->push(note("joined"));
    hold_a.reset();
    step(3);
    EXPECT_EQ(ran_at("joined"), -1) << "b still runs";
    hold_b.reset();
    step(3);
    EXPECT_NE(ran_at("joined"), -1);
}

} // namespace
} // namespace pellmar::battle::act
