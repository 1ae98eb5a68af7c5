#include "corex/app_settings.h"
#include "corex/format.h"
#include "device/graphics/application.h"
#include "device/graphics/state_guards.h"
#include "device/graphics/texture.h"
#include "device/model/object.h"
#include "field/render/shared_state.h"
#include "field/subset.h"
#include "support/corex/game_files.h"
#include "support/device/graphics_fixture.h"
#include "support/field/field_frame.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace {

using support::render_field;

/// A camera ten units before the origin, looking along z at panes of one colour.
class FieldRenderer : public GraphicsTest {
protected:
    FieldRenderer() { settings.LoadText("@camera 0 0 0 0 0 10 @perspective 40 1 100 1"); }
    ~FieldRenderer() override
    {
        CFieldMap::SetPassCallback({});
        AppSettings = {};
    }

    std::shared_ptr<CFieldMap> pane(float z, const std::string& rgba, const std::string& properties)
    {
        const std::u16string name = format_text(u"pane%d", ++count_);
        files.add(name + u".x", format_text(R"(xof 0303txt 0032
            Frame pane { Mesh { 4; -2;2;0;, 2;2;0;, 2;-2;0;, -2;-2;0;; 1; 4;0,1,2,3;;
                MeshVertexColors { 4; 0;%s;;, 1;%s;;, 2;%s;;, 3;%s;;; }
                MeshMaterialList { 1; 1; 0;; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;;
                    TextureFilename { "white.png#pane.png"; } } } } })",
                                            rgba, rgba, rgba, rgba));
        files.add(name + u".txt", "@material pane " + properties);
        auto field = CFieldMap::Create(name + u".x");
        field->model->SetWorldMatrix(D3DXMatrixTranslation(0, 0, z));
        return field;
    }

    D3DCOLOR centre()
    {
        render_field(settings);
        return pixel(32, 32) | 0xFF000000;
    }

    support::test_files_t files;
    FieldSettings settings;

private:
    int count_ = 0;
};

TEST_F(FieldRenderer, BlendedPanesAreDrawnFarthestFirstAndAddedOnesLast)
{
    const auto added = pane(2, "0;0;0.5;1", "@blend add");
    const auto near = pane(0, "1;0;0;0.5", "@blend alpha @cull ccw");
    const auto far = pane(1, "0;1;0;0.5", "@blend alpha @cull ccw");
    EXPECT_TRUE(colour_near(centre(), 0xFF804080, 2));

    const auto solid = pane(0.5f, "0;0;0;1", "");
    EXPECT_TRUE(colour_near(centre(), 0xFF800000, 2));
    solid->model->drawn = false;
    near->model->draw_hook = [](CModel&, CModel::DrawPhase, const CModel::Selection&) {
        return true;
    };
    EXPECT_TRUE(colour_near(centre(), 0xFF008080, 2));
}

TEST_F(FieldRenderer, TheCallbackHearsTheStagesInOrderAndCanEndTheScene)
{
    const auto added = pane(0, "1;1;1;1", "@blend add");
    std::vector<int> events;
    CFieldMap::SetPassCallback([&](int event, std::uint32_t) {
        events.push_back(event);
        return true;
    });
    EXPECT_EQ(centre(), 0xFFFFFFFF);
    EXPECT_THAT(events, testing::ElementsAre(0x20, 1, 5, 8, 12, 6, 14, 9, 10, 13, 11, 15));

    CFieldMap::SetPassCallback([](int event, std::uint32_t) { return event != 9; });
    EXPECT_EQ(centre(), 0xFF000000);
}

TEST_F(FieldRenderer, WhatLiesOnASurfaceInAHigherLayerIsDrawnOverIt)
{
    // Both in the same plane: the higher layer comes later and wins the equal depth, whether the
    // surface under it is shaded by the pixel or not.
    const auto stone = pane(0, "1;0;0;1", "@normalmap stone_n.png");
    const auto moss = pane(0, "0;1;0;1", "@layer 1");
    EXPECT_EQ(centre(), 0xFF00FF00);
}

TEST_F(FieldRenderer, TheSoftRimsOfCutOutsLeaveTheAlphaTestOffAtGreaterOrEqual)
{
    const auto leaves = pane(0, "0;1;0;1", "@blend anti");
    std::vector<std::uint32_t> functions;
    CFieldMap::SetPassCallback([&](int event, std::uint32_t) {
        auto& device = D3DApp::Device();
        // What draws among the stages may leave the function otherwise.
        if (event == 9)
            device.SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_LESS);
        if (event == 10)
            functions.push_back(device.GetRenderState(D3DRS_ALPHAFUNC) |
                                device.GetRenderState(D3DRS_ALPHATESTENABLE) << 8);
        return true;
    });
    render_field(settings);
    EXPECT_THAT(functions, testing::ElementsAre(D3DCMP_GREATEREQUAL));
}

