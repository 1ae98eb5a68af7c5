// Where orders start: after their units, on either driver, or after their unit's last order.

#include "act_rig.h"
#include "battle/act/flow_orders.h"
#include "battle/interface/motion/warp.h"

namespace pellmar::battle::act {
namespace {

using testing::ActTest;

constexpr serial_t hero = 7;
constexpr serial_t foe = 9;

class ModelOrders : public ActTest {
protected:
    /// Something that every unit is busy with, on one driver, until `hold` is let go.
    void keep_units_busy(Interface::lane which)
    {
        const auto& driver = which == Interface::lane::a ? facade->driver_a() : facade->driver_b();
        driver->push(facade->odd(hold));
    }

    token_t hold = std::make_shared<int>(0);
};

TEST_F(ModelOrders, WithoutUnitsOnTheMainDriverItWaitsForAllThatIsQueued)
{
    facade->driver_a()->push(facade->wait_time(0.5));
    auto later = order("later");
    later->second = false;
    auto at_once = order("at once");
    run_orders(facade.get(), {later, nullptr, at_once});

    EXPECT_EQ(ran_at("at once"), 0) << "on the second driver, beside everything";
    step(20);
    EXPECT_EQ(ran_at("later"), -1);
    step(20);
    EXPECT_GT(ran_at("later"), 20);
    EXPECT_EQ(later->seen_sequence != nullptr, true);
    EXPECT_EQ(later->sequence, nullptr) << "only while it issues";
}

TEST_F(ModelOrders, OnTheSecondDriverItWaitsForItsUnitsOnTheDriverThatItsModeNames)
{
    struct case_t {
        Interface::lane busy;
        std::int32_t mode;
        bool waits;
    };
    for (const case_t& c : {case_t{Interface::lane::b, 0, true}, case_t{Interface::lane::a, 0, false},
                            case_t{Interface::lane::a, 2, true}, case_t{Interface::lane::b, 2, false}}) {
        SCOPED_TRACE(c.mode);
        ran.clear();
        hold = std::make_shared<int>(0);
        keep_units_busy(c.busy);
        auto waiting = order("order");
        waiting->target = hero;
        waiting->mode = c.mode;
        run_orders(facade.get(), {waiting});
        step(2);
        EXPECT_EQ(ran_at("order") == -1, c.waits);
        hold.reset();
        step(3);
        EXPECT_NE(ran_at("order"), -1);
    }
}

TEST_F(ModelOrders, OnTheMainDriverItWaitsForItsUnits)
{
    keep_units_busy(Interface::lane::a);
    auto waiting = order("order");
    waiting->targets = {hero, foe};
    waiting->second = false;
    run_orders(facade.get(), {waiting});
    step(3);
    EXPECT_EQ(ran_at("order"), -1);
    hold.reset();
    step(3);
    EXPECT_NE(ran_at("order"), -1);
}

TEST_F(ModelOrders, AChainedOrderFollowsItsUnitsLastOrderOfTheSequence)
{
    auto first = order("first", 0.5);
    first->target = hero;
    first->chain = true;
    first->second = false;
    auto second = order("second");
    second->target = hero;
    second->chain = true; // and `second`, which the chain overrides
    auto pair = order("pair", 0.2);
    pair->targets = {hero, foe};
    pair->chain = true;
    auto after_pair = order("after pair");
    after_pair->target = foe;
    after_pair->chain = true;
    run_orders(facade.get(), {first, second});
    run_orders(facade.get(), {pair, after_pair});

    step(60);
    EXPECT_EQ(ran_at("first"), 0);
    EXPECT_EQ(ran_at("pair"), 0) << "a new sequence has no chains";
    EXPECT_NEAR(ran_at("second"), 30, 2);
    EXPECT_NEAR(ran_at("after pair"), 12, 2) << "each of a list gets the new chain end";
}

TEST_F(ModelOrders, BothATargetAndTargetsMakeAListAndAnOrderWithNothingToShowIsLeftOut)
{
    auto both = order("both");
    both->target = hero;
    both->targets = {foe};
    struct empty_t : discard_t {
        empty_t() : discard_t({}) { chain = true; }
    };
    auto nothing = std::make_shared<empty_t>();
    nothing->target = foe;

    sequence_t seq(facade.get());
    both->enqueue(seq);
    nothing->enqueue(seq);
    EXPECT_EQ(both->target, 0);
    EXPECT_EQ(both->targets, (std::vector<serial_t>{foe, hero}));
    EXPECT_FALSE(seq.chain.contains(foe)) << "the empty discard left the chain alone";
}

TEST_F(ModelOrders, AWarpIsCountedUntilTheSequenceEndsAndEveryHolderHasRun)
{
    std::weak_ptr<int> first_counter;
    std::weak_ptr<int> second_counter;
    {
        sequence_t seq(facade.get());
        const anchor_t start = facade->driver_a()->push(facade->wait_time(0.2));
        seq.push_counted(start, hero, std::make_shared<Interface::warp_t>());
        first_counter = seq.counter;
        seq.push_counted(start, foe, std::make_shared<Interface::warp_t>());
        second_counter = seq.counter;
        EXPECT_TRUE(seq.counted);
        EXPECT_NE(first_counter.lock(), second_counter.lock()) << "a counter of its own";
        seq.push_counted(start, foe, nullptr);
        EXPECT_EQ(seq.counter, nullptr) << "no warp: the counter is only closed";
        EXPECT_FALSE(seq.flush_pending(start));
    }
    EXPECT_FALSE(first_counter.expired());
    step(30);
    EXPECT_TRUE(first_counter.expired());
    EXPECT_TRUE(second_counter.expired());
}

TEST_F(ModelOrders, APendingFocusIsShownAfterAllThatIsQueuedWhenTheSequenceEnds)
{
    stratum::publish_floor_size(10, 8);
    const D3DXVECTOR3 before = holder().camera.target;
    facade->driver_a()->push(facade->wait_time(0.3));
    {
        sequence_t seq(facade.get());
        seq.focus_pending = true;
        seq.focus_id = hero;
        seq.focus_area = {5, 4, 6, 5};
    }
    step(5);
    EXPECT_EQ(holder().camera.target, before) << "still waiting";
    step(60);
    EXPECT_EQ(holder().camera.target, D3DXVECTOR3(0.0f, 0.0f, -5.0f)) << "the middle of (5, 4)";
    EXPECT_TRUE(idle());
}

TEST_F(ModelOrders, AnEmptyListQueuesNothing)
{
    run_orders(facade.get(), {});
    EXPECT_TRUE(idle());
    EXPECT_EQ(facade->driver_a()->first_live_node(), nullptr);
}

} // namespace
} // namespace pellmar::battle::act
