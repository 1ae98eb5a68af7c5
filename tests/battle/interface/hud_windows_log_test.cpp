#include "battle/interface/hud/log_window.h"
#include "battle/interface/interface.h"
#include "facade_rig.h"
#include "ui/widget/font_text.h"
#include "ui/widget/menu/menu.h"

namespace pellmar::Interface {
namespace {

using testing::FacadeTest;
using testing::frame;

class LogWindow : public FacadeTest {
protected:
    std::shared_ptr<dynamic_log_t> window = make_dynamic_log(*stage);

    std::vector<double> rows() const
    {
        std::vector<double> out;
        for (const auto& line : window->lines())
            out.push_back(line.row);
        return out;
    }
    void run_seconds(double seconds) { run(static_cast<int>(seconds / frame + 0.5)); }
};

TEST_F(LogWindow, ASixthLineDropsTheOldestAndMovesTheOthersUp)
{
    for (const char16_t* text : {u"a", u"b", u"c", u"d", u"e"})
        window->add_line(text, {});
    EXPECT_EQ(rows(), (std::vector<double>{1, 2, 3, 4, 5}));
    window->add_line(u"f", {});
    EXPECT_EQ(rows(), (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(window->lines().front().text->text(), u"b");
    EXPECT_EQ(window->lines().back().text->position().y, 0.0f) << "the newest sits at the foot";
    EXPECT_EQ(window->lines().front().text->position().y, -96.0f);
}

TEST_F(LogWindow, TheNewestLineEndsAboveTheScreensBottomEdge)
{
    // The lines hang from their feet: the newest one's descenders need room above the edge of
    // the 720-pixel screen.
    window->add_line(u"Glimmoth gathers 1 youriki.", {});
    ASSERT_TRUE(window->bone);
    const float foot = window->bone->_42 + window->lines().back().text->position().y;
    EXPECT_LE(foot, 720.0f - 6.0f);
    EXPECT_GE(foot, 720.0f - 16.0f) << "and not far above it";
}

TEST_F(LogWindow, LinesExpireSlideUpFadeAndTheWindowEndsWithTheLast)
{
    const std::weak_ptr<dynamic_log_t> weak = window;
    window->add_line(u"The mossling sneezes.", {});
    window.reset();
    run_seconds(1.9);
    ASSERT_FALSE(weak.expired());
    EXPECT_DOUBLE_EQ(weak.lock()->opacity, 1.0);
    run_seconds(4.5);
    EXPECT_FALSE(weak.expired()) << "still sliding towards the top";
    run_seconds(2.0);
    EXPECT_TRUE(weak.expired());
}

TEST_F(LogWindow, AWatchedLineStaysUntilItsObjectIsGone)
{
    auto watched = std::make_shared<int>(0);
    window->add_line(u"Maren holds her breath.", watched);
    run_seconds(5.0);
    EXPECT_EQ(rows(), (std::vector<double>{5}));
    EXPECT_DOUBLE_EQ(window->opacity, 1.0);
    EXPECT_DOUBLE_EQ(window->lines().front().text->alpha(), 1.0);
    watched.reset();
    run_seconds(1.0);
    EXPECT_LT(window->lines().front().row, 5.0) << "it slides once its object is gone";
}

TEST_F(LogWindow, AHeldWindowFadesOutKeepsItsLinesAndComesBack)
{
    window->add_line(u"A flitter darts past.", {});
    run_seconds(0.5);
    ASSERT_DOUBLE_EQ(window->opacity, 1.0);
    auto token = window->hold();
    EXPECT_EQ(window->hold(), token) << "one token at a time";
    run(12);
    EXPECT_DOUBLE_EQ(window->opacity, 0.0) << "within a fifth of a second";
    const double life = window->lines().front().life;
    run_seconds(5.0);
    EXPECT_DOUBLE_EQ(window->lines().front().life, life);
    token.reset();
    run(6);
    EXPECT_NEAR(window->opacity, 0.5, 1e-9) << "five a second";
}

class LogHistory : public FacadeTest {
protected:
    cockpit_t& cockpit() const { return facade->cockpit(); }
};

TEST_F(LogHistory, ALineThroughTheFacadeShowsAndGoes)
{
    const auto before = stage->suiciders.size();
    facade->driver_a()->push(facade->log(1, u"  The capling hides.  "));
    run();
    EXPECT_EQ(stage->suiciders.size(), before + 1) << "a window";
    for (int i = 0; i < 60 * 10 && stage->suiciders.size() > before; ++i)
        run();
    EXPECT_EQ(stage->suiciders.size(), before);
    EXPECT_EQ(facade->write_log(), u"1: The capling hides.\r\n");
}

TEST_F(LogHistory, BlankLinesAreLeftOutAndEqualTextsShareOneString)
{
    const auto before = stage->suiciders.size();
    cockpit().log(3, u" \t ");
    EXPECT_EQ(stage->suiciders.size(), before) << "no window for nothing";
    EXPECT_EQ(cockpit().make_stable_log(false, {}), nullptr) << "no history to open";

    cockpit().log(5, u"Hop!");
    cockpit().log(2, u"First.");
    cockpit().log(5, u"Hop!");
    cockpit().log(2, u"Second.");
    const auto& entries = cockpit().sorted_log_entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].text, u"First.");
    EXPECT_EQ(entries[1].text, u"Second.") << "equal keys keep their order";
    EXPECT_EQ(entries[2].text.data(), entries[3].text.data());
}

TEST_F(LogHistory, TheLogStaysOutOfSightWhileSomethingCoversItAndItsLinesWait)
{
    cockpit().log(1, u"The glimmoth grows a level!");
    const auto window = cockpit().log_window();
    ASSERT_NE(window, nullptr);
    auto menu = std::make_shared<int>(0);
    auto description = std::make_shared<int>(0);
    cockpit().hide_log_while(menu);
    cockpit().hide_log_while(description);
    run(12);
    EXPECT_DOUBLE_EQ(window->opacity, 0.0);
    const double life = window->lines().front().life;
    cockpit().log(2, u"A line that comes meanwhile.");
    run(60 * 5);
    EXPECT_DOUBLE_EQ(window->opacity, 0.0);
    EXPECT_DOUBLE_EQ(window->lines().front().life, life) << "the lines wait";

    menu.reset();
    run(12);
    EXPECT_DOUBLE_EQ(window->opacity, 0.0) << "one cover still lies over it";
    description.reset();
    run(12);
    EXPECT_GT(window->opacity, 0.5) << "seen again once nothing covers it";
    ASSERT_EQ(window->lines().size(), 2u);
    EXPECT_LT(window->lines().front().life, life) << "and go on ageing";
    EXPECT_GT(window->lines().front().life, life - 13 * frame);
}

TEST_F(LogHistory, AWindowMadeAfterTheCoverIsGoneIsSeen)
{
    cockpit().hide_log_while(std::weak_ptr<int>());     // nothing that covers
    cockpit().hide_log_while(std::make_shared<int>(0)); // gone by the next frame
    auto menu = std::make_shared<int>(0);
    cockpit().hide_log_while(menu);
    menu.reset();
    run(2);
    cockpit().log(1, u"Maren learned Spare Wick!");
    run(12);
    EXPECT_DOUBLE_EQ(cockpit().log_window()->opacity, 1.0);
}

} // namespace
} // namespace pellmar::Interface
