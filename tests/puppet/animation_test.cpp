#include "core/core.h"
#include "core/pre_shared.h"
#include "puppet/pieces.h"
#include "puppet/puppet.h"
#include "support/corex/game_files.h"
#include "support/corex/tagged_json.h"
#include "support/device/graphics_fixture.h"

#include <gtest/gtest.h>

namespace pellmar::puppet {
namespace {

constexpr double tick = 1.0 / 60.0;

struct plain_core_t : core::core_t {
    explicit plain_core_t(const std::shared_ptr<plain_core_t>& self) : core_t(self) {}
};

/// Maren's sample sprite under definitions of the test's own. Her "ATTACK" lasts 0.48 s and her
/// "STAND" 0.8 s.
class PuppetAnimation : public GraphicsTest {
protected:
    PuppetAnimation()
    {
        const auto definitions = support::tagged_from_json(R"({"s": {"maren": {
            "STAND": [[8, "STAND"]],
            "TWICE": [[1, 0.2], [10, 2, "ATTACK"]],
            "HOP": [[8, "ATTACK"]],
            "ONCE": {"_A": [[10, 1, "ATTACK"]], "_E": [[1, 0.1, 4, 0.5], [1, 0.1, 5, 0.5]],
                     "_L": 0.1, "_H": 0.2, "_D": 0.3},
            "EMPTY": [[1, 0]],
            "TIES": [[1, 0], [1, 0], [16777216], [1, 0.25]],
            ".a": [0],
            "SHOW": {"_A": [[1, 1]], "_E": [[4, 0, 2000000000], [4, 0, -5], [4, 0, 0], [5, 0, 7]]}}}})");
        files.add(u"data\\btPuppet.dat", definitions);
    }

    std::unique_ptr<puppet_t> make()
    {
        auto puppet = std::make_unique<puppet_t>(host, 'S', u"maren", 1.0f, false);
        puppet->body().facing = 3.1416f;
        return puppet;
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            core->update(tick);
    }

    static std::string playing(const puppet_t& puppet)
    {
        const auto passive = puppet.current_passive();
        return passive ? passive->name.str() : "";
    }

    support::sample_files_t sample;
    support::test_files_t files;
    std::shared_ptr<plain_core_t> core = pre_shared::make<plain_core_t>();
    render::container_t render_list;
    render::container_t ground;
    render_host_t host{*core, render_list, ground};
};

TEST_F(PuppetAnimation, TimelinesEndAfterTheirLastPartOrNever)
{
    const auto maren = make();
    EXPECT_DOUBLE_EQ(maren->anime_length("TWICE"), 0.2 + 2 * 0.48);
    EXPECT_EQ(maren->anime_length("STAND"), std::numeric_limits<double>::infinity());
    // A name without an animation plays the motion of that name once.
    EXPECT_DOUBLE_EQ(maren->anime_length("ATTACK"), 0.48);
    const anime_timing_t timing = maren->anime_timing("ONCE");
    EXPECT_DOUBLE_EQ(timing.hit, 0.3);
    EXPECT_DOUBLE_EQ(timing.end, 0.4);
    EXPECT_TRUE(timing.has_hit);
}

TEST_F(PuppetAnimation, PartsOfOneTimeAreKeptApartByTheSmallestStep)
{
    const auto maren = make();
    const timeline_t& timeline = maren->impl->find_anime("TIES", false).timeline;
    std::vector<double> times;
    for (const auto& [time, part] : timeline)
        times.push_back(time);
    const double tiny = std::nextafter(0.0, 1.0);
    // A part that neither waits nor plays takes no time when its high flag bits are set.
    EXPECT_EQ(times, (std::vector<double>{0, tiny, 2 * tiny, 3 * tiny, 0.25}));
    EXPECT_EQ(timeline.rbegin()->second, nullptr);
}

TEST_F(PuppetAnimation, AOneShotFiresItsCallbacksInFileOrderAndReturnsToTheIdle)
{
    const auto maren = make();
    EXPECT_EQ(playing(*maren), "STAND");
    std::vector<int> heard;
    maren->impl->event_callback = [&](puppet_t&, int id, double) { heard.push_back(id); };
    ASSERT_TRUE(maren->play("ONCE").started);
    EXPECT_TRUE(maren->impl->is_playing());
    frames(12);
    EXPECT_EQ(heard, (std::vector<int>{4, 5}));
    frames(30);
    EXPECT_FALSE(maren->impl->is_playing());
    EXPECT_EQ(playing(*maren), "STAND");
}