TEST_F(FieldRenderer, ASecondBodyOfWaterMovesThePlaneToTheAverageOfTheTwo)
{
    const auto pool = [&](const std::u16string& name, const char* height) {
        const std::string h = height;
        files.add(name + u".x", "xof 0303txt 0032 Frame pool { Mesh { 4; -2;" + h + ";2;, 2;" + h +
                                    ";2;, 2;" + h + ";-2;, -2;" + h +
                                    ";-2;; 1; 4;0,1,2,3;;"
                                    " MeshMaterialList { 1; 1; 0;; Material { 1;1;1;1;; 0; 0;0;0;;"
                                    " 0;0;0;; TextureFilename { \"white.png#pool.png\"; } } } } }");
        files.add(name + u".txt", "@material pool @water");
        return CFieldMap::Create(name + u".x");
    };
    const auto shallow = pool(u"shallow", "0.1");
    const auto deep = pool(u"deep", "0.7");
    ASSERT_TRUE(shallow && deep);
    const float a = 0.1f;
    const float b = 0.7f;
    EXPECT_EQ(field_shared_state().water_point.y, (a + b) * 0.5f);
}

TEST_F(FieldRenderer, APocketShowsOnlyThroughAnOpening)
{
    const auto pocket = pane(1, "1;0;0;1", "@poket");
    EXPECT_EQ(centre(), 0xFF000000);
    const auto opening = pane(0, "0;1;0;1", "@clip");
    EXPECT_EQ(centre(), 0xFFFF0000);
}

TEST_F(FieldRenderer, AnOccluderFadesWhileItHidesTheFocus)
{
    const auto occluder = pane(-2, "1;1;1;1", "@trans");
    EXPECT_EQ(centre(), 0xFFFFFFFF);
    CFieldMap::AdvanceAll(0.3);
    EXPECT_TRUE(colour_near(centre(), 0xFF666666, 2));

    occluder->model->SetWorldMatrix(D3DXMatrixTranslation(0, 0, 2));
    CFieldMap::AdvanceAll(0.31);
    EXPECT_EQ(centre(), 0xFFFFFFFF);
    EXPECT_EQ(CModel::HighestLayer(MaterialBlend::alpha), -1);
}

TEST_F(FieldRenderer, AFadingCutOutLeavesTheAlphaFunctionAtGreaterOrEqual)
{
    const auto occluder = pane(-2, "1;1;1;1", "@trans @blend mask");
    CFieldMap::AdvanceAll(0.3);
    std::uint32_t function = 0;
    CFieldMap::SetPassCallback([&](int event, std::uint32_t) {
        auto& device = D3DApp::Device();
        // What draws among the stages may leave the function otherwise.
        if (event == 9)
            device.SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_LESS);
        if (event == CFieldMap::kFrameEnds)
            function = device.GetRenderState(D3DRS_ALPHAFUNC);
        return true;
    });
    render_field(settings);
    EXPECT_EQ(function, D3DCMP_GREATEREQUAL);
}

