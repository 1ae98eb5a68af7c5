#include "battle/interface/hud/alerts.h"

#include "facade_rig.h"
#include "ui/widget/images.h"

namespace pellmar::Interface::testing {
namespace {

class AlertsTest : public FacadeTest {
protected:
    cockpit_t& cockpit() const { return implement().cockpit(); }

    template <class Node>
    std::vector<std::shared_ptr<Node>> nodes() const
    {
        std::vector<std::shared_ptr<Node>> found;
        stage->advancers.for_each([&](const std::shared_ptr<advancer::node_t>& node) {
            if (auto wanted = std::dynamic_pointer_cast<Node>(node))
                found.push_back(wanted);
        });
        return found;
    }

    /// Runs whole seconds of game time in frames.
    void run_seconds(double seconds) { run(static_cast<int>(seconds * 60.0 + 0.5)); }
};

TEST_F(AlertsTest, AKeptImageBlinksAndALetGoOneEndsItsBlinkAndGoes)
{
    cockpit().alert(true);
    ASSERT_EQ(nodes<alert_t>().size(), 1u);
    std::weak_ptr<alert_t> alert = nodes<alert_t>().front();
    run_seconds(0.375);
    EXPECT_NEAR(alert.lock()->alpha(), 0.5, 0.03);
    EXPECT_NEAR(alert.lock()->image()->alpha(), alert.lock()->alpha(), 1e-9);
    run_seconds(0.5);
    EXPECT_EQ(alert.lock()->alpha(), 1.0);
    run_seconds(2.0); // Through the fade-out into the dark pause.
    EXPECT_EQ(alert.lock()->alpha(), 0.0);
    run_seconds(1.6); // A new blink begins.
    EXPECT_GT(alert.lock()->alpha(), 0.0);

    run_seconds(0.8);
    cockpit().alert(false);
    run(2); // It leaves the hold at once.
    EXPECT_LT(alert.lock()->alpha(), 1.0);
    run_seconds(1.6);
    EXPECT_TRUE(alert.expired());
}

TEST_F(AlertsTest, ShowingAgainWhileItFinishesReusesTheImage)
{
    cockpit().alert(true);
    run_seconds(1.0);
    cockpit().alert(false);
    run_seconds(0.5);
    cockpit().alert(true);
    cockpit().alert(true);
    EXPECT_EQ(nodes<alert_t>().size(), 1u);
    run_seconds(6.0);
    EXPECT_EQ(nodes<alert_t>().size(), 1u) << "kept again, it blinks on";
}

TEST_F(AlertsTest, TheSilenceMutesEffectsAtOnceAndFadesTheMusic)
{
    cockpit().anacoustic(true);
    cockpit().anacoustic(true);
    EXPECT_EQ(nodes<anacoustic_t>().size(), 1u);
    ASSERT_EQ(nodes<sound_mute_t>().size(), 1u);
    std::weak_ptr<sound_mute_t> mute = nodes<sound_mute_t>().front();
    run_seconds(0.5);
    EXPECT_EQ(mute.lock()->sound_factor(), 0.0);
    EXPECT_NEAR(mute.lock()->music_factor(), 0.5, 0.02);

    // Ended while the music is still going down: it comes back from where it is.
    cockpit().anacoustic(false);
    run(1);
    EXPECT_EQ(mute.lock()->sound_factor(), 1.0);
    EXPECT_NEAR(mute.lock()->music_factor(), 0.5 + frame, 0.02);
    run_seconds(0.6);
    EXPECT_TRUE(mute.expired());
}

TEST_F(AlertsTest, TheMuteTokenIsSharedAndANewNodeFollowsAnEndedOne)
{
    auto first = sound_mute_t::acquire(*stage);
    auto second = sound_mute_t::acquire(*stage);
    EXPECT_EQ(first, second);
    first.reset();
    second.reset();
    run_seconds(1.1);
    EXPECT_TRUE(nodes<sound_mute_t>().empty());
    const auto again = sound_mute_t::acquire(*stage);
    EXPECT_EQ(nodes<sound_mute_t>().size(), 1u);
}

TEST_F(AlertsTest, SoundsThatHaveEndedAreDroppedFromTheFadeList)
{
    sound::playing_list_t sounds{nullptr, nullptr};
    fade_out_sounds(sounds);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(fading_sound_groups(), 1u);
    sound_fade_tick();
    EXPECT_EQ(fading_sound_groups(), 0u);
}

} // namespace
} // namespace pellmar::Interface::testing