TEST_F(PuppetAnimation, AnotherPuppetTakesUpAPlayWhereItIsWithoutItsPassedEvents)
{
    const auto maren = make();
    const auto copy = make();
    std::vector<int> heard;
    copy->impl->event_callback = [&](puppet_t&, int id, double) { heard.push_back(id); };
    ASSERT_TRUE(maren->play("ONCE").started);
    frames(12);
    copy->impl->take_motion(*maren->impl);
    ASSERT_TRUE(copy->impl->is_playing());
    EXPECT_DOUBLE_EQ(copy->impl->player()->time, maren->impl->player()->time);
    frames(30);
    EXPECT_TRUE(heard.empty()) << "the events were the first puppet's";
    EXPECT_FALSE(copy->impl->is_playing());
    EXPECT_EQ(playing(*copy), "STAND");
}

TEST_F(PuppetAnimation, APassiveAnimationIsTakenUpOnlyWhenBothPlayIt)
{
    const auto maren = make();
    frames(20);
    const auto late = make();
    late->impl->take_motion(*maren->impl);
    EXPECT_DOUBLE_EQ(late->impl->player()->time, maren->impl->player()->time);

    auto hop = maren->add_passive("HOP", 5, true);
    const double before = late->impl->player()->time;
    late->impl->take_motion(*maren->impl);
    EXPECT_EQ(playing(*late), "STAND");
    EXPECT_EQ(late->impl->player()->time, before);
}

TEST_F(PuppetAnimation, TheHighestRequestPlaysAndReleasingItGoesBackDown)
{
    const auto maren = make();
    auto hop = maren->add_passive("HOP", 5, true);
    auto stand = maren->add_passive("STAND", 0, true);
    EXPECT_EQ(playing(*maren), "HOP");
    EXPECT_EQ(maren->add_passive("HOP", 5, true), hop); // An equal request is answered by the first.
    hop.reset();
    frames(1);
    EXPECT_EQ(maren->current_passive(), stand);
    stand.reset();
    frames(1);
    EXPECT_EQ(playing(*maren), "STAND");
    EXPECT_EQ(maren->current_passive()->priority, -2147483647);
}

TEST_F(PuppetAnimation, ARefusedPlayLeavesTheBodyStopped)
{
    const auto maren = make();
    EXPECT_FALSE(maren->play("NO SUCH MOTION").started);
    frames(2);
    EXPECT_FALSE(maren->body().playing());
    EXPECT_EQ(maren->impl->player(), nullptr); // STAND, still the best, is not started again.
}

TEST_F(PuppetAnimation, AnIdleOfNoLengthStartsAgainOncePerStep)
{
    const auto maren = make();
    auto empty = maren->add_passive("EMPTY", 3, true);
    frames(3);
    EXPECT_EQ(playing(*maren), "EMPTY");
}

TEST_F(PuppetAnimation, ACloneStartsItsIdleAfreshAndReleasingItRemovesIt)
{
    const auto maren = make();
    ASSERT_TRUE(maren->play("ONCE").started);
    auto copy = maren->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->impl->is_playing());
    EXPECT_EQ(playing(*copy), "STAND");
    std::weak_ptr<implement_t> left = copy->impl;
    copy.reset();
    EXPECT_TRUE(left.expired());
    frames(1);
}

TEST_F(PuppetAnimation, ShowEventsForSlotsWithoutALocatorAreIgnored)
{
    const auto maren = make();
    ASSERT_TRUE(maren->play("SHOW").started);
    ASSERT_NE(maren->impl->play_scope(), nullptr);
    EXPECT_EQ(maren->impl->play_scope()->tokens.size(), 1u);
}

TEST_F(PuppetAnimation, ContributionsCountWhileTheyAreHeld)
{
    const auto maren = make();
    implement_t& puppet = *maren->impl;
    const auto red = puppet.color_sources.add({1, 0.5f, 1, 1});
    auto blue = puppet.color_sources.add({0.5f, 1, 1, 0.5f});
    auto half = maren->add_shared_value(0.5);
    puppet.settle(0);
    EXPECT_EQ(puppet.color, 0x808080FFu);
    EXPECT_EQ(puppet.alpha_byte, 64); // 128 x 0.5, rounded.
    blue.reset();
    *half = 1.0;
    puppet.settle(0);
    EXPECT_EQ(puppet.alpha_byte, 255);
    half.reset();
    EXPECT_TRUE(puppet.invert_sources.snapshot().empty());

    auto tall = std::make_shared<float>(2.5f);
    puppet.height_max_sources.push(tall);
    puppet.set_height(std::numeric_limits<float>::quiet_NaN(), 0);
    EXPECT_EQ(puppet.height, 2.5f);
    tall.reset();
    puppet.update_height();
    EXPECT_EQ(puppet.height, 1.0f);
}

} // namespace
} // namespace pellmar::puppet
