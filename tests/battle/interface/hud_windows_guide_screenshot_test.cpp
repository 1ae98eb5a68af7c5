// The operation table, the manual and the loss screen over a lit floor with the HUD, at a wide
// screen and at one that is not 16:9.

#include "adv/engine.h"
#include "battle/interface/hud/manual.h"
#include "battle/interface/hud/operation_guide.h"
#include "battle/interface/hud/party_panel.h"
#include "data/keys/key_config.h"
#include "screen_rig.h"
#include "ui/toolkit.h"

namespace pellmar::Interface {
namespace {

using testing::grass;

constexpr std::int32_t maren = 10;
constexpr std::int32_t tobin = 20;

class GuideScreenshot : public testing::ScreenTest {
protected:
    GuideScreenshot()
    {
        data::copy_key_config(data::default_key_config());
        operation_guides().clear();
        connect_operation_guides();
        build_field("@bg_color 79 122 74 @camera 0 4 0 0 35 75");
        add(1, {6, 7}, marker_kind::player);
        add(2, {10, 7}, marker_kind::enemy);
        cockpit().setup_hud(maren, 12, {36.0, 3, 140}, {50.0, 7, 200}, 3);
        cockpit().add_valet_panel(tobin, 9, true, 8.0, 40.0);
        cockpit().bind_valet(201, 0, false, tobin, true);
    }
    ~GuideScreenshot() override
    {
        set_story_overlays(nullptr);
        operation_guides().clear();
    }

    /// Frames of the battle, with the story's engine drawing over them, as over a battle.
    void draw_frame() override
    {
        machine.advance(testing::frame);
        ui::update_toolkit(testing::frame);
        ScreenTest::draw_frame();
        AdvEngine::Instance().draw(true);
    }
};

TEST_P(GuideScreenshot, TheManualCoversTheFieldWithTheTable)
{
    frames(30);
    const D3DCOLOR open_field = at(640, 400);
    const auto manual = cockpit().manual([] {});
    frames(2);
    save("hud_manual");
    EXPECT_NE(at(640, 400), open_field) << "the table lies over the field";
    const RECT& table = manual.lock()->drawer()->pixels;
    EXPECT_NE(graphics.pixel(table.left + 2, table.top + 2), grass);
}

TEST_P(GuideScreenshot, AScriptsTableFadesInWithReboundKeys)
{
    auto& keys = data::key_config_instance();
    for (const auto& [id, code] : {std::pair{50, 'A'}, {51, 'W'}, {52, 'D'}, {53, 'S'}})
        keys.set_key(id, static_cast<std::uint8_t>(code));
    keys.set_key(data::key_command::act_modifier, 'Q');
    frames(30);
    platform::Image before = graphics.frame();
    btl_set_operation_guide(true, 0.5f, 0.5);
    frames(15);
    save("hud_guide_fading");
    frames(30);
    save("hud_guide");
    EXPECT_EQ(operation_guides().front()->opacity(), 1.0);
    const RECT table = operation_guides().front()->pixels;
    const D3DCOLOR open_field = before.at(table.left + 2, table.top + 2);
    EXPECT_NE(graphics.pixel(table.left + 2, table.top + 2), open_field) << "the story drew it";
    btl_set_operation_guide(false, 0.5f, 0.0);
    frames(2);
    EXPECT_TRUE(operation_guides().empty()) << "and dropped it once it had faded out";
    EXPECT_EQ(graphics.pixel(table.left + 2, table.top + 2), open_field);
}

TEST_P(GuideScreenshot, TheLossScreenTakesTheHudAway)
{
    frames(30);
    save("hud_loss_before");
    const D3DCOLOR gauge = at(150, 35);
    cockpit().loss(true, false);
    frames(15);
    save("hud_loss_fading");
    frames(30);
    save("hud_loss");
    EXPECT_NE(at(150, 35), gauge) << "the player's HP gauge is gone";
    cockpit().loss(false, false);
    frames(40);
    EXPECT_EQ(at(150, 35), gauge) << "and back";
}

INSTANTIATE_TEST_SUITE_P(Sizes, GuideScreenshot, testing::screen_sizes,
                         testing::screen_size_name);

} // namespace
} // namespace pellmar::Interface
