#include "effect/particles/variants.h"
#include "effect/particles/vertex_mgr.h"

#include "device/graphics/application.h"
#include "device/graphics/texture.h"
#include "effect/effect_system.h"
#include "effect/particles/vertices.h"
#include "effect/view_snapshot.h"
#include "platform/gfx/image.h"
#include "support/effect/effect_fixture.h"

#include <gmock/gmock.h>

namespace {

constexpr double tick = 1.0 / 60;

class Particles : public support::EffectTest {
protected:
    CBillboard& add(D3DCOLOR color = 0xFFFFFFFF, int layer = effect_layer::added,
                    double life = 1, const D3DXVECTOR3& at = {})
    {
        return *CVertexMgr::AddPrimitive(std::make_unique<CBillboard>(
            CBillboardInit{at, {2, 2}, {0, 0}, 0, color, whole_texture}, layer, life));
    }

    std::uint64_t draw_calls() const { return device().statistics().drawCalls; }

    std::shared_ptr<D3DTexture> white_texture() const
    {
        return make_texture(platform::Image(4, 4, 0xFFFFFFFF));
    }
};

TEST_F(Particles, OneTextureGoesToTheDeviceInBatchesOf256Quads)
{
    const std::shared_ptr<D3DTexture> first = white_texture();
    const std::shared_ptr<D3DTexture> second = white_texture();
    for (int i = 0; i < 300; ++i)
        add().texture = first;
    frame();
    const std::uint64_t before = draw_calls();
    EffectDrawLayer(effect_layer::added);
    EXPECT_EQ(draw_calls() - before, 2u);

    for (int i = 0; i < 300; ++i)
        CVertexMgr::Particles(effect_layer::added)[i]->texture = i % 2 ? first : second;
    const std::uint64_t alternating = draw_calls();
    EffectDrawLayer(effect_layer::added);
    EXPECT_EQ(draw_calls() - alternating, 300u);
}

void add_shard()
{
    auto shard = std::make_unique<CTriangle>(CBillboardInit{{}, {1, 1}}, effect_layer::added, 1);
    shard->corners = {{{{-1, -1, 0}, 0xFFFFFFFF, {0, 0}},
                       {{1, -1, 0}, 0xFFFFFFFF, {1, 0}},
                       {{0, 1, 0}, 0xFFFFFFFF, {0.5f, 1}}}};
    CVertexMgr::AddPrimitive(std::move(shard));
}

TEST_F(Particles, TrianglesGetDrawsOfTheirOwnAndNothingIsRefused)
{
    for (int i = 0; i < 700; ++i) {
        add_shard();
        add(); // quads between the shards
    }
    EXPECT_EQ(CVertexMgr::Particles(effect_layer::added).size(), 1400u);
    frame();
    const std::uint64_t before = draw_calls();
    EffectDrawLayer(effect_layer::added);
    EXPECT_EQ(draw_calls() - before, 1400u);
    EXPECT_EQ(pixel(32, 32), 0xFFFFFFFF);
}

TEST_F(Particles, ABatchOfTrianglesEndsBeforeTheShardThatWouldNotFit)
{
    // 341 shards fill 1,023 of the 1,024 vertices; the next one starts a batch of its own.
    for (int i = 0; i < 700; ++i)
        add_shard();
    frame();
    const platform::DrawStatistics before = device().statistics();
    EffectDrawLayer(effect_layer::added);
    EXPECT_EQ(device().statistics().drawCalls - before.drawCalls, 3u);
    EXPECT_EQ(device().statistics().primitives - before.primitives, 700u);
}

TEST_F(Particles, AParticleIsDrawnWhereItIsInItsColourAndPremultipliedWhenSubtracted)
{
    add(0xFF00FF00, effect_layer::added, 1, {-5, 0, 0});
    add(0x80FF0000, effect_layer::subtracted, 1, {5, 0, 0});
    EXPECT_EQ(premultiply_color(0x80FF0000), 0x80800000u);
    frame();
    EXPECT_EQ(pixel(16, 32), 0xFF00FF00);
    EXPECT_EQ(pixel(48, 48) & 0xFFFFFF, 0u);

    ScreenVertex vertices[4];
    ASSERT_EQ(CVertexMgr::Particles(effect_layer::subtracted)[0]->WriteVertices(vertices), 4);
    EXPECT_EQ(vertices[0].diffuse, 0x80800000u);
    ASSERT_EQ(CVertexMgr::Particles(effect_layer::added)[0]->WriteVertices(vertices), 4);
    EXPECT_EQ(vertices[0].diffuse, 0xFF00FF00u);
}

TEST_F(Particles, FogTravelsInTheSpecularAlpha)
{
    CBillboard& particle = add();
    device().SetRenderState(D3DRS_FOGENABLE, 1);
    device().SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
    device().SetRenderStateFloat(D3DRS_FOGSTART, 0);
    device().SetRenderStateFloat(D3DRS_FOGEND, 20);
    EffectView.Capture();
    ScreenVertex vertices[4];
    ASSERT_EQ(particle.WriteVertices(vertices), 4);
    EXPECT_EQ(vertices[0].specular >> 24, 127u); // 10 of 20 units away
    device().SetRenderState(D3DRS_FOGENABLE, 0);
    EffectView.Capture();
    particle.WriteVertices(vertices);
    EXPECT_EQ(vertices[0].specular, 0u);
}

TEST(FogFactor, TheCurvesUseESingleAndTruncateTheAlpha)
{
    struct case_t {
        std::uint32_t mode;
        float density, depth;
        std::uint32_t alpha;
    };
    // 0.0648 is where e in single precision and the exact exponential part: 238 against 239.
    const case_t cases[] = {{D3DFOG_EXP, 1, 0.0648f, 238},
                            {D3DFOG_EXP2, 0.5f, 2, 93},
                            {D3DFOG_LINEAR, 0, 25, 0},
                            {D3DFOG_LINEAR, 0, -5, 255}};
    for (const case_t& c : cases) {
        const DeviceFog fog{.mode = c.mode, .density = c.density, .start = 0, .end = 20};
        EXPECT_EQ(fog_factor(fog, c.depth, 0x00123456) >> 24, c.alpha) << c.mode << " " << c.depth;
        EXPECT_EQ(fog_factor(fog, c.depth, 0x00123456) & 0xFFFFFF, 0x123456u);
    }
    EXPECT_EQ(fog_factor(DeviceFog{}, 3, 0x11223344), 0x11223344u) << "no fog";
}

TEST_F(Particles, NoParticleIsNoneAdded)
{
    EXPECT_EQ(CVertexMgr::AddPrimitive(nullptr), nullptr);
    EXPECT_TRUE(CVertexMgr::Particles(effect_layer::added).empty());
}

TEST_F(Particles, ABehindTheCameraWritesNothing)
{
    CBillboard& particle = add(0xFFFFFFFF, effect_layer::added, 1, {0, 0, -20});
    EffectView.Capture();
    ScreenVertex vertices[4];
    EXPECT_EQ(particle.WriteVertices(vertices), 0);
}

TEST_F(Particles, LifeEndsThemUnlessATweenOutlivesItAndTheLayerGoesWithTheLast)
{
    CBillboard& brief = add(0xFFFFFFFF, effect_layer::added, 0.5);
    CBillboard& falling = add(0xFFFFFFFF, effect_layer::added, 0.5, {0, 1, 0});
    falling.tweens.position = {tween_arc_fall, ease_linear, {4, 0.5f, 0}, {0, 1, 0}};
    falling.tweens.position.outlives = true;
    (void)brief;
    frame(0); // the first update takes no time
    for (int i = 0; i < 31; ++i)
        frame(tick);
    EXPECT_EQ(CVertexMgr::Particles(effect_layer::added)[0], nullptr);
    ASSERT_NE(CVertexMgr::Particles(effect_layer::added)[1], nullptr);
    for (int i = 0; i < 60 && !CVertexMgr::Particles(effect_layer::added).empty(); ++i)
        frame(tick);
    EXPECT_TRUE(CVertexMgr::Particles(effect_layer::added).empty());
    EXPECT_EQ(live_effect_count(), 0);

    add(); // a new manager for the layer
    frame();
    EXPECT_EQ(live_effect_count(), 1);
}

TEST_F(Particles, TheAlphaTweenOverridesTheColourTween)
{
    CBillboard& particle = add(0xFF000000);
    particle.tweens.color = {tween_lerp<D3DXVECTOR4>, ease_linear, {1, 1, 1, 1}};
    particle.tweens.alpha = {tween_lerp<float>, ease_linear, 0.0f};
    particle.time = 0.5;
    particle.Update(0);
    EXPECT_EQ(red_of(particle.now.color), 127);
    EXPECT_EQ(alpha_of(particle.now.color), 127);
    particle.tweens.alpha = {tween_lerp<float>, ease_linear, -3.0f};
    particle.Update(0);
    EXPECT_EQ(alpha_of(particle.now.color), 0);
}

TEST_F(Particles, OneDrawnBeforeItsFirstUpdateIsUpdatedThenAndRemovedIfOver)
{
    add(0xFFFFFFFF, effect_layer::added, 0);
    add(0xFF0000FF, effect_layer::added, 1);
    EffectUpdateAll(0); // the manager's first update, which is without time
    EffectDrawLayer(effect_layer::added);
    EXPECT_EQ(CVertexMgr::Particles(effect_layer::added)[0], nullptr);
    EXPECT_EQ(pixel(32, 32), 0xFF0000FF);
}

TEST_F(Particles, ASheetShowsItsFramesAndTheEndFollowsTheMode)
{
    SpriteSheetAnim sheet{.columns = 2, .frameU = 0.5f, .frameV = 0.5f, .frameCount = 4,
                          .period = 1, .mode = SpriteSheetAnim::Mode::first_frame};
    const std::vector<std::pair<double, int>> frames = {
        {0.1, 0}, {0.25, 1}, {0.45, 2}, {0.65, 3}, {0.95, 3}, {1.5, 0}};
    for (const auto& [time, frame] : frames)
        EXPECT_EQ(sheet.FrameAt(time), frame) << time;
    sheet.mode = SpriteSheetAnim::Mode::hold;
    EXPECT_EQ(sheet.FrameAt(1.5), 3);
    sheet.mode = SpriteSheetAnim::Mode::loop;
    EXPECT_EQ(sheet.FrameAt(1.5), 1); // 0.5 * 3.5
    EXPECT_EQ(sheet.WindowAt(0.65, {0, 0, 1, 0.5f}), (D3DXVECTOR4{0.5f, 0.25f, 1, 0.5f}));
    // The frames are as large as the sheet says, whatever part of the picture they leave over.
    sheet.frameU = 0.25f;
    sheet.frameV = 0.125f;
    EXPECT_EQ(sheet.WindowAt(0.65, {0, 0, 1, 1}), (D3DXVECTOR4{0.25f, 0.125f, 0.5f, 0.25f}));
    sheet.period = 0;
    EXPECT_EQ(sheet.FrameAt(0), 0);
}

TEST_F(Particles, AnAfterImageStaysWhereItWasLeft)
{
    auto mover = std::make_unique<CBBAfter>(CBillboardInit{{0, 0, 0}, {1, 1}}, effect_layer::added, 0.5);
    mover->tweens.position = {tween_lerp<D3DXVECTOR3>, ease_linear, {4, 0, 0}};
    mover->interval = 0.125;
    mover->afterLife = 1;
    CVertexMgr::AddPrimitive(std::move(mover));
    frame(0);
    for (int i = 0; i < 7; ++i)
        frame(0.0625);
    std::vector<float> places;
    for (const auto& particle : CVertexMgr::Particles(effect_layer::added))
        if (particle && particle->life == 1)
            places.push_back(particle->now.position.x);
    EXPECT_THAT(places, testing::ElementsAre(testing::FloatNear(1, 1e-4f),
                                             testing::FloatNear(2, 1e-4f),
                                             testing::FloatNear(3, 1e-4f)));
}

TEST_F(Particles, AnAfterImageIsLeftEachTimeTheTimePassesAWholeInterval)
{
    // Counted by the truncated interval: a step that began before the start is no interval of
    // its own.
    CBBAfter mover(CBillboardInit{{0, 0, 0}, {1, 1}}, effect_layer::added, 1);
    mover.interval = 0.125;
    mover.afterLife = 2;
    const auto images = [] {
        const auto& particles = CVertexMgr::Particles(effect_layer::added);
        return std::ranges::count_if(particles, [](const auto& p) { return p && p->life == 2; });
    };
    mover.time = 0.05;
    ASSERT_TRUE(mover.Update(0.1));
    EXPECT_EQ(images(), 0);
    mover.time = 0.15;
    ASSERT_TRUE(mover.Update(0.1));
    EXPECT_EQ(images(), 1);
}

TEST_F(Particles, APlaneCoversItsPixels)
{
    auto plane = std::make_unique<C2DPlane>(CBillboardInit{{20, 30, 0}, {10, 10}, {0, 0}, 0, 0xFFFF0000},
                                            effect_layer::screen, 1);
    CVertexMgr::AddPrimitive(std::move(plane));
    frame();
    EXPECT_EQ(pixel(10, 20), 0xFFFF0000);
    EXPECT_EQ(pixel(29, 39), 0xFFFF0000);
    EXPECT_EQ(pixel(30, 40) & 0xFFFFFF, 0u);
    EXPECT_EQ(pixel(9, 19) & 0xFFFFFF, 0u);
}

TEST_F(Particles, AWorldQuadLiesFlatUnlessTurned)
{
    auto flat = std::make_unique<CPrimitive>(CBillboardInit{{0, 0, 0}, {1, 2}}, effect_layer::added, 1);
    WorldVertex vertices[4];
    ASSERT_EQ(flat->WriteVertices(vertices), 4);
    EXPECT_EQ(vertices[0].y, 0.0f);
    EXPECT_EQ(vertices[0].z, 2.0f); // the top of the picture lies towards +z
    flat->axis = {0, 0, -1};
    flat->axisMode = true;
    flat->WriteVertices(vertices);
    EXPECT_NEAR(vertices[0].z, 0.0f, 1e-5f); // now it faces the camera
    EXPECT_NEAR(vertices[0].y, 2.0f, 1e-5f);

    // As it spins, each frame's corners are those of a quad that was made at that angle.
    for (const float angle : {0.5f, 0.5f, -1.25f, 0.0f}) {
        flat->now.rotation = angle;
        flat->WriteVertices(vertices);
        auto made = std::make_unique<CPrimitive>(flat->now, effect_layer::added, 1);
        made->axis = flat->axis;
        made->axisMode = true;
        WorldVertex expected[4];
        made->WriteVertices(expected);
        for (int corner = 0; corner < 4; ++corner) {
            EXPECT_EQ(vertices[corner].x, expected[corner].x) << angle;
            EXPECT_EQ(vertices[corner].y, expected[corner].y) << angle;
            EXPECT_EQ(vertices[corner].z, expected[corner].z) << angle;
        }
    }
}

} // namespace
