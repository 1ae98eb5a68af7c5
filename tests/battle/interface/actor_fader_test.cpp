#include "battle/interface/actor/fades.h"

#include "core/core.h"

#include <gtest/gtest.h>

namespace pellmar::Interface {
namespace {

using request_t = actor_t::fader_t::request_t;

class ActorFader : public testing::Test {
protected:
    std::shared_ptr<double> value = std::make_shared<double>(1.0);
    actor_t::fader_t fader{{}, value};

    request_t hiding(const token_t& tie, double alpha, fade_spec_t fade = false,
                     std::int32_t priority = 0)
    {
        return {tie, priority, true, alpha, fade, false};
    }
};

TEST_F(ActorFader, AHidingRequestFadesAtItsOwnPaceAndHoldsWhileItsTieLives)
{
    auto tie = std::make_shared<int>();
    fader.add_request(hiding(tie, 0.0, 0.5));
    ASSERT_TRUE(fader.step(0.125));
    EXPECT_DOUBLE_EQ(*value, 0.75);
    for (int i = 0; i < 10; ++i)
        fader.step(0.125);
    EXPECT_DOUBLE_EQ(*value, 0.0);
    EXPECT_TRUE(fader.busy());

    // Back over the usual time of a fader without requests, and then the value is let go.
    tie.reset();
    EXPECT_FALSE(fader.busy());
    ASSERT_TRUE(fader.step(0.125));
    EXPECT_DOUBLE_EQ(*value, 0.5);
    EXPECT_FALSE(fader.step(0.125));
    EXPECT_DOUBLE_EQ(*value, 1.0);
    EXPECT_EQ(fader.value(), nullptr);
}

TEST_F(ActorFader, AtOnceTakesEffectInTheSameCall)
{
    auto tie = std::make_shared<int>();
    fader.add_request(hiding(tie, 0.3, true));
    EXPECT_DOUBLE_EQ(*value, 0.3);
}

TEST_F(ActorFader, TheLowestPriorityRulesWhateverTheOrder)
{
    auto first = std::make_shared<int>();
    auto second = std::make_shared<int>();
    fader.add_request(hiding(first, 0.2, true, -1));
    fader.add_request(hiding(second, 0.8, true, 0));
    EXPECT_DOUBLE_EQ(*value, 0.2);
    first.reset();
    fader.step(1.0);
    EXPECT_DOUBLE_EQ(*value, 0.8);
}

TEST_F(ActorFader, AVisibleRequestInFrontShowsTheActor)
{
    auto hide = std::make_shared<int>();
    auto show = std::make_shared<int>();
    fader.add_request(hiding(hide, 0.0, true));
    fader.add_request({show, -2, false, 1.0, 0.5, false});
    EXPECT_FALSE(fader.busy());
    fader.step(0.25);
    EXPECT_DOUBLE_EQ(*value, 0.5);
    fader.step(0.25);
    EXPECT_DOUBLE_EQ(*value, 1.0);
    show.reset();
    EXPECT_TRUE(fader.busy());
}

TEST_F(ActorFader, LapsedRequestsAreDropped)
{
    const watch_t lapsed = std::make_shared<int>();
    fader.add_request({lapsed, 0, true, 0.0, false, false});
    EXPECT_TRUE(fader.requests().empty());

    auto tie = std::make_shared<int>();
    fader.add_request(hiding(tie, 0.0));
    tie.reset();
    EXPECT_FALSE(fader.busy());
    EXPECT_TRUE(fader.requests().empty());
}

TEST_F(ActorFader, AnAlphaOutOfRangeIsClamped)
{
    auto tie = std::make_shared<int>();
    fader.add_request(hiding(tie, std::numeric_limits<double>::quiet_NaN(), true));
    EXPECT_DOUBLE_EQ(*value, 0.0);
    fader.add_request(hiding(tie, 3.0, true, -1));
    EXPECT_DOUBLE_EQ(*value, 1.0);
}

TEST_F(ActorFader, AReleasedRequestLeavesItsWayBack)
{
    auto tie = std::make_shared<int>();
    fader.add_request({tie, 0, true, 0.0, true, 1.0});
    EXPECT_DOUBLE_EQ(*value, 0.0);
    fader.step(0.0);
    tie.reset();
    fader.step(0.5);
    EXPECT_DOUBLE_EQ(*value, 0.5);
}

TEST(ActorFadeSpec, TellsWhatMeansAtOnce)
{
    EXPECT_TRUE(is_at_once(true));
    EXPECT_FALSE(is_at_once(false));
    EXPECT_TRUE(is_at_once(0.0));
    EXPECT_TRUE(is_at_once(-1.0));
    EXPECT_FALSE(is_at_once(0.5));
}

class OpacityFade : public testing::Test {
protected:
    std::shared_ptr<core::core_t> core = pre_shared::make<core::core_t>();

    void step(double seconds, bool running = true)
    {
        advancer::state_t state = advancer::state_t::of(seconds);
        state.running = running;
        if (!running)
            state.elapsed = 0.0;
        core->advancers.advance(state);
    }
};

TEST_F(OpacityFade, AFadeOutEndsAtZeroAndLeavesTheValueToItsHolder)
{
    auto alpha = std::make_shared<double>(1.0);
    std::weak_ptr<opacity_fade_t> fade = opacity_fade_t::start(*core, alpha, false);
    step(0.25);
    EXPECT_DOUBLE_EQ(*alpha, 0.5);
    step(0.1, false);
    EXPECT_DOUBLE_EQ(*alpha, 0.5);
    step(0.5);
    EXPECT_DOUBLE_EQ(*alpha, 0.0);
    EXPECT_TRUE(fade.expired());
    EXPECT_EQ(alpha.use_count(), 1);
}

TEST_F(OpacityFade, AFadeInLetsGoOfTheValueAtFullOpacity)
{
    auto alpha = std::make_shared<double>(0.0);
    std::weak_ptr<double> watched = alpha;
    std::weak_ptr<opacity_fade_t> fade = opacity_fade_t::start(*core, std::move(alpha), true);
    step(0.3);
    EXPECT_DOUBLE_EQ(*watched.lock(), 0.6);
    step(0.3);
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(fade.expired());
}

TEST_F(OpacityFade, TearingTheCoreDownMidFadeFreesEverything)
{
    auto alpha = std::make_shared<double>(1.0);
    std::weak_ptr<opacity_fade_t> fade = opacity_fade_t::start(*core, alpha, false);
    step(0.1);
    core->release_nodes();
    core.reset();
    EXPECT_TRUE(fade.expired());
    EXPECT_EQ(alpha.use_count(), 1);
}

} // namespace
} // namespace pellmar::Interface
