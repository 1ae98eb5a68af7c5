// Actors of the sample's units, whose bodies have motions to play.

#include "actor_rig.h"

#include "battle/interface/command/callbacks.h"
#include "support/device/graphics_fixture.h"

namespace pellmar::Interface::testing {
namespace {

constexpr UNIT_ID capling_unit = 7;
constexpr std::int32_t capling_look = 130;

class ActorBodies : public FacadeTest {
protected:
    ActorBodies() { stratum::publish_floor_size(16, 16); }

    ~ActorBodies() override
    {
        facade.reset();
        stage->release_nodes();
    }

    std::shared_ptr<actor_t> add_capling()
    {
        unit_actor_init_t init;
        init.unit = capling_unit;
        init.look_id = capling_look;
        init.cell = {3, 3};
        init.visible = true;
        return implement().add_unit_actor(init);
    }

    std::string playing(const actor_t& actor) const
    {
        const auto current = actor.puppet->current_passive();
        return current ? std::string(current->name.view()) : std::string();
    }

    HeadlessGraphics graphics;
    support::sample_files_t sample;
};

TEST_F(ActorBodies, TheCaplingIdlesAndHoldsAMotionUntilItIsSwitchedOff)
{
    const auto actor = add_capling();
    ASSERT_NE(actor, nullptr);
    run();
    EXPECT_EQ(playing(*actor), "STAND");

    const auto requests = [&] { return actor->puppet->impl->passive_requests().size(); };
    const std::size_t idle = requests();
    actor->held.push_back(std::make_shared<int>());
    actor->hold_motion(motion_no::damage, true, false);
    actor->hold_motion(motion_no::damage, true, false);
    EXPECT_TRUE(actor->held.empty());
    EXPECT_EQ(requests(), idle + 1);
    run();
    EXPECT_EQ(playing(*actor), "DAMAGE");

    actor->hold_motion(motion_no::damage, true, true);
    EXPECT_EQ(requests(), idle + 1);
    actor->hold_motion(motion_no::damage, false, false);
    actor->hold_motion(motion_no::cast, false, false);
    EXPECT_EQ(requests(), idle);
    run();
    EXPECT_EQ(playing(*actor), "STAND");
}

TEST_F(ActorBodies, BodiesAndPreloadedLooksListWhatTheyKeepLoaded)
{
    const auto collected = [&] {
        std::vector<std::shared_ptr<const void>> list;
        implement().collect_resources(list);
        return list.size();
    };
    EXPECT_EQ(collected(), 0u);
    add_capling();
    const std::size_t with_actor = collected();
    EXPECT_GT(with_actor, 0u);
    implement().preload(capling_look);
    EXPECT_GT(collected(), with_actor) << "the hidden body of the look holds its own";
}

TEST_F(ActorBodies, MotionsAreTimedByTheBodyOrByALook)
{
    add_capling();
    EXPECT_GT(facade->motion_length(capling_unit, "ATTACK"), 0.0);
    EXPECT_DOUBLE_EQ(facade->motion_event(capling_unit, "ATTACK").hit, 0.5);
    EXPECT_DOUBLE_EQ(facade->motion_timing(capling_look, "ATTACK").hit, 0.5);
    EXPECT_DOUBLE_EQ(facade->motion_timing(12345, "ATTACK").hit, 0.0);
    EXPECT_EQ(facade->motion_length(99, "ATTACK"), 0.0);
}

TEST_F(ActorBodies, ADeadUnitFadesOutInHalfASecondAndThenIsErased)
{
    std::weak_ptr<actor_t> actor = add_capling();
    bool after = false;
    facade->driver_a()
        ->push(facade->dead(capling_unit, false))
        ->push(std::make_shared<callback_t>(implement(), [&] { after = true; }));
    for (int step = 1; step <= 3; ++step) {
        run(1, 0.125);
        ASSERT_FALSE(actor.expired()) << step;
        EXPECT_DOUBLE_EQ(opacity(*actor.lock()), 1.0 - 0.25 * step);
        EXPECT_FALSE(after);
    }
    run(1, 0.125);
    EXPECT_TRUE(actor.expired());
    EXPECT_EQ(implement().find_actor(capling_unit), nullptr);
    EXPECT_NE(implement().informer_of(capling_unit), nullptr);
    EXPECT_TRUE(after);
}

TEST_F(ActorBodies, ADeathFadeThatLosesItsActorStillTakesItsHalfSecond)
{
    add_capling();
    bool after = false;
    facade->driver_a()
        ->push(facade->dead(capling_unit, false))
        ->push(std::make_shared<callback_t>(implement(), [&] { after = true; }));
    run(1, 0.125);
    implement().erase_actor(capling_unit);
    for (int step = 2; step <= 3; ++step) {
        run(1, 0.125);
        EXPECT_FALSE(after) << step;
    }
    run(1, 0.125);
    EXPECT_TRUE(after);
}

TEST_F(ActorBodies, AtOnceTheDeadAreErasedOnTheFirstStep)
{
    std::weak_ptr<actor_t> actor = add_capling();
    facade->driver_a()->push(facade->dead(capling_unit, true));
    EXPECT_FALSE(actor.expired());
    run(1, 1e-6);
    EXPECT_TRUE(actor.expired());
}

TEST_F(ActorBodies, ADeathWithoutAnActorEndsAtOnce)
{
    bool after = false;
    facade->driver_a()
        ->push(facade->dead(capling_unit, false))
        ->push(std::make_shared<callback_t>(implement(), [&] { after = true; }));
    EXPECT_TRUE(after);
}

TEST_F(ActorBodies, AWholeLifeLeavesTheDriversIdleAndNoTokenBehind)
{
    std::weak_ptr<actor_t> watched = add_capling();
    std::weak_ptr<puppet::implement_t> body = watched.lock()->puppet->impl;
    auto tie = std::make_shared<int>();
    const watch_t token = tie;
    {
        const auto actor = watched.lock();
        actor->set_visible(false, true);
        actor->set_visible(true, false);
        actor->hold_motion(motion_no::damage, true, false);
        actor->take_along(tie, true);
        actor->hide({tie, 0.25, false, -1}, 0.5);
    }
    run(30);
    EXPECT_EQ(playing(*watched.lock()), "DAMAGE");
    EXPECT_TRUE(watched.lock()->inverted());
    tie.reset();
    run(30);
    EXPECT_FALSE(watched.lock()->inverted());
    EXPECT_EQ(watched.lock()->request_fader, nullptr);
    watched.lock()->hold_motion(motion_no::damage, false, false);

    facade->driver_a()->push(facade->dead(capling_unit, false));
    run(40);
    EXPECT_EQ(facade->driver_a()->first_live_node(), nullptr);
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(token.expired());
    EXPECT_TRUE(body.expired());
}

TEST_F(ActorBodies, TearingDownMidShowLeavesNoTokenBehind)
{
    std::weak_ptr<actor_t> watched = add_capling();
    std::weak_ptr<puppet::implement_t> body = watched.lock()->puppet->impl;
    auto tie = std::make_shared<int>();
    {
        const auto actor = watched.lock();
        actor->set_visible(false, false);
        actor->time_alpha(0.3, 2.0, 0.5, 0.5);
        actor->scale(1.5f, 1.0);
        actor->hide({tie, 0.5, false, 0}, 0.2);
        actor->take_along(tie, true);
        actor->hold_motion(motion_no::damage, true, false);
    }
    facade->driver_a()->push(facade->dead(capling_unit, false));
    run(5);
    EXPECT_FALSE(watched.expired());

    const watch_t token = tie;
    tie.reset();
    facade.reset();
    stage->release_nodes();
    EXPECT_TRUE(token.expired());
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(body.expired());
}

} // namespace
} // namespace pellmar::Interface::testing
