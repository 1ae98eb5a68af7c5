#include "effect/effect_system.h"
#include "effect/light.h"
#include "effect/particles/variants.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/shapes/beam.h"
#include "effect/shapes/effect_model.h"
#include "effect/shapes/lightning.h"
#include "platform/gfx/image.h"
#include "support/effect/effect_fixture.h"

#include <gmock/gmock.h>

namespace {

class DeviceStateTest : public support::EffectTest {
protected:
    /// What a shadow takes from a grey screen through a picture of one colour: the scene draws the
    /// shadow group taking each colour away, in proportion, from what lies beneath.
    std::uint32_t ShadowThrough(D3DCOLOR texel)
    {
        const std::shared_ptr<D3DTexture> picture = make_texture(platform::Image(4, 4, texel));
        auto shadow = std::make_unique<CBillboard>(
            CBillboardInit{{0, 0, 0}, {3, 3}, {0, 0}, 0, 0xFF808080}, effect_layer::subtracted, 10);
        shadow->texture = picture;
        shadow->zEnable = false;
        CVertexMgr::AddPrimitive(std::move(shadow));
        AdvanceEffects(1.0 / 60);
        clear(0xFFC0C0C0);
        device().SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        device().SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
        device().SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCCOLOR);
        EffectDrawLayer(effect_layer::subtracted);
        const platform::Image picture_drawn = HeadlessGraphics::frame();
        EffectClearAll();
        return picture_drawn.at(picture_drawn.width / 2, picture_drawn.height / 2) & 0xFF;
    }
};

TEST_F(DeviceStateTest, DrawingEveryKindOfEffectInEveryGroupLeavesTheDeviceAsItWas)
{
    const std::shared_ptr<D3DTexture> picture = make_texture(platform::Image(4, 4, 0xFFFFFFFF));
    for (int layer = 0; layer < CVertexMgr::layer_count; ++layer) {
        const CBillboardInit init{{0, 0, 0}, {1, 1}, {0, 0}, 0.5f, 0xC0FFFFFF};
        std::vector<std::unique_ptr<CBillboard>> particles;
        particles.push_back(std::make_unique<CBillboard>(init, layer, 10));
        particles.push_back(std::make_unique<CPrimitive>(init, layer, 10));
        particles.push_back(std::make_unique<C2DPlane>(init, layer, 10));
        particles.push_back(std::make_unique<CTriangle>(init, layer, 10));
        particles.back()->zEnable = false;
        for (auto& particle : particles) {
            particle->texture = picture;
            CVertexMgr::AddPrimitive(std::move(particle));
        }
    }
    for (const int group : {effect_layer::cut_out, effect_layer::blended, effect_layer::added,
                            effect_layer::unlit}) {
        auto* model = new CEffectModel({}, group, 10);
        model->model.BuildArcBand(8, 3, 0, 1);
        model->texture = picture;
        model->clipPlane = D3DXPLANE{0, 1, 0, 0};
        model->cullCCW = true;
        model->zEnable = false;
    }
    NewLightningRun({.from = {-5, 0, 0}, .to = {5, 0, 0}, .width = 0.5f, .life = 10,
                     .tail = 0.5f, .depthTest = false});
    auto* beam = new CEffectBeam({.color = 0xFFFFFFFF, .fadeTime = 10, .halfWidth = 1,
                                  .depthTest = false});
    beam->AddPoint({-3, 1, 0});
    beam->AddPoint({3, 1, 0});
    beam->AddParticle().texture = picture;
    new efEffect::CLight({0, 0, 0}, {1, 1, 1, 1}, 4, 0.1);

    platform::DeviceState before = device().state();
    const std::uint64_t draws = device().statistics().drawCalls;
    for (int i = 0; i < 4; ++i)
        frame(1.0 / 30);
    EXPECT_GT(device().statistics().drawCalls - draws, 100u);
    EXPECT_EQ(device().GetLightEnable(1), true);
    EffectClearAll();

    platform::DeviceState after = device().state();
    after.lights = before.lights = {}; // what a slot held; that it is off again is compared
    EXPECT_TRUE(after == before);
    EXPECT_EQ(after.lightsEnabled, before.lightsEnabled);
    EXPECT_EQ(after.render, before.render);
    EXPECT_EQ(after.stages, before.stages);
    EXPECT_EQ(after.samplers, before.samplers);
    EXPECT_EQ(after.textures, before.textures);
    EXPECT_TRUE(after.transforms == before.transforms);
}

// The pictures are white and hold their shape in alpha: where they are clear, nothing goes.
TEST_F(DeviceStateTest, AShadowTakesNothingThroughWhatItsPictureLeavesClear)
{
    EXPECT_EQ(ShadowThrough(0x00FFFFFF), 0xC0u);
}

TEST_F(DeviceStateTest, AShadowTakesItsShareThroughWhatItsPictureCovers)
{
    EXPECT_NEAR(static_cast<int>(ShadowThrough(0xFFFFFFFF)), 0xC0 / 2, 2);
}

} // namespace
