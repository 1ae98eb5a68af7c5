#include "actor_rig.h"

#include "battle/interface/command/callbacks.h"
#include "battle/interface/command/waits.h"

namespace pellmar::Interface::testing {
namespace {

using ActorCommands = ActorTest;

/// Counts what the frame core, or the body, asks of it.
class probe_t final : public sustained_actor_command_t {
public:
    probe_t(implement_t& owner, UNIT_ID unit, bool follow_puppet, int lifetime)
        : sustained_actor_command_t(owner, unit, follow_puppet), lifetime(lifetime)
    {
    }

    int starts = 0;
    int steps = 0;
    int ends = 0;
    bool ended_with_actor = false;
    int lifetime;

private:
    void start(actor_t& /*actor*/) override { ++starts; }
    void step(actor_t& /*actor*/, double /*seconds*/) override
    {
        if (++steps == lifetime)
            finish();
    }
    void end(actor_t* actor) override
    {
        ++ends;
        ended_with_actor = actor != nullptr;
    }
};

TEST_F(ActorCommands, CallbacksMeetTheActorsThatAreThere)
{
    const auto three = add(unit(3));
    const auto nine = add(unit(9));
    const auto two = add(unit(2));

    std::vector<std::shared_ptr<actor_t>> block;
    facade->driver_a()->push(std::make_shared<actor_block_callback_t>(
        implement(), std::vector<UNIT_ID>{7, 3},
        [&](const actor_block_callback_t::actors_t& actors) { block = actors; }));
    EXPECT_EQ(block, (std::vector<std::shared_ptr<actor_t>>{nullptr, three}));

    std::vector<UNIT_ID> met;
    facade->driver_a()->push(
        std::make_shared<actors_callback_t>(implement(), std::vector<UNIT_ID>{9, 2, 9},
                                            [&](actor_t& actor) { met.push_back(actor.unit); }));
    EXPECT_EQ(met, (std::vector<UNIT_ID>{2, 9, 9}));

    bool called = false;
    facade->driver_a()->push(
        std::make_shared<actor_callback_t>(implement(), 5, [&](actor_t&) { called = true; }));
    EXPECT_FALSE(called);
}

TEST_F(ActorCommands, TheBusyTestsMatchTheUnitsUnfinishedCommands)
{
    const auto pending =
        std::make_shared<actor_block_callback_t>(implement(), std::vector<UNIT_ID>{7, 3}, nullptr);
    EXPECT_TRUE(is_actor_t(3)(*pending));
    EXPECT_TRUE(is_actor_t(7)(*pending));
    EXPECT_FALSE(is_actor_t(4)(*pending));
    EXPECT_TRUE(is_actors_t({9, 7})(*pending));
    // A command that is no unit's is nobody's, and the odd wait is everybody's, whatever kinds
    // of command were asked about before them.
    const auto plain = std::make_shared<callback_t>(implement(), [] {});
    EXPECT_FALSE(is_actors_t({3, 7})(*plain));
    const auto watched = std::make_shared<int>(0);
    const auto odd = std::make_shared<odd_t>(implement(), watched);
    EXPECT_TRUE(is_actor_t(4)(*odd));
    EXPECT_FALSE(is_actor_t(4)(*plain));

    add(unit(3));
    const auto probe = std::make_shared<probe_t>(implement(), 3, false, 2);
    facade->driver_a()->push(probe);
    EXPECT_TRUE(is_actor_t(3)(*probe));
    EXPECT_FALSE(is_actor_t(4)(*probe));
    run(2);
    EXPECT_TRUE(probe->is_finished());
    EXPECT_FALSE(is_actor_t(3)(*probe));
}

TEST_F(ActorCommands, ACommandForAUnitWithoutActorEndsAsItStarts)
{
    const auto probe = std::make_shared<probe_t>(implement(), 4, false, 10);
    facade->driver_a()->push(probe);
    EXPECT_TRUE(probe->is_finished());
    EXPECT_EQ(probe->starts, 0);
    EXPECT_EQ(probe->ends, 1);
    EXPECT_FALSE(probe->ended_with_actor);
}

TEST_F(ActorCommands, ACommandEndsWhenItsActorGoes)
{
    add(unit(3));
    const auto probe = std::make_shared<probe_t>(implement(), 3, false, 100);
    facade->driver_a()->push(probe);
    run(2);
    EXPECT_EQ(probe->starts, 1);
    EXPECT_EQ(probe->steps, 2);
    implement().erase_actor(3);
    run();
    EXPECT_TRUE(probe->is_finished());
    EXPECT_EQ(probe->steps, 2);
    EXPECT_EQ(probe->ends, 1);
    EXPECT_FALSE(probe->ended_with_actor);
}

TEST_F(ActorCommands, ACommandThatFollowsTheBodyIsSteppedByIt)
{
    const auto actor = add(unit(3));
    const auto probe = std::make_shared<probe_t>(implement(), 3, true, 3);
    facade->driver_a()->push(probe);
    run(3);
    EXPECT_EQ(probe->steps, 3);
    EXPECT_TRUE(probe->is_finished());
    EXPECT_EQ(probe->ends, 1);
    EXPECT_TRUE(probe->ended_with_actor);
}

TEST_F(ActorCommands, TheBusyQueryWaitsForTheUnitsCommands)
{
    add(unit(3));
    const auto probe = std::make_shared<probe_t>(implement(), 3, false, 2);
    facade->driver_a()->push(probe);
    bool over = false;
    facade->nodes_of_actor(lane::a, 3)->push(std::make_shared<callback_t>(implement(), [&] {
        over = true;
    }));
    run();
    EXPECT_FALSE(over);
    run(2);
    EXPECT_TRUE(over);

    bool none = false;
    facade->nodes_of_actors(lane::b, {3, 0})->push(std::make_shared<callback_t>(implement(), [&] {
        none = true;
    }));
    run();
    EXPECT_TRUE(none);
}

} // namespace
} // namespace pellmar::Interface::testing
