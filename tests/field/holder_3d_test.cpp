#include "field/holder_3d.h"

#include "core/round_shadow.h"
#include "corex/app_settings.h"
#include "device/graphics/application.h"
#include "device/graphics/file_texture.h"
#include "device/graphics/view_state.h"
#include "field/light_slots.h"
#include "support/corex/game_files.h"
#include "support/device/graphics_fixture.h"

#include <gtest/gtest.h>

namespace pellmar::core {
namespace {

constexpr double tick = 1.0 / 60.0;

struct stage_t : core_t, has_3d_t {
    explicit stage_t(const std::shared_ptr<stage_t>& self)
        : core_t(self), has_3d_t(static_cast<core_t&>(*this))
    {
    }

    void advance_effects(double seconds, bool frozen) override
    {
        (frozen ? frozen_time : effect_time) += seconds;
    }
    void draw_effects(int group) override { trace += "e" + std::to_string(group) + " "; }

    std::string trace;
    double effect_time = 0.0;
    double frozen_time = 0.0;
};

class Holder3d : public testing::Test {
protected:
    void build(std::string_view text)
    {
        holder.build_field([&](field_work_t& field) { return field.settings.LoadText(text); },
                           field_work_t::drawn);
    }

    std::shared_ptr<stage_t> core = pre_shared::make<stage_t>();
    has_3d_t::implement_t& holder = core->holder_3d();
};

TEST_F(Holder3d, TheCameraStartsAsTheFieldsAndApproachesItsGoalAxisByAxis)
{
    build("@camera 0 0 0 0 30 90");
    EXPECT_EQ(holder.floor_camera.distance, 90.0f);

    holder.look_at({100, 0, 40}, {3, 0, 0});
    holder.set_orbit(0, 0.5f, 210);
    core->update(tick);
    EXPECT_FLOAT_EQ(holder.current_camera().target.x, 25.0f);
    EXPECT_EQ(holder.current_camera().target.z, 40.0f);
    EXPECT_FLOAT_EQ(holder.current_camera().distance, 100.0f);

    core->update(tick, true);
    EXPECT_FLOAT_EQ(holder.current_camera().target.x, 25.0f);
    holder.refresh_view();
    EXPECT_EQ(holder.current_camera(), holder.camera);
}

TEST_F(Holder3d, TheStrongestShakeShowsAndEachFadesOut)
{
    holder.shake(8, 0.5);
    holder.shake(2, 2.0);
    holder.shake(99, 0.0);
    for (const float strength : {4.0f, 1.5f, 1.25f}) {
        core->update(0.25);
        EXPECT_FLOAT_EQ(holder.field().settings.camera_shake, strength);
    }
    core->update(2.0);
    EXPECT_EQ(holder.field().settings.camera_shake, 0.0f);
}

TEST_F(Holder3d, LightsComeFromOneAllocatorAndAreGivenBack)
{
    build("@light 255 255 255 0 45");
    light_slots.set_taken(1, true);
    for (int slot = 2; slot < 8; ++slot) {
        EXPECT_EQ(holder.find_free_light(), slot);
        holder.enable_light(slot, true);
    }
    EXPECT_EQ(holder.find_free_light(), -1);
    EXPECT_FALSE(holder.set_light(8, {}));

    core.reset();
    EXPECT_EQ(light_slots.find_free(), 0);
    EXPECT_EQ(light_slots.find_free(1), 2);
    light_slots.set_taken(1, false);
}

TEST_F(Holder3d, ADimmedAmbientColourDoesNotCompound)
{
    build("@ambient 0 0 200");
    const auto dark = core->add(advancer::make_node(0, [this](const advancer::state_t& state) {
        if (state.running)
            holder.ambient -= 50;
    }));
    core->make_advance_booster(1.0);
    core->update(tick);
    core->update(tick);
    core->update(tick, true);
    EXPECT_EQ(holder.ambient, 0xFF000000 + 150);
}

TEST_F(Holder3d, TimeStandsStillUntilTheLastFreezeEnds)
{
    auto first = holder.freeze();
    auto second = holder.freeze();
    first.reset();
    core->update(1.0);
    second.reset();
    core->update(2.0);
    EXPECT_EQ(core->frozen_time, 1.0);
    EXPECT_EQ(core->effect_time, 2.0);
}

TEST_F(Holder3d, ADeferredActionRunsOnceAfterTheSceneHasBeenSeen)
{
    int calls = 0;
    holder.defer([&] { ++calls; });
    core->update(tick);
    EXPECT_EQ(calls, 0);
    for (int frame = 0; frame < 2; ++frame) {
        core->draw();
        core->update(tick);
    }
    EXPECT_EQ(calls, 1);
}

/// A red floor, 40 units square.
constexpr std::string_view floor_mesh = R"(xof 0303txt 0032
Frame floor { Mesh {
  4; -20;0;-20;, -20;0;20;, 20;0;20;, 20;0;-20;;
  2; 3;0,1,2;, 3;0,2,3;;
  MeshTextureCoords { 4; 0;1;, 0;0;, 1;0;, 1;1;; }
  MeshMaterialList { 1; 2; 0,0;; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;;
    TextureFilename { "red.png"; } } }
} })";

