#include "battle/interface/actor/actor.h"
#include "battle/interface/decoration/footer.h"
#include "battle/interface/decoration/icons.h"
#include "battle/interface/decoration/shapes.h"
#include "battle/stratum/grid.h"
#include "corex/app_settings.h"
#include "device/graphics/guards.h"
#include "device/graphics/state_guards.h"
#include "effect/effect_system.h"
#include "facade_rig.h"
#include "support/corex/game_files.h"
#include "support/device/graphics_fixture.h"
#include "ui/widget/font_text.h"
#include "ui/widget/images.h"

#include <cstdlib>
#include <string>

namespace pellmar::Interface {
namespace {

constexpr double tick = 1.0 / 60.0;
/// The sample's one model, which is here both a friend and a foe.
constexpr std::int32_t capling = 130;

struct screen_size_t {
    int width;
    int height;
};

/// The sample's units on a lit floor, with their plates, icons and auras, drawn as a battle is.
class DecoScreenshot : public ::testing::TestWithParam<screen_size_t> {
protected:
    DecoScreenshot() : graphics(GetParam().width, GetParam().height)
    {
        AppSettings.ScreenWidth = GetParam().width;
        AppSettings.ScreenHeight = GetParam().height;
        AppSettings.fix_display();
        stratum::publish_floor_size(16, 16);
        stage->holder_3d().build_field(
            [](core::field_work_t& field) {
                return field.settings.LoadText("@bg_color 79 122 74 @camera 0 4 0 0 35 75");
            },
            core::field_work_t::drawn);
    }
    ~DecoScreenshot() override
    {
        actors.clear();
        facade.reset();
        stage->release_nodes();
        EffectClearAll();
        AppSettings = {};
    }

    std::shared_ptr<actor_t> add(UNIT_ID id, std::int32_t look, horizontal_t cell,
                                 marker_kind_t kind)
    {
        unit_actor_init_t init;
        init.unit = id;
        init.look_id = look;
        init.cell = cell;
        init.visible = true;
        init.kind = kind;
        init.radar_flag = kind != marker_kind::player;
        auto actor = facade->implement().add_unit_actor(init);
        actors.push_back(actor);
        return actor;
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            graphics.clear(0xFF4F7A4A);
            stage->update(tick);
            AdvanceEffects(tick);
            stage->draw();
            // The scene has no effect pass of its own yet: the effects are drawn over it here.
            const graphic::state_guard_3d_t states;
            const graphic::device_render_state_guard blending(D3DRS_ALPHABLENDENABLE, 1);
            const graphic::device_render_state_guard source(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
            const graphic::device_render_state_guard no_depth_writes(D3DRS_ZWRITEENABLE, 0);
            {
                const graphic::device_render_state_guard over(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
                EffectDrawLayer(effect_layer::blended);
            }
            const graphic::device_render_state_guard added(D3DRS_DESTBLEND, D3DBLEND_ONE);
            EffectDrawLayer(effect_layer::added);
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

    HeadlessGraphics graphics;
    support::sample_files_t files;
    std::shared_ptr<testing::battle_stage_t> stage =
        pre_shared::make<testing::battle_stage_t>();
    std::unique_ptr<interface_t> facade = std::make_unique<interface_t>(
        stage_t{*stage, *stage, *stage, stage->floor, {}});
    std::vector<std::shared_ptr<actor_t>> actors;
};

TEST_P(DecoScreenshot, PlatesIconsAndAurasFollowTheirUnits)
{
    const auto hero = add(1, capling, {6, 7}, marker_kind::player);
    const auto foe = add(2, capling, {10, 7}, marker_kind::enemy);
    ASSERT_TRUE(hero && foe);
    hero->footer_hp(34, 40, false);
    foe->footer_hp(6, 30, true);
    foe->set_conditions({1400, 1401, 1406}, {{5, {1.0f, 1.0f}}, {4, {1.0f, 1.0f}}});
    hero->set_aura({8, {1.0f, 1.0f}}, true);
    hero->set_aura({10, {1.0f, 1.0f}}, true);
    // A figure of its own, as a pop-up shows it, over the middle of the screen.
    const auto figure = make_unit_shape(*find_actorinf(capling), *stage, *stage);
    ASSERT_TRUE(figure);
    const RECT& area = AppSettings.view_rect;
    figure->set_position(static_cast<float>(area.left + area.right) / 2.0f,
                         static_cast<float>(area.top) + 250.0f * static_cast<float>(AppSettings.display_scale));
    figure->set_scale(1.0f);
    frames(40);
    EXPECT_TRUE(dynamic_cast<model_shape_t&>(*figure).model) << "the capling's model";

    ASSERT_TRUE(foe->footer && foe->footer->hp());
    EXPECT_TRUE(foe->footer->hp()->gauge) << "an enemy's bar shows at once";
    EXPECT_TRUE(foe->footer->text()->widget) << "with its number";
    ASSERT_TRUE(foe->condition_icons);
    EXPECT_TRUE(foe->condition_icons->image());
    EXPECT_GT(foe->condition_icons->opacity, 0.0) << "in view";
    EXPECT_GT(live_effect_count(), 0) << "the auras' effects and sparkles";
    save("deco_field");
}

INSTANTIATE_TEST_SUITE_P(Sizes, DecoScreenshot,
                         ::testing::Values(screen_size_t{1280, 720}, screen_size_t{800, 600}));

} // namespace
} // namespace pellmar::Interface