TEST_F(FieldRenderer, ModelsShareAnObjectAndCopiesInSightAreOneDraw)
{
    auto first = pane(0, "1;1;1;1", "");
    const auto second = CFieldMap::Create(u"pane1.x");
    EXPECT_EQ(second->model->object(), first->model->object());
    EXPECT_NE(CFieldMap::Create(u"pane1.x", true)->model->object(), first->model->object());
    EXPECT_EQ(CFieldMap::Create(u"missing.x"), nullptr);
    first.reset();

    // Made smaller, so that a copy's place in the world is not its shift in the model's own units.
    second->model->SetWorldMatrix(D3DXMatrixScaling(0.5f, 0.5f, 0.5f));
    second->model->copies = {{0, 0, 0}, {2.5f, 0, 0}, {40, 0, 0}, {0, 0, -30}, {0, 0, 200}};
    const auto before = device().statistics().drawCalls;
    EXPECT_EQ(centre(), 0xFFFFFFFF);
    EXPECT_EQ(device().statistics().drawCalls - before, 1u);
    // The pane reaches one unit to the right, its copy from 1.5 to 3.5, and the camera sees 3.6.
    EXPECT_EQ(pixel(43, 32) | 0xFF000000, 0xFF000000);
    EXPECT_EQ(pixel(54, 32) | 0xFF000000, 0xFFFFFFFF);

    // What the camera saw of the copies serves the frame's many draws, and nothing after a change:
    // copies moved in and out of sight, the model moved to bring one in, and the camera.
    second->model->copies = {{0, 0, 0}, {-2.5f, 0, 0}, {40, 0, 0}};
    EXPECT_EQ(centre(), 0xFFFFFFFF);
    EXPECT_EQ(pixel(54, 32) | 0xFF000000, 0xFF000000);
    EXPECT_EQ(pixel(10, 32) | 0xFF000000, 0xFFFFFFFF);
    second->model->SetWorldMatrix(D3DXMatrixScaling(0.5f, 0.5f, 0.5f) *
                                  D3DXMatrixTranslation(-40, 0, 0));
    EXPECT_EQ(centre(), 0xFFFFFFFF);
    EXPECT_EQ(pixel(10, 32) | 0xFF000000, 0xFF000000);
    settings.LoadText("@camera -40 0 0 0 0 10 @perspective 40 1 100 1");
    EXPECT_EQ(centre(), 0xFFFFFFFF);
    EXPECT_EQ(pixel(10, 32) | 0xFF000000, 0xFFFFFFFF);
}

TEST_F(FieldRenderer, AModelCountsAsSeenWhileItsSphereIsWithinHalfAScreenOfTheEdges)
{
    // The pane's sphere reaches 2.8 units from its middle; forty units before the camera, half
    // the screen is some fifteen to eighteen units wide.
    const auto field = pane(40, "1;1;1;1", "");
    render_field(settings);
    const struct {
        float x, y;
        bool seen;
    } places[] = {{0, 0, true},   {27, 0, true},   {-27, 0, true}, {0, 27, true},
                  {0, -27, true}, {27, 27, true},  {45, 0, false}, {-45, 0, false},
                  {0, 45, false}, {0, -45, false}, {0, 0, true}};
    for (const auto& place : places) {
        field->model->SetWorldMatrix(D3DXMatrixTranslation(place.x, place.y, 40));
        EXPECT_EQ(field->model->IsVisible(), place.seen) << place.x << ", " << place.y;
    }
}

/// The texture of the first material of a model's first mesh.
std::shared_ptr<D3DTexture>& first_texture(const CFieldMap& field)
{
    std::shared_ptr<D3DTexture>* texture = nullptr;
    field.model->object()->ForEachMeshContainer([&](D3DObjectFrame&, D3DMeshContainer& container) {
        texture = &container.materials.at(0).texture;
        return false;
    });
    return *texture;
}

TEST_F(FieldRenderer, AModelsOwnCopyStartsFromTheFileAsItWasRead)
{
    pane(0, "1;1;1;1", "");
    const auto changed = CFieldMap::Create(u"pane1.x", true);
    const std::shared_ptr<D3DTexture> as_read = first_texture(*changed);
    // As a face does to its own model: its band shows another picture for a while.
    std::shared_ptr<D3DTexture> other;
    ASSERT_TRUE(SUCCEEDED(D3DTexture::CreateNew(other, 4, 4)));
    first_texture(*changed) = other;

    const auto later = CFieldMap::Create(u"pane1.x", true);
    EXPECT_NE(later->model->object(), changed->model->object());
    EXPECT_EQ(first_texture(*later), as_read);
    EXPECT_EQ(first_texture(*CFieldMap::Create(u"pane1.x")), as_read);
}

TEST_F(FieldRenderer, AShadowFallsOnEveryCopyOfTheGround)
{
    // The light comes from behind the camera and a little from the right.
    ASSERT_TRUE(settings.LoadText("@camera 0 0 0 0 0 10 @perspective 40 1 100 1 "
                                  "@light 255 255 255 120 0 @ambient 0 0 0 @shadowmap 0.5"));
    // The ground stands out of sight, and the camera sees one of its copies.
    const auto ground = pane(4, "1;1;1;1", "@caster 0 @light_disable");
    ground->model->SetWorldMatrix(D3DXMatrixTranslation(30, 0, 4));
    ground->model->copies = {{0, 0, 0}, {-30, 0, 0}};
    const auto caster = pane(0, "1;1;1;1", "@receiver 0");
    caster->model->SetWorldMatrix(D3DXMatrixTranslation(3.5f, 0, 0));

    AppSettings.ShadowEnable = 0;
    const D3DCOLOR lit = centre();
    AppSettings.ShadowEnable = 1;
    const D3DCOLOR shaded = centre();
    ASSERT_TRUE(field_shared_state().shadow);
    EXPECT_GT(lit & 0xFF, 0x80u);
    EXPECT_LT(shaded & 0xFF, (lit & 0xFF) * 2 / 3) << std::hex << lit << " " << shaded;
    // Left of the caster's shadow the copy stays lit.
    EXPECT_EQ(pixel(22, 32) | 0xFF000000, lit);
}

