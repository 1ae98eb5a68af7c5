#include "actor_rig.h"

namespace pellmar::Interface::testing {
namespace {

using ActorFades = ActorTest;

TEST_F(ActorFades, HidingAndShowingAtOnce)
{
    const auto actor = add(unit(1));
    actor->set_visible(false, true);
    EXPECT_DOUBLE_EQ(opacity(*actor), 0.0);
    EXPECT_TRUE(actor->radar.hiders.any());
    actor->set_visible(true, true);
    EXPECT_DOUBLE_EQ(opacity(*actor), 1.0);
    EXPECT_FALSE(actor->radar.hiders.any());
}

TEST_F(ActorFades, OnlyAVisibleActorHidesAndOnlyAHiddenOneShows)
{
    unit_actor_init_t init = unit(1);
    init.visible = false;
    const auto unseen = add(init);
    unseen->set_visible(false, true);
    EXPECT_EQ(unseen->alpha_value, nullptr);
    EXPECT_DOUBLE_EQ(opacity(*unseen), 1.0);

    const auto shown = add(unit(2));
    shown->set_visible(true, false);
    EXPECT_TRUE(shown->fader.expired());
}

TEST_F(ActorFades, FadingOutAndBackInTakesHalfASecondEach)
{
    const auto actor = add(unit(1));
    actor->set_visible(false, false);
    run(1, 0.25);
    EXPECT_DOUBLE_EQ(opacity(*actor), 0.5);
    run(1, 0.25);
    EXPECT_DOUBLE_EQ(opacity(*actor), 0.0);
    run(10);
    EXPECT_DOUBLE_EQ(opacity(*actor), 0.0);
    EXPECT_TRUE(actor->fader.expired());

    actor->set_visible(true, false);
    EXPECT_EQ(actor->alpha_value, nullptr);
    run(1, 0.25);
    EXPECT_DOUBLE_EQ(opacity(*actor), 0.5);
    run(1, 0.25);
    EXPECT_DOUBLE_EQ(opacity(*actor), 1.0);
    EXPECT_EQ(opacity_values(*actor), 0u);
    EXPECT_TRUE(actor->fader.expired());
}

TEST_F(ActorFades, ShowingDuringAFadeOutStopsTheFadeOut)
{
    const auto actor = add(unit(1));
    actor->set_visible(false, false);
    run(1, 0.125);
    EXPECT_DOUBLE_EQ(opacity(*actor), 0.75);
    actor->set_visible(true, false);
    run(1, 0.125);
    EXPECT_DOUBLE_EQ(opacity(*actor), 1.0);
    EXPECT_EQ(opacity_values(*actor), 0u);
    EXPECT_TRUE(actor->fader.expired());
    run(10);
    EXPECT_DOUBLE_EQ(opacity(*actor), 1.0);
}

TEST_F(ActorFades, ShowingAtOnceDuringAFadeOutEndsIt)
{
    const auto actor = add(unit(1));
    actor->set_visible(false, false);
    run(1, 0.125);
    actor->set_visible(true, true);
    EXPECT_DOUBLE_EQ(opacity(*actor), 1.0);
    EXPECT_EQ(opacity_values(*actor), 0u);
    EXPECT_TRUE(actor->fader.expired());
}

TEST_F(ActorFades, ANewFadeOutTakesOverFromTheRunningOne)
{
    const auto actor = add(unit(1));
    actor->set_visible(false, false);
    run(1, 0.125);
    actor->set_visible(false, false);
    run(1, 0.125);
    EXPECT_DOUBLE_EQ(opacity(*actor), 0.5);
}

TEST_F(ActorFades, ATimedChangeRampsHoldsAndComesBack)
{
    const auto actor = add(unit(1));
    actor->time_alpha(0.3, 2.0, 0.5, 0.5);
    const std::pair<int, double> seen[] = {{1, 0.65}, {2, 0.3}, {6, 0.3}, {7, 0.65}, {8, 1.0}};
    int frames = 0;
    for (const auto& [at, value] : seen) {
        run(at - frames, 0.25);
        frames = at;
        EXPECT_NEAR(opacity(*actor), value, 1e-9) << at;
    }
    run(1, 0.25);
    EXPECT_EQ(opacity_values(*actor), 0u);
}

TEST_F(ActorFades, ATimedChangeWithoutAWayBackEndsDimmed)
{
    const auto actor = add(unit(1));
    actor->time_alpha(0.3, 1.0, 0.5, 0.0);
    run(3, 0.25);
    EXPECT_NEAR(opacity(*actor), 0.3, 1e-9);
    run(3, 0.25);
    EXPECT_EQ(opacity_values(*actor), 0u);
}

TEST_F(ActorFades, PausedFramesChangeNothing)
{
    const auto actor = add(unit(1));
    actor->time_alpha(0.0, 1.0, 1.0, 0.0);
    actor->scale(2.0f, 1.0);
    for (int i = 0; i < 5; ++i)
        stage->update(0.25, true);
    EXPECT_DOUBLE_EQ(opacity(*actor), 1.0);
    EXPECT_FLOAT_EQ(actor->scale(), 1.0f);
}

TEST_F(ActorFades, ScalingAtOnceOrOverTime)
{
    const auto actor = add(unit(1));
    actor->scale(1.5f, 0.0);
    EXPECT_FLOAT_EQ(actor->body_scale().x, 1.5f);
    actor->scale(2.5f, 1.0);
    run(1, 0.5);
    EXPECT_FLOAT_EQ(actor->scale(), 2.0f);
    run(1, 0.5);
    EXPECT_FLOAT_EQ(actor->body_scale().y, 2.5f);
    // A time that is not given is no time of 0: the new scale comes with the next running frame.
    actor->scale(3.0f, std::numeric_limits<double>::quiet_NaN());
    EXPECT_FLOAT_EQ(actor->scale(), 2.5f);
    run(1, 0.1);
    EXPECT_FLOAT_EQ(actor->scale(), 3.0f);
}

TEST_F(ActorFades, RequestsHideWhileTheirTiesLive)
{
    const auto actor = add(unit(1));
    auto tie = std::make_shared<int>();
    actor->hide({tie, true, 0.5, 0}, 0.25);
    EXPECT_DOUBLE_EQ(opacity(*actor), 0.25);
    EXPECT_TRUE(facade->is_busy(1));

    tie.reset();
    EXPECT_FALSE(facade->is_busy(1));
    run(1, 0.25);
    EXPECT_DOUBLE_EQ(opacity(*actor), 0.75);
    run(2, 0.25);
    EXPECT_DOUBLE_EQ(opacity(*actor), 1.0);
    EXPECT_EQ(actor->request_fader, nullptr);
    EXPECT_EQ(opacity_values(*actor), 0u);

    actor->show({std::weak_ptr<int>(), true, false, 0});
    EXPECT_EQ(actor->request_fader, nullptr);
    EXPECT_FALSE(facade->is_busy(9));
}

} // namespace
} // namespace pellmar::Interface::testing
