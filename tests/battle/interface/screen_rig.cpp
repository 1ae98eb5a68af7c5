#include "screen_rig.h"

#include "battle/stratum/grid.h"
#include "corex/app_settings.h"
#include "data/config/bt_config.h"
#include "effect/effect_system.h"
#include "ui/toolkit.h"

#include <cstdlib>

namespace pellmar::Interface::testing {

std::string screen_size_name(const ::testing::TestParamInfo<screen_size_t>& info)
{
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

ScreenTest::ScreenTest() : graphics(GetParam().width, GetParam().height)
{
    AppSettings = {};
    AppSettings.ScreenWidth = GetParam().width;
    AppSettings.ScreenHeight = GetParam().height;
    AppSettings.fix_display();
}

ScreenTest::~ScreenTest()
{
    actors.clear();
    facade.reset();
    stage->release_nodes();
    EffectClearAll();
    ui::release_toolkit();
    config::bt_config().reset();
    AppSettings = {};
}

void ScreenTest::build_field(const char* settings)
{
    stratum::publish_floor_size(16, 16);
    stage->holder_3d().build_field(
        [settings](core::field_work_t& field) { return field.settings.LoadText(settings); },
        core::field_work_t::drawn);
}

std::shared_ptr<actor_t> ScreenTest::add(UNIT_ID unit, horizontal_t cell, marker_kind_t kind,
                                         std::int32_t look)
{
    unit_actor_init_t init;
    init.unit = unit;
    init.look_id = look;
    init.cell = cell;
    init.visible = true;
    init.kind = kind;
    init.radar_flag = kind != marker_kind::player;
    auto actor = implement().add_unit_actor(init);
    actors.push_back(actor);
    return actor;
}

void ScreenTest::draw_frame()
{
    graphics.clear(grass);
    stage->update(frame);
    stage->draw();
}

void ScreenTest::frames(int count)
{
    for (int i = 0; i < count; ++i)
        draw_frame();
}

D3DCOLOR ScreenTest::at(float x, float y) const
{
    const auto& view = AppSettings.view_rect;
    const double scale = AppSettings.display_scale;
    return graphics.pixel(static_cast<int>(view.left + x * scale),
                          static_cast<int>(view.top + y * scale));
}

void ScreenTest::save(const std::string& name) const
{
    const char* folder = std::getenv("WENDREL_SCREENSHOTS");
    if (!folder)
        return;
    const std::string size =
        std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    EXPECT_TRUE(graphics.save_png(std::string(folder) + "/" + name + "_" + size + ".png"));
}

} // namespace pellmar::Interface::testing