TEST_F(FieldRenderer, EveryFormOfBackgroundFillsTheGroundWithItsImage)
{
    files.add(u"mesh\\map\\green.png", platform::EncodeImage(platform::Image(4, 4, 0xFF00FF00),
                                                             platform::ImageFileFormat::Png));
    const auto field = pane(500, "1;1;1;1", "");
    for (const std::string form : {"flat", "pipe", "sphere", "landscape -3"}) {
        ASSERT_TRUE(settings.LoadText("@bg_image green.png 1 1 @bg_form " + form));
        clear();
        render_field(settings);
        EXPECT_EQ(pixel(32, 60), 0xFF00FF00) << form;
        EXPECT_EQ(pixel(32, 4), form[0] == 'l' ? 0xFFFFFFFF : 0xFF00FF00) << form;
    }
}

TEST_F(FieldRenderer, TheGlareAddsTheSceneSmearedToTheSceneDimmedToMakeRoom)
{
    // Near enough to fill the view, so that its smears are its own colour, as much of it as the
    // glare's intensity, from four directions of two steps each.
    const auto wall = pane(5, "0.25;0.5;1;1", "");
    settings.LoadText("@glare 0.5");
    EXPECT_TRUE(colour_near(centre(), D3DCOLOR_XRGB(54 + 32, 109 + 64, 255), 2));
    settings.LoadText("@glare 0");
    EXPECT_TRUE(colour_near(centre(), D3DCOLOR_XRGB(54, 109, 217), 2)) << "only dimmed";
}

class Garden : public GraphicsTest {
protected:
    Garden() : GraphicsTest(1280, 720) { settings.Load(u"mesh\\map\\garden\\garden_env.txt"); }
    // The case turns the picture's features off one by one; the cases after it see them as set.
    ~Garden() override { AppSettings = {}; }

    /// Writes the frame to WENDREL_SCREENSHOTS/garden_NAME.png when that variable is set.
    void keep_picture(const std::string& name) const
    {
        if (const char* folder = std::getenv("WENDREL_SCREENSHOTS")) {
            EXPECT_TRUE(save_png(std::string(folder) + "/garden_" + name + ".png"));
        }
    }

    support::sample_files_t sample;
    FieldSettings settings;
    std::shared_ptr<CFieldMap> garden = CFieldMap::Create(u"mesh\\map\\garden\\garden.x");
};

TEST_F(Garden, TargetsFollowTheSettingsAndEachFeatureChangesThePicture)
{
    ASSERT_TRUE(garden);
    AppSettings.ReflectLevel = 2;
    render_field(settings);
    CFieldMap::AdvanceAll(0.5);
    render_field(settings);
    const FieldSharedState& shared = field_shared_state();
    ASSERT_TRUE(shared.reflection && shared.under_water && shared.glare && shared.shadow &&
                shared.sky);
    EXPECT_EQ(shared.reflection->textureWidth, 512u);
    EXPECT_EQ(shared.under_water->textureWidth, 1024u);
    EXPECT_EQ(shared.glare->textureWidth, 128u);
    ASSERT_TRUE(shared.glare_smears);
    EXPECT_EQ(shared.glare_smears->textureWidth, 128u) << "the smears are gathered as small";
    EXPECT_FLOAT_EQ(shared.water_point.y, -0.6f);
    keep_picture("everything");

    const std::pair<decltype(&AppSettings.ReflectLevel), const char*> features[] = {
        {&AppSettings.ReflectLevel, "reflection"},
        {&AppSettings.BumpEnable, "normal_maps"},
        {&AppSettings.GlareEnable, "glare"},
        {&AppSettings.ShadowEnable, "shadows"}};
    std::string lacking = "without";
    for (const auto& [setting, name] : features) {
        const platform::Image with_feature = frame();
        *setting = 0;
        render_field(settings);
        EXPECT_FALSE(frame().pixels == with_feature.pixels) << name;
        lacking += std::string("_") + name;
        keep_picture(lacking);
    }
    EXPECT_FALSE(shared.reflection || shared.under_water || shared.scene || shared.glare_smears ||
                 shared.shadow || shared.effect);
}

} // namespace
