#include "adv/sprite/sprite.h"
#include "scene/effect_test.h"
#include "scene/sprite_object.h"
#include "support/corex/game_files.h"
#include "support/device/graphics_fixture.h"
#include "field/field_settings.h"
#include "platform/math/projection.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using ostrand::ChooseViewAngle;
using ostrand::SpriteView;

constexpr float degree = 3.1415927f / 180;

TEST(SpriteViewTest, ViewAndMirrorFollowTheDirectionCount)
{
    const struct {
        int directions;
        float degrees;
        int view;
        bool mirrored;
    } cases[] = {
        {8, 0, 4, false},   {8, 90, 2, true},  {8, 270, 2, false}, {8, 180, 0, false},
        {4, 100, 1, true},  {4, 300, 3, false}, {4, 10, 3, true},  {2, 200, 1, false},
        {-4, 100, 7, false}, {-8, 45, 5, false}, {-2, 190, 7, false}, {3, 100, 0, false},
    };
    for (const auto& c : cases) {
        const auto view = SpriteView(c.directions, c.degrees);
        EXPECT_EQ(view.view, c.view) << c.directions << " at " << c.degrees;
        EXPECT_EQ(view.mirrored, c.mirrored) << c.directions << " at " << c.degrees;
    }
}

TEST(SpriteViewTest, ViewAngleSnapsWithHysteresis)
{
    EXPECT_FLOAT_EQ(ChooseViewAngle(20 * degree, 0), 0.017453292f);
    EXPECT_FLOAT_EQ(ChooseViewAngle(22 * degree, 0), 22 * degree);
    EXPECT_FLOAT_EQ(ChooseViewAngle(345 * degree, 180 * degree), 6.265732f);
    EXPECT_FLOAT_EQ(ChooseViewAngle(345 * degree, 90 * degree), 0.017453292f);
    EXPECT_FLOAT_EQ(ChooseViewAngle(180 * degree, 200 * degree), 3.159046f);
    EXPECT_FLOAT_EQ(ChooseViewAngle(50 * degree, 100 * degree), 0.80285144f);
    EXPECT_FLOAT_EQ(ChooseViewAngle(50 * degree, 300 * degree), 0.7679449f);
}

TEST(SpriteViewTest, AMotionAskedForAgainTakesItsLoopingAtOnce)
{
    const HeadlessGraphics graphics(64, 64);
    const support::sample_files_t sample;
    ostrand::CSpriteObj character;
    ASSERT_TRUE(character.Load(u"lantern"));
    character.PlayMotion("FLICKER", true, 0);
    EXPECT_TRUE(character.sprite->flags & SpriteFlags::kLoop);
    character.PlayMotion("FLICKER", false, 0);
    EXPECT_EQ(character.current_motion, "FLICKER") << "not played again";
    EXPECT_FALSE(character.sprite->flags & SpriteFlags::kLoop);
}

TEST(SpriteViewTest, ColourPacksRoundedAndClamped)
{
    EXPECT_EQ(D3DXCOLOR(1.0f, 0.5f, 0.0f, 1.0f).packed(), 0xFFFF8000u);
    EXPECT_EQ(D3DXCOLOR(2.0f, -1.0f, 0.25f, 0.5f).packed(), 0x80FF0040u);
}

TEST(EffectTestControlsTest, CursorWalkTurnsWithTheCameraAndNeedsAClient)
{
    const D3DXVECTOR3 ahead = ostrand::WalkTowardCursor({640, 360, 0}, {640, 100}, {1280, 720},
                                                        {1280, 720}, 0);
    EXPECT_NEAR(ahead.z, 1, 1e-5f);
    EXPECT_NEAR(ahead.x, 0, 1e-5f);
    // A window half the size of the screen doubles the pointer's pixels.
    const D3DXVECTOR3 right = ostrand::WalkTowardCursor({640, 360, 0}, {420, 180}, {640, 360},
                                                        {1280, 720}, 0);
    EXPECT_NEAR(right.x, 1, 1e-5f);
    EXPECT_EQ(ostrand::WalkTowardCursor({640, 360, 0}, {10, 10}, {0, 0}, {1280, 720}, 0),
              D3DXVECTOR3{});

    EXPECT_EQ(ostrand::CameraRelative(0, 0, 0.5f, 0), D3DXVECTOR3{});
    // The right key walks to the right of the screen, however the camera has turned.
    const FieldCamera camera{{3, 0, 4}, 0.7f, 0.4f, 50};
    const D3DXMATRIX view = D3DXMatrixLookAtLH(camera.EyePosition(), camera.position, {0, 1, 0});
    const float heading = std::atan2(view._31, view._11);
    const D3DXVECTOR3 walk = ostrand::CameraRelative(1000, 0, camera.angle, heading);
    const D3DXVECTOR3 screen_right = D3DXVec3Normalize({view._11, 0, view._31});
    EXPECT_NEAR(walk.x, screen_right.x, 1e-5f);
    EXPECT_NEAR(walk.z, screen_right.z, 1e-5f);
}

} // namespace