/// A letterboxed screen with the floor in view.
class Holder3dPicture : public GraphicsTest {
protected:
    Holder3dPicture() : GraphicsTest(128, 96)
    {
        AppSettings.ScreenWidth = 128;
        AppSettings.ScreenHeight = 96;
        AppSettings.fix_display();
        files.add(u"floor.x", floor_mesh);
        files.add(u"red.png", platform::EncodeImage(platform::Image(2, 2, 0xFFFF0000),
                                                    platform::ImageFileFormat::Png));
        holder.build_field(
            [](field_work_t& field) {
                field.models.push_back(CFieldMap::Create(u"\\floor.x"));
                return field.settings.LoadText("@bg_color 0 0 255 @camera 0 0 0 0 60 400");
            },
            field_work_t::drawn);
    }
    ~Holder3dPicture() override { AppSettings = {}; }

    void draw_frame()
    {
        clear(0xFF00FF00);
        core->update(tick);
        core->draw();
    }

    support::test_files_t files;
    std::shared_ptr<stage_t> core = pre_shared::make<stage_t>();
    has_3d_t::implement_t& holder = core->holder_3d();
};

TEST_F(Holder3dPicture, TheFieldFillsTheViewAndAFrozenOneIsNegative)
{
    draw_frame();
    EXPECT_EQ(pixel(64, 48), 0xFFFF0000);
    EXPECT_EQ(pixel(2, 48), 0xFF0000FF);
    EXPECT_EQ(pixel(64, 2), 0xFF000000);
    EXPECT_NEAR(graphic::view_state().project({}).y, 48.0f, 0.01f);

    auto freeze = holder.freeze();
    draw_frame();
    EXPECT_EQ(pixel(64, 48), 0xFF00FFFF);
    freeze.reset();
    draw_frame();
    EXPECT_EQ(pixel(64, 48), 0xFFFF0000);
}

TEST_F(Holder3dPicture, NodesAndEffectsHaveTheirTurnsInOrder)
{
    struct body_t : render::node_t, draw::node_t {
        explicit body_t(std::string& trace, int priority) : draw::node_t(priority), trace(trace) {}
        void render_pass(const render::pass_t& pass) override
        {
            trace += "p" + std::to_string(pass.number) + " ";
        }
        void draw(const draw::context_t&) override
        {
            trace += draw_priority() < 0 ? "grid " : "hud";
        }

        std::string& trace;
    };
    const auto hud = core->add(std::make_shared<body_t>(core->trace, 6));
    const auto grid = core->add(std::make_shared<body_t>(core->trace, priority_bits(0x80000005)));
    core->renderers.push(hud);
    draw_frame();
    EXPECT_EQ(core->trace, "grid p0 e1 e4 p3 e6 e0 p1 p2 e2 p4 p5 e5 p6 p7 e7 e8 hud");

    // Raised over the HUD's marks on the field, what covers the picture covers them too.
    holder.set_screen_effects_priority(7);
    core->trace.clear();
    draw_frame();
    EXPECT_EQ(core->trace, "grid p0 e1 e4 p3 e6 e0 p1 p2 e2 p4 p5 e5 p6 p7 e7 hude8 ");
}

TEST_F(Holder3dPicture, RoundShadowsDarkenTheGroundForOneFrame)
{
    struct black_t : graphic::texture_t {
        explicit black_t(std::shared_ptr<D3DTexture> texture) { texture_ = std::move(texture); }
        bool load() override { return true; }
    };
    const auto batch = std::make_shared<ROUND_SHADOW::shadow_t>(
        std::make_shared<black_t>(make_texture(platform::Image(2, 2, 0xFF000000))));
    holder.ground_nodes.push(batch);

    auto square = graphic::shadow_quad();
    for (auto& corner : square) {
        corner.position = corner.position * 10.0f + D3DXVECTOR3(0, 0.2f, 0);
        corner.colour = 0x80FFFFFF;
    }
    const int revision = batch->revision();
    batch->append(square, 2);
    draw_frame();
    EXPECT_TRUE(colour_near(pixel(64, 48) | 0xFF000000, 0xFF3F0000, 2));
    EXPECT_EQ(batch->revision(), revision + 1);
    draw_frame();
    EXPECT_EQ(pixel(64, 48), 0xFFFF0000);
}

} // namespace
} // namespace pellmar::core
