#include "core/nodes/driver.h"

#include <gtest/gtest.h>

#include <string>

namespace pellmar::driver {
namespace {

/// Does its work and finishes as it starts.
struct moment_t : node_t {
    explicit moment_t(std::function<void()> work) : work(std::move(work)) {}
    void on_start() override
    {
        work();
        finish();
    }

    std::function<void()> work;
};

/// Runs until the test finishes it.
struct task_t : node_t {
    explicit task_t(int unit) : unit(unit) {}
    int unit;
};

class Driver : public testing::Test {
protected:
    std::shared_ptr<node_t> note(char name)
    {
        return std::make_shared<moment_t>([this, name] { trace += name; });
    }

    /// Pushes a task and, like the game, keeps no reference to it.
    static std::weak_ptr<node_t> task(has_push_t& anchor, int unit = 0)
    {
        return anchor.push(std::make_shared<task_t>(unit));
    }

    void pass() { advancers.advance(advancer::state_t::of(0.1)); }

    std::string trace;
    advancer::container_t advancers;
    std::shared_ptr<container_t> container = std::make_shared<container_t>(advancers, 0);
};

TEST_F(Driver, FollowersStartAtOnceDepthFirstAndTheFinishedNodeIsFreed)
{
    const auto head = task(*container);
    head.lock()->push(note('a'))->push(note('b'));
    head.lock()->push(note('c'));
    EXPECT_EQ(trace, "");

    head.lock()->finish();
    EXPECT_EQ(trace, "abc");
    EXPECT_TRUE(head.expired());
    EXPECT_EQ(container->first_live_node(), nullptr);
}

TEST_F(Driver, APushBehindAFinishedNodeStartsAtOnceUnlessTheContainerIsGone)
{
    const auto done = container->push(note('a'));
    done->push(note('b'));
    done->finish();
    container.reset();
    EXPECT_FALSE(done->push(note('c'))->is_started());
    EXPECT_EQ(trace, "ab");
}

TEST_F(Driver, EmptyNodesFinishInTheNextRunningPass)
{
    container->push(nullptr)->push(nullptr)->push(note('a'));
    advancers.advance({});
    EXPECT_EQ(trace, "");
    pass();
    EXPECT_EQ(trace, "a");
}

TEST_F(Driver, AJoinWaitsForEveryChainAndStartsItsFollowerOnce)
{
    const auto first = task(*container);
    const auto second = task(*container);
    const auto third = task(*second.lock());
    container->visit_all()->push(note('j'));
    const auto later = task(*container);

    for (const auto& node : {first, second, third}) {
        pass();
        EXPECT_EQ(trace, "");
        node.lock()->finish();
    }
    pass();
    pass();
    EXPECT_EQ(trace, "j");
    EXPECT_EQ(container->first_live_node(), later.lock());
}

TEST_F(Driver, AFilteredJoinWaitsOnlyForItsOwnNodes)
{
    const auto of_unit = [](int unit) {
        return [unit](const node_t& node) {
            const auto* task = dynamic_cast<const task_t*>(&node);
            return task && task->unit == unit;
        };
    };
    const auto other = task(*container, 1);
    const auto own = task(*other.lock(), 2);
    task(*own.lock(), 1);
    EXPECT_EQ(container->collect(of_unit(1)).size(), 2u);

    container->visit(of_unit(3))->push(note('3'));
    container->visit(of_unit(2))->push(note('2'));
    other.lock()->finish();
    pass();
    EXPECT_EQ(trace, "3");
    own.lock()->finish();
    pass();
    EXPECT_EQ(trace, "32");
}

TEST_F(Driver, AStopperNeverWaitsForNothingItselfOrAFinishedNode)
{
    container->push(make_stopper(nullptr))->push(note('n'));
    const auto narcissist = make_stopper_simple();
    narcissist->predecessors.push_back(narcissist);
    container->push(narcissist)->push(note('s'));
    EXPECT_EQ(trace, "ns");

    const auto held = container->push(note('h'));
    container->push(make_stopper(held))->push(note('f'));
    pass();
    EXPECT_EQ(trace, "nshf");
}

TEST_F(Driver, IdlenessIsToldOnceAndOnlyIfItLasts)
{
    container->on_idle = [this] { trace += 'i'; };
    container->push(note('a'));
    const auto busy = task(*container);
    pass();
    busy.lock()->finish();
    pass();
    pass();
    EXPECT_EQ(trace, "ai");
}

TEST_F(Driver, AContainerThatGoesMidChainDropsTheRest)
{
    const auto head = task(*container);
    head.lock()->push(std::make_shared<moment_t>([this] { container.reset(); }));
    const std::weak_ptr sibling = head.lock()->push(note('x'));

    auto tail = task(*container).lock();
    for (int i = 0; i < 50'000; ++i)
        tail = tail->push(note('y'));
    const std::weak_ptr<node_t> end_of_long_chain = std::exchange(tail, nullptr);

    head.lock()->finish();
    pass();
    EXPECT_EQ(container, nullptr);
    EXPECT_EQ(trace, "");
    EXPECT_TRUE(sibling.expired());
    EXPECT_TRUE(end_of_long_chain.expired());
}

} // namespace
} // namespace pellmar::driver
