#include "adv/sprite/scenario_sprite.h"

#include "device/graphics/application.h"
#include "device/graphics/blend.h"
#include "device/graphics/state_guards.h"
#include "platform/math/projection.h"
#include "support/corex/game_files.h"
#include "support/corex/log_capture.h"
#include "support/device/graphics_fixture.h"

namespace {

constexpr D3DCOLOR kNight = 0xFF26304F;

class SampleSprites : public GraphicsTest {
protected:
    SampleSprites() : GraphicsTest(128, 160) {}

    support::sample_files_t sample;
    support::log_capture_t log;
};

TEST_F(SampleSprites, TheLanternFlickersAndGlows)
{
    const std::unique_ptr<CSprite> lantern = CSprite::Create(u"lantern");
    ASSERT_TRUE(lantern) << log.text();
    ASSERT_TRUE(lantern->PlayByName("flicker", SpriteFlags::kPlaying | SpriteFlags::kLoop));
    std::set<std::int32_t> shown;
    for (int frame = 0; frame < 60; ++frame) {
        ISprite::UpdateAll(1.0 / 60);
        shown.insert(lantern->pattern);
    }
    EXPECT_EQ(shown, (std::set<std::int32_t>{1, 2, 3, 4, 5, 6}));

    clear(kNight);
    lantern->position = {64, 140, 0};
    {
        const pellmar::graphic::state_guard_t states;
        lantern->DrawScreen(true);
    }
    const D3DCOLOR flame = pixel(64, 94);
    EXPECT_GT(red_of(flame), 0xC0) << std::hex << flame;
    const D3DCOLOR glow = pixel(26, 82);
    EXPECT_GT(red_of(glow), red_of(kNight) + 8) << "the glow is added to the night";
    EXPECT_EQ(pixel(2, 2), kNight);
    EXPECT_EQ(pixel(64, 134), 0xFF7A5236) << "the wooden foot";
    EXPECT_TRUE(lantern->HitTest({70, 60}));
    EXPECT_FALSE(lantern->HitTest({100, 60}));
    EXPECT_TRUE(log.empty()) << log.text();
}

TEST_F(SampleSprites, TheGlimmothFluttersRoundTheLantern)
{
    const std::unique_ptr<CSprite> moth = CSprite::Create(u"glimmoth");
    ASSERT_TRUE(moth) << log.text();
    moth->position = {64, 40, 0};
    ASSERT_TRUE(moth->PlayByName("WANDER", SpriteFlags::kPlaying | SpriteFlags::kLoop));
    float highest = moth->position.y;
    float farthest = moth->position.x;
    for (int frame = 0; frame < 67; ++frame) {
        ISprite::UpdateAll(1.0 / 60);
        highest = std::min(highest, moth->position.y);
        farthest = std::max(farthest, moth->position.x);
    }
    EXPECT_EQ(moth->position, (D3DXVECTOR3{64, 40, 0})) << "once round";
    EXPECT_EQ(highest, 40 - 8);
    EXPECT_EQ(farthest, 64 + 32);

    clear(kNight);
    {
        const pellmar::graphic::state_guard_t states;
        moth->DrawScreen(true);
    }
    EXPECT_EQ(moth->GetRect(), (RECT{40, 14, 88, 62}));
    EXPECT_NE(pixel(64, 40), kNight) << "its body";
    EXPECT_TRUE(log.empty()) << log.text();
}

TEST_F(SampleSprites, TheLanternStandsLitInTheWorld)
{
    const std::unique_ptr<ISprite> lantern = CreateSprite(u"lantern", 3);
    ASSERT_TRUE(lantern) << log.text();
    lantern->PlayByName("FLICKER", SpriteFlags::kPlaying);
    lantern->flags |= SpriteFlags::kLit | SpriteFlags::kExact;

    const pellmar::graphic::state_guard_3d_t states;
    device().SetTransform(D3DTS_VIEW, D3DXMatrixLookAtLH({0, 2, -4}, {0, 0.9f, 0}, {0, 1, 0}));
    device().SetTransform(D3DTS_PROJECTION, D3DXMatrixPerspectiveFovLH(0.8f, 0.8f, 0.5f, 50));
    device().SetRenderState(D3DRS_AMBIENT, 0xFF404040);
    D3DLIGHT9 light;
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 0.95f, 0.85f, 1};
    light.Direction = {0.3f, -0.4f, 1};
    device().SetLight(0, light);
    device().LightEnable(0, true);
    clear(kNight);
    // The picture, then its glow added over it, as a scene draws its passes.
    lantern->Draw(SpriteBlend::kMain);
    pellmar::graphic::raw_blend_t::preset(pellmar::graphic::blend_id::add)->apply();
    lantern->Draw(SpriteBlend::kAdd);

    std::vector<RECTF> rects;
    lantern->GetScreenRects(SpriteBlend::kMain, rects);
    ASSERT_EQ(rects.size(), 2u) << "a flame and the body";
    const RECTF& body = rects[1];
    EXPECT_GT(body.bottom - body.top, 40) << "near enough to be large";
    const int middle = static_cast<int>((body.left + body.right) / 2);
    EXPECT_GT(red_of(pixel(middle, static_cast<int>(body.bottom - 3))), red_of(kNight))
        << "the foot stands in the light";
    EXPECT_EQ(pixel(2, 2), kNight);
    EXPECT_TRUE(log.empty()) << log.text();
}

} // namespace
