// The HUD's panels drawn with the sample's pictures, at a wide screen and at one that is not 16:9.

#include "battle/interface/hud/cockpit.h"
#include "battle/interface/hud/gauges.h"
#include "battle/interface/actor/look_table.h"
#include "battle/interface/hud/party_panel.h"
#include "data/info/tables.h"
#include "device/graphics/state_guards.h"
#include "screen_rig.h"
#include "ui/toolkit.h"
#include "ui/widget/image_text.h"
#include "ui/widget/images.h"

#include <algorithm>
#include <vector>

namespace pellmar::Interface {
namespace {

constexpr std::int32_t maren = 10;
constexpr std::int32_t tobin = 20;
constexpr D3DCOLOR ink = 0xFF1D1B2E;

class HudScreens : public testing::ScreenTest {
protected:
    /// The HUD alone, on a dark screen.
    void draw()
    {
        ui::update_toolkit(0.0);
        graphics.clear(ink);
        const graphic::state_guard_t states;
        const draw::context_t context = draw::context_t::for_screen();
        stage->drawers.prepare(context);
        stage->drawers.draw(context);
    }
};

TEST_P(HudScreens, ThePartysPanelsAndGaugesShowWithTheSamplesPictures)
{
    cockpit().setup_hud(maren, 12, {36.0, 3, 140}, {50.0, 7, 200}, 3);
    cockpit().dp_value = 170;
    cockpit().add_valet_panel(tobin, 9, false, 8.0, 40.0);
    cockpit().bind_valet(201, 0, false, tobin, false);
    cockpit().add_valet_panel(maren, 4, false, 30.0, 30.0);
    cockpit().bind_valet(202, 1, false, maren, false);
    const auto caption = std::make_shared<int>(0);
    cockpit().push_caption(u"Mossy Hollow", u"", caption, false);
    run();
    draw();
    save("hud_panels_sliding");
    EXPECT_EQ(at(60, 95), ink) << "the valets are still on their way in";

    run(240);
    // The sample opens no deviltry, so its gauge has no room; this one has three bars of 100.
    if (const auto gauge = cockpit().dp_gauge.lock()) {
        gauge->set_capacity(300);
        gauge->set_dp(170, true);
    }
    draw();
    save("hud_panels");
    EXPECT_NE(at(150, 35), ink) << "the player's HP gauge";
    EXPECT_NE(at(100, 90), ink) << "the first valet's frame";
    EXPECT_NE(at(389, 19), ink) << "a pip of the MP gauge";
    EXPECT_NE(at(80, 69), ink) << "the DP gauge's second bar";
}

TEST_P(HudScreens, ThePipsAndTheDpBarsLieInsideTheirFrames)
{
    // The sample's party has twelve MP: its two rows of pips end inside the MP frame. The DP
    // bars, and every segment of them, lie inside the DP frame, clear of its edges.
    constexpr float edge = 2.0f;
    const auto inside = [&](const RECTF& part, const RECTF& frame) {
        return part.left >= frame.left + edge && part.right <= frame.right - edge &&
               part.top >= frame.top + edge && part.bottom <= frame.bottom - edge;
    };
    const auto mp = pre_shared::make<mp_drawer_t>(*stage, 12, 12, true);
    ASSERT_EQ(mp->pips.size(), 12u);
    for (const auto& pip : mp->pips)
        EXPECT_TRUE(inside(pip->rect(), mp->frame->rect()))
            << pip->rect().left << " to " << pip->rect().right << " in a frame to "
            << mp->frame->rect().right;
    // The bars stack as the DP fills them, the earlier ones shifted and smaller behind: each
    // stack stays inside.
    const auto dp = pre_shared::make<dp_drawer_t>(*stage, 1.0);
    const RECTF frame = dp->frame->rect();
    for (const std::int32_t dp_value :
         {0, dp->per_bar, dp->per_bar + 1, 2 * dp->per_bar + 1, dp->dp_max}) {
        dp->set_dp(dp_value, true);
        for (const auto& bar : dp->bars) {
            EXPECT_TRUE(inside(bar.background->rect(), frame))
                << "DP " << dp_value << ": " << bar.background->rect().top << " to "
                << bar.background->rect().bottom << " in a frame to " << frame.bottom;
            for (const auto& segment : bar.segments)
                EXPECT_TRUE(inside(segment->rect(), frame))
                    << "DP " << dp_value << ": " << segment->rect().bottom;
        }
    }
}

TEST_P(HudScreens, TheDpBarsBehindEndWhereTheBarInFrontEnds)
{
    // The bars behind lie smaller and shifted right: drawn with the sample's bars they end, to
    // the pixel, where the one in front ends, so that the stack reads as cards and no row of
    // segments juts out past the others.
    const auto dp = pre_shared::make<dp_drawer_t>(*stage, 1.0);
    for (const std::int32_t dp_value : {dp->per_bar + 1, 2 * dp->per_bar + 1, dp->dp_max}) {
        dp->set_dp(dp_value, true);
        const std::int32_t front = std::clamp((dp_value - 1) / dp->per_bar, 0, 2);
        const float right = dp->bars[front].background->rect().right;
        for (std::int32_t i = 0; i < front; ++i) {
            const auto& bar = dp->bars[i];
            EXPECT_NEAR(bar.background->rect().right, right, 1.0)
                << "DP " << dp_value << ": bar " << i << " behind bar " << front;
            EXPECT_NEAR(bar.segments.back()->rect().right, right, 1.0)
                << "DP " << dp_value << ": the last segment of bar " << i;
        }
    }
}

TEST_P(HudScreens, TheDpBarsAndItsNumberAreDrawnInsideTheFrameAndClearOfEachOther)
{
    // Drawn piece by piece on the dark screen, whose ink is the frame's own border: every pixel
    // that a bar or the number lights (changes from the HUD without the gauge) lies over the
    // frame's band, clear of its border and its rounded corners, and the number lights no pixel
    // that a bar lights.
    cockpit().setup_hud(maren, 12, {36.0, 3, 140}, {50.0, 7, 200}, 3);
    cockpit().add_valet_panel(tobin, 9, false, 8.0, 40.0);
    cockpit().bind_valet(201, 0, false, tobin, false);
    run(240);
    const auto gauge = cockpit().dp_gauge.lock();
    ASSERT_TRUE(gauge);
    gauge->set_capacity(300);
    gauge->set_dp(210, true);
    // The band is far lighter than the border; its antialiased edge is not counted as band.
    const auto band = [](D3DCOLOR c) {
        return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) >= 140;
    };
    // The gauge's row of the valets' column, above the first valet's frame.
    constexpr int left = 0, right = 220, top = 44, bottom = 78;
    const auto show_only = [&](bool frame, bool bars, bool number) {
        gauge->frame->set_alpha(frame ? 1.0 : 0.0);
        for (const auto& bar : gauge->bars) {
            bar.background->set_alpha(bars ? 1.0 : 0.0);
            for (const auto& segment : bar.segments)
                segment->set_alpha(bars ? 1.0 : 0.0);
        }
        gauge->dp_number->set_alpha(number ? 1.0 : 0.0);
        draw();
        std::vector<D3DCOLOR> pixels;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                pixels.push_back(at(float(x), float(y)));
        return pixels;
    };
    const std::vector<D3DCOLOR> none = show_only(false, false, false);
    const std::vector<D3DCOLOR> frame = show_only(true, false, false);
    const std::vector<D3DCOLOR> bars = show_only(false, true, false);
    const std::vector<D3DCOLOR> number = show_only(false, false, true);
    show_only(true, true, true);
    save("dp_gauge");
    int outside = 0, on_bars = 0, number_lit = 0;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const auto lit = [&](const std::vector<D3DCOLOR>& shown) { return shown[i] != none[i]; };
        const bool part = lit(bars) || lit(number);
        outside += part && !band(frame[i]);
        on_bars += lit(bars) && lit(number);
        number_lit += lit(number);
    }
    EXPECT_GT(number_lit, 20) << "the number is drawn";
    EXPECT_EQ(outside, 0) << "pixels of the bars or the number off the frame's band";
    EXPECT_EQ(on_bars, 0) << "pixels of the number on the bars";
}

TEST_P(HudScreens, EveryBefriendedCreatureWalksInAPanelWithItsPortrait)
{
    // Creatures go by tens. A look drawn as a model has its portrait drawn by hand, as the
    // sprites' may.
    std::vector<std::int32_t> befriended;
    for (std::int32_t id = 100; id < 1000; id += 10) {
        if (info::find_capture_record(id) && find_actorinf(id)) {
            befriended.push_back(id);
            cockpit().add_valet_panel(id, 1, true, 10.0, 10.0);
        }
    }
    EXPECT_GE(befriended.size(), 10u);
    std::size_t shown = 0;
    cockpit().for_each_valet_panel([&](vl_drawer_t& panel) {
        EXPECT_TRUE(panel.portrait && panel.portrait->image.texture) << panel.actor_id;
        ++shown;
    });
    EXPECT_EQ(shown, befriended.size());
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudScreens, testing::screen_sizes, testing::screen_size_name);

} // namespace
} // namespace pellmar::Interface
