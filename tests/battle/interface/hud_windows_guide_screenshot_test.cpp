// The operation table, the manual and the loss screen over a lit floor with the HUD, at a wide
// screen and at one that is not 16:9. With WENDREL_SCREENSHOTS set to a folder, each is also
// written there as a PNG.

#include "battle/interface/actor/actor.h"
#include "battle/interface/hud/manual.h"
#include "battle/interface/hud/operation_guide.h"
#include "battle/interface/hud/party_panel.h"
#include "battle/stratum/grid.h"
#include "corex/app_settings.h"
#include "data/config/bt_config.h"
#include "data/keys/key_config.h"
#include "facade_rig.h"
#include "support/corex/game_files.h"
#include "support/corex/virtual_machine.h"
#include "support/device/graphics_fixture.h"
#include "ui/toolkit.h"

#include <cstdlib>
#include <string>

namespace pellmar::Interface {
namespace {

constexpr double tick = 1.0 / 60.0;
constexpr std::int32_t capling = 130;
constexpr std::int32_t maren = 10;
constexpr std::int32_t tobin = 20;
constexpr D3DCOLOR grass = 0xFF4F7A4A;

struct screen_size_t {
    int width;
    int height;
};

class GuideScreenshot : public ::testing::TestWithParam<screen_size_t> {
protected:
    GuideScreenshot() : graphics(GetParam().width, GetParam().height)
    {
        AppSettings.ScreenWidth = GetParam().width;
        AppSettings.ScreenHeight = GetParam().height;
        AppSettings.fix_display();
        data::copy_key_config(data::default_key_config());
        operation_guides().clear();
        stratum::publish_floor_size(16, 16);
        stage->holder_3d().build_field(
            [](core::field_work_t& field) {
                return field.settings.LoadText("@bg_color 79 122 74 @camera 0 4 0 0 35 75");
            },
            core::field_work_t::drawn);
        add(1, {6, 7}, marker_kind::player);
        add(2, {10, 7}, marker_kind::enemy);
        cockpit().setup_hud(maren, 12, {36.0, 3, 140}, {50.0, 7, 200}, 3);
        cockpit().add_valet_panel(tobin, 9, true, 8.0, 40.0);
        cockpit().bind_valet(201, 0, false, tobin, true);
    }
    ~GuideScreenshot() override
    {
        operation_guides().clear();
        actors.clear();
        facade.reset();
        stage->release_nodes();
        ui::release_toolkit();
        config::bt_config().reset();
        AppSettings = {};
    }

    void add(UNIT_ID id, horizontal_t cell, marker_kind_t kind)
    {
        unit_actor_init_t init;
        init.unit = id;
        init.look_id = capling;
        init.cell = cell;
        init.visible = true;
        init.kind = kind;
        actors.push_back(facade->implement().add_unit_actor(init));
    }

    /// Frames of the battle, with the scripts' tables drawn over them as the story's engine does.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            machine.advance(tick);
            ui::update_toolkit(tick);
            graphics.clear(grass);
            stage->update(tick);
            stage->draw();
            draw_operation_guides();
        }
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

    /// A pixel of the screen, from a point of the design screen.
    D3DCOLOR at(float x, float y) const
    {
        const auto& view = AppSettings.view_rect;
        const double scale = AppSettings.display_scale;
        return graphics.pixel(static_cast<int>(view.left + x * scale),
                              static_cast<int>(view.top + y * scale));
    }

    cockpit_t& cockpit() const { return facade->implement().cockpit(); }

    support::virtual_machine_t machine;
    HeadlessGraphics graphics;
    support::sample_files_t files;
    std::shared_ptr<testing::battle_stage_t> stage = pre_shared::make<testing::battle_stage_t>();
    std::unique_ptr<interface_t> facade =
        std::make_unique<interface_t>(stage_t{*stage, *stage, *stage, stage->floor, {}});
    std::vector<std::shared_ptr<actor_t>> actors;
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
    btl_set_operation_guide(true, 0.5f, 0.5);
    frames(15);
    save("hud_guide_fading");
    frames(30);
    save("hud_guide");
    EXPECT_EQ(operation_guides().front()->opacity(), 1.0);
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

INSTANTIATE_TEST_SUITE_P(Sizes, GuideScreenshot,
                         ::testing::Values(screen_size_t{1280, 720}, screen_size_t{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
} // namespace pellmar::Interface
