// The HUD's panels drawn with the sample's pictures, at a wide screen and at one that is not 16:9.
// With WENDREL_SCREENSHOTS set to a folder, each screen is also written there as a PNG.

#include "battle/interface/hud/cockpit.h"
#include "battle/interface/hud/gauges.h"
#include "battle/interface/hud/party_panel.h"
#include "corex/app_settings.h"
#include "device/graphics/state_guards.h"
#include "facade_rig.h"
#include "support/corex/game_files.h"
#include "support/corex/virtual_machine.h"
#include "support/device/graphics_fixture.h"
#include "ui/toolkit.h"

#include <cstdlib>
#include <string>

namespace pellmar::Interface {
namespace {

struct screen_size_t {
    int width;
    int height;
};

constexpr std::int32_t maren = 10;
constexpr std::int32_t tobin = 20;
constexpr D3DCOLOR ink = 0xFF1D1B2E;

class HudScreens : public testing::FacadeTest, public ::testing::WithParamInterface<screen_size_t> {
protected:
    HudScreens() : graphics(GetParam().width, GetParam().height)
    {
        AppSettings = {};
        AppSettings.ScreenWidth = GetParam().width;
        AppSettings.ScreenHeight = GetParam().height;
        AppSettings.fix_display();
    }
    ~HudScreens() override
    {
        facade.reset();
        stage->release_nodes();
        ui::release_toolkit();
        AppSettings = {};
    }

    cockpit_t& cockpit() const { return implement().cockpit(); }

    void draw()
    {
        ui::update_toolkit(0.0);
        graphics.clear(ink);
        const graphic::state_guard_t states;
        const draw::context_t context = draw::context_t::for_screen();
        stage->drawers.prepare(context);
        stage->drawers.draw(context);
    }

    /// The screen pixel of a point of the design screen.
    D3DCOLOR at(float x, float y) const
    {
        const auto& view = AppSettings.view_rect;
        const double scale = AppSettings.display_scale;
        return graphics.pixel(static_cast<int>(view.left + x * scale),
                              static_cast<int>(view.top + y * scale));
    }

    void save(const std::string& name) const
    {
        const char* folder = std::getenv("WENDREL_SCREENSHOTS");
        if (!folder)
            return;
        const std::string size =
            std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
        EXPECT_TRUE(graphics.save_png(std::string(folder) + "/" + name + "_" + size + ".png"));
    }

    support::virtual_machine_t machine;
    HeadlessGraphics graphics;
    support::sample_files_t sample;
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

INSTANTIATE_TEST_SUITE_P(Sizes, HudScreens,
                         ::testing::Values(screen_size_t{1280, 720}, screen_size_t{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
} // namespace pellmar::Interface
