#include "battle/interface/command/waits.h"
#include "facade_rig.h"

#include <string>

namespace pellmar::Interface {
namespace {

using testing::FacadeTest;
using testing::frame;

class FacadeCommands : public FacadeTest {
protected:
    /// A callback that notes its letter.
    node_ptr note(char letter)
    {
        return facade->callback([this, letter] { trace += letter; });
    }

    std::string trace;
};

TEST_F(FacadeCommands, MomentsRunAtOnceDepthFirstAndStopAtTheFirstWait)
{
    const node_ptr first = facade->driver_a()->push(note('a'));
    first->push(note('b'))->push(facade->wait_time(1.0))->push(note('d'));
    first->push(note('c'));
    EXPECT_EQ(trace, "abc") << "behind a finished node a command starts at once";

    trace.clear();
    const node_ptr head = facade->wait_time(0.0);
    head->push(note('x'))->push(note('y'));
    head->push(note('z'));
    facade->driver_a()->push(head);
    EXPECT_EQ(trace, "") << "a wait of no time still takes a frame";
    run();
    EXPECT_EQ(trace, "xyz") << "the first follower's own followers run before the second";
}

TEST_F(FacadeCommands, AWaitCountsTheTimeOfRunningFramesOnly)
{
    facade->driver_a()->push(facade->wait_time(1.0))->push(note('!'));
    stage->update(0.75, true);
    run(1, 0.75);
    EXPECT_EQ(trace, "") << "a held frame counts nothing";
    run(1, 0.25);
    EXPECT_EQ(trace, "!");
    EXPECT_EQ(facade->driver_a()->first_live_node(), nullptr);
}

TEST_F(FacadeCommands, WatchesEndOnTheFirstRunningFrameAfterTheirObjectsHaveGone)
{
    auto front = std::make_shared<int>(1);
    auto back = std::make_shared<int>(2);
    facade->driver_a()->push(facade->waits_watch({front, back}))->push(note('w'));
    facade->driver_b()->push(facade->wait_watch({}))->push(note('e'));
    run();
    EXPECT_EQ(trace, "e") << "an empty watch ends at once";

    front.reset();
    run(3);
    EXPECT_EQ(trace, "e") << "one live object at the back holds the wait";
    back.reset();
    stage->update(frame, true);
    EXPECT_EQ(trace, "e");
    run();
    EXPECT_EQ(trace, "ew");
}

TEST_F(FacadeCommands, AJunctionLetsDriverBGoOnOnceDriverAHasPassedTheNode)
{
    const node_ptr step = facade->driver_a()->push(facade->wait_time(0.5));
    facade->junction(step)->push(note('b'));
    run(10);
    EXPECT_EQ(trace, "");
    run(25);
    EXPECT_EQ(trace, "b");

    // On a node that has finished already, the release runs at once.
    const node_ptr done = facade->driver_a()->push(note('a'));
    facade->junction(done)->push(note('c'));
    EXPECT_EQ(trace, "ba");
    run();
    EXPECT_EQ(trace, "bac");
}

TEST_F(FacadeCommands, AReleaseLetsGoWhenItRunsAndNotBefore)
{
    auto kept = std::make_shared<int>(3);
    const watch_t watched = kept;
    facade->driver_a()->push(facade->wait_time(0.1))->push(facade->release(std::move(kept)));
    EXPECT_FALSE(watched.expired());
    run(7);
    EXPECT_TRUE(watched.expired());

    auto many = std::vector{std::make_shared<int>(1), std::make_shared<int>(2)};
    const watch_t second = many[1];
    const node_ptr unrun = facade->release_all(std::move(many));
    EXPECT_FALSE(second.expired()) << "an unrun release holds its objects";
    facade->driver_b()->push(unrun);
    EXPECT_TRUE(second.expired());
}

TEST_F(FacadeCommands, TheDriveWaitCallsOnceDriverAIsIdleAndThenGoes)
{
    facade->driver_a()->push(facade->wait_time(0.05));
    int calls = 0;
    std::weak_ptr<void> waiting = facade->wait_drive([&] { ++calls; });
    EXPECT_FALSE(waiting.expired()) << "the core keeps it";
    run(2);
    EXPECT_EQ(calls, 0);
    run(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(waiting.expired());
    run();
    EXPECT_EQ(calls, 1);

    waiting = facade->wait_drive({});
    run();
    EXPECT_TRUE(waiting.expired()) << "an empty one just goes";
}

TEST_F(FacadeCommands, AScriptRequestWaitsItsTurnAndTheScriptWaitForTheQueue)
{
    int started = 0;
    facade->driver_a()->push(facade->request_adv("kill", [&] { ++started; }));
    facade->driver_a()->push(facade->request_adv("seize", [&] { ++started; }));
    facade->driver_b()->push(facade->wait_adv())->push(note('s'));
    EXPECT_EQ(stage->script_event_count(), 2u);
    run();
    EXPECT_EQ(started, 2) << "without a script the requests start, and end, one after another";
    EXPECT_EQ(stage->script_event_count(), 0u);
    run();
    EXPECT_EQ(trace, "s");
}

TEST_F(FacadeCommands, SkippingAndTheNextStepAreTheFrameClocks)
{
    auto watched = std::make_shared<int>(0);
    facade->driver_a()->push(facade->no_skip_unless(true, watched));
    EXPECT_TRUE(core::frame_clock.awaited.empty());
    facade->driver_a()->push(facade->no_skip(watched));
    EXPECT_FALSE(core::frame_clock.awaited.empty());
    watched.reset();

    facade->driver_a()->push(facade->drop_next_step());
    EXPECT_TRUE(core::frame_clock.skip_one_step);
    core::frame_clock.skip_one_step = false;
}

} // namespace
} // namespace pellmar::Interface
