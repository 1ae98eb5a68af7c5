// When the steps of a hand-over start: walks overlap, an action waits for the walk before it, and
// a mirror image holds the next step back.

#include "act_rig.h"
#include "battle/act/flow_orders.h"
#include "battle/act/participants.h"

namespace pellmar::battle::act {
namespace {

using testing::ActTest;

constexpr serial_t walker_a = 3;
constexpr serial_t walker_b = 4;
constexpr serial_t walker_c = 5;

class ModelSteps : public ActTest {
protected:
    /// Queues `what` where the step's presentation would go, and a walk of `seconds` after it.
    void walk(serial_t unit, const std::string& what, double seconds)
    {
        begin_walk(seq, unit)->push(note(what))->push(facade->wait_time(seconds));
    }

    sequence_t seq{facade.get()};
    token_t hold = std::make_shared<int>(0);
};

TEST_F(ModelSteps, NoteStepTellsWhatAStepFollows)
{
    struct case_t {
        std::int32_t kind;
        serial_t id;
        serial_t previous;
        bool repeated;
    };
    const case_t steps[] = {
        {1, walker_a, 0, false},        {1, walker_b, 0, false}, {1, walker_a, 0, true},
        {2, walker_c, walker_a, false}, {2, walker_b, walker_c, false}, {1, walker_b, walker_b, false},
        {1, walker_c, 0, false},
    };
    for (const case_t& c : steps) {
        const auto note = seq.note_step(c.kind, c.id, 0);
        EXPECT_EQ(note.previous, c.previous) << c.id;
        EXPECT_EQ(note.repeated, c.repeated) << c.id;
    }
}

TEST_F(ModelSteps, WalksOfDifferentUnitsStartTogetherAndASecondWalkWaitsForTheFirst)
{
    // The first walk stands in for actor commands, which keep the walker busy on the main driver.
    begin_walk(seq, walker_a)->push(note("a"))->push(facade->odd(hold));
    walk(walker_b, "b", 0.5);
    walk(walker_c, "c", 0.5);
    walk(walker_a, "a again", 0.1);
    step(30);
    EXPECT_LE(ran_at("a"), 1);
    EXPECT_EQ(ran_at("b"), ran_at("a"));
    EXPECT_EQ(ran_at("c"), ran_at("a"));
    EXPECT_EQ(ran_at("a again"), -1) << "a walks again only after its first walk";
    hold.reset();
    step(3);
    EXPECT_NE(ran_at("a again"), -1);
    EXPECT_EQ(seq.chain.size(), 3u);
}

TEST_F(ModelSteps, AnActionAfterAWalkWaitsForItsUnitsAndAQuarterOfASecond)
{
    walk(walker_a, "walk", 0.5);
    subject_list_t subjects(1);
    subjects[0].id = walker_b;
    facade->driver_b()->push(facade->odd(hold));
    begin_action(seq, walker_c, subjects, 0, false)->push(note("action"));
    step(45);
    EXPECT_EQ(ran_at("action"), -1) << "the subject is busy on the second driver";
    hold.reset();
    step(30);
    // The walk was queued on the main driver; what the action waits for is the second one.
    EXPECT_NEAR(ran_at("action"), 45 + 15, 2);
}

TEST_F(ModelSteps, TheSecondHalfOfAWarpGoesOnFromTheFirst)
{
    const anchor_t first = begin_action(seq, walker_a, {}, 77, false);
    const anchor_t second = begin_action(seq, walker_b, {}, 77, false);
    EXPECT_EQ(second, first);
    const anchor_t other = begin_action(seq, walker_b, {}, 78, false);
    EXPECT_NE(other, first);
}

TEST_F(ModelSteps, AJoinLeftBySomeActionHoldsTheNextStepBack)
{
    auto join_hold = std::make_shared<int>(0);
    seq.join = facade->wait_watch(join_hold);
    walk(walker_a, "walk", 0.1);
    step(5);
    EXPECT_EQ(ran_at("walk"), -1);
    join_hold.reset();
    step(5);
    EXPECT_NE(ran_at("walk"), -1);
}

TEST_F(ModelSteps, AfterAMirrorImageTheNextStepWaitsForTheMainDriver)
{
    auto mirror = std::make_shared<mirror_t>(walker_a, stratum::grid_rect_t{1, 1, 2, 2},
                                             std::vector<serial_t>{walker_a});
    mirror->enqueue(seq);
    EXPECT_EQ(seq.grouped, walker_a);
    EXPECT_TRUE(seq.noted.empty());
    facade->driver_a()->push(facade->odd(hold));
    walk(walker_b, "walk", 0.1);
    EXPECT_EQ(seq.grouped, 0) << "the step clears it";
    step(60);
    EXPECT_EQ(ran_at("walk"), -1) << "walker b waits for what every unit does on the main driver";
    hold.reset();
    step(5);
    EXPECT_NE(ran_at("walk"), -1);
}

TEST_F(ModelSteps, TheEndOfATurnForgetsTheLeadStepOnlyWhenAskedTo)
{
    last_lead_step = 1;
    turnend_t(true, false).enqueue(seq);
    EXPECT_EQ(last_lead_step, 1);
    turnend_t(false, true).enqueue(seq);
    EXPECT_EQ(last_lead_step, 0);
}

TEST_F(ModelSteps, DiscardsKeepTheirObjectsUntilThePresentationGetsThere)
{
    auto kept = std::make_shared<int>(1);
    const std::weak_ptr<int> watched = kept;
    facade->driver_a()->push(facade->wait_time(0.2));
    auto later = std::make_shared<waited_discard_t>(std::vector<std::shared_ptr<void>>{kept}, 0.3);
    later->second = false;
    kept.reset();
    run_orders(facade.get(), {later});
    later.reset();
    step(20);
    EXPECT_FALSE(watched.expired());
    step(20);
    EXPECT_TRUE(watched.expired());
}

TEST_F(ModelSteps, AnEnemysTurnTakesTheJoinOnlyAfterACountedHandOver)
{
    auto join_hold = std::make_shared<int>(0);
    const auto join = facade->wait_watch(join_hold);
    seq.join = join;
    auto enemy = std::make_shared<on_enemy_t>();
    enemy->enqueue(seq);
    EXPECT_EQ(seq.join, join) << "nothing was counted";

    seq.counted = true;
    enemy->enqueue(seq);
    ASSERT_NE(seq.join, nullptr);
    EXPECT_NE(seq.join, join) << "a stopper after it takes its place";
    join_hold.reset();
    step(3);
    EXPECT_TRUE(idle());
}

} // namespace
} // namespace pellmar::battle::act
