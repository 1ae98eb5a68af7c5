#include "device/graphics/view_state.h"

#include "device/graphics/application.h"
#include "device/graphics/defaults.h"
#include "device/graphics/vertices.h"
#include "support/device/graphics_fixture.h"

namespace {

using namespace pellmar::graphic;

testing::AssertionResult is_near(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected)
{
    if (D3DXVec3Length(actual - expected) < 0.01f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST(Camera, CirclesItsTarget)
{
    EXPECT_FLOAT_EQ(default_camera()->pitch, D3DX_PI / 4);
    EXPECT_TRUE(is_near(view_state().eye, {0, 100, -100}));
    EXPECT_TRUE(is_near(raw_camera_t::from_eye({7, -2, 9}, {1, 2, 3}).eye(), {7, -2, 9}));
}

TEST(SharedDefaults, AreCopiedBeforeTheyAreChanged)
{
    std::shared_ptr<const D3DXMATRIX> matrix = default_world_matrix();
    EXPECT_EQ(matrix, identity_matrix());
    D3DXMATRIX* own = &detach_shared(matrix);
    own->_41 = 5;
    EXPECT_EQ(*identity_matrix(), D3DXMatrixIdentity());
    EXPECT_EQ(&detach_shared(matrix), own);
}

TEST(SharedDefaults, LightAndMaterialStartPlain)
{
    const D3DLIGHT9& light = *default_light();
    EXPECT_EQ(light.Type, D3DLIGHT_DIRECTIONAL);
    EXPECT_EQ(light.Direction, D3DXVECTOR3(0, 1, 0));
    EXPECT_EQ(light, (D3DLIGHT9{.Type = D3DLIGHT_DIRECTIONAL, .Direction = {0, 1, 0}}));
    EXPECT_EQ(*default_material(),
              (D3DMATERIAL9{.Diffuse = {1, 1, 1, 1}, .Ambient = {1, 1, 1, 1}}));
}

using ViewState = GraphicsTest;

TEST_F(ViewState, FollowsTheCameraAndCountsItsChanges)
{
    D3DApp::SetView({0, 0, -20}, {0, 0, 0}, {0, 1, 0});
    D3DApp::SetPerspective(D3DX_PI / 2, 1, 10, 30);
    const std::uint32_t counter = view_state().change_counter;
    D3DApp::SetTransform(D3DTS_WORLD, D3DXMatrixScaling(2, 2, 2));
    EXPECT_EQ(view_state().change_counter, counter);

    D3DApp::SetViewport({8, 4, 40, 40, 0, 1});
    const view_state_t& view = view_state();
    EXPECT_NE(view.change_counter, counter);
    EXPECT_EQ(view.screen_rect, (RECT{8, 4, 48, 44}));
    EXPECT_FLOAT_EQ(view.projection_scale, 20);
    EXPECT_TRUE(is_near(view.project({10, 5, 0}), {38, 19, 0.75f}));
    EXPECT_TRUE(is_near(D3DXVec3TransformCoord({10, 5, 0}, view.world_to_screen), {38, 19, 0.75f}));
    EXPECT_TRUE(is_near(view.unproject({38, 19, 0.75f}), {10, 5, 0}));

    // The way back follows the camera as well.
    D3DApp::SetView({0, 0, -10}, {0, 0, 0}, {0, 1, 0});
    EXPECT_TRUE(is_near(view_state().unproject(view_state().project({3, -2, 1})), {3, -2, 1}));
}

TEST_F(ViewState, PullsPointsTowardsTheEyeButNotTooClose)
{
    D3DApp::SetView({0, 0, -20}, {0, 0, 0}, {0, 1, 0});
    const struct {
        float z, distance, pulled_z, scale;
    } cases[] = {{0, 5, -5, 0.75f}, {0, 18, -15, 0.25f}, {-17, 1, -17, 1}};
    for (const auto& c : cases) {
        D3DXVECTOR3 point(0, 0, c.z);
        float scale = 1;
        EXPECT_TRUE(camera_pull(point, scale, c.distance));
        EXPECT_TRUE(is_near(point, {0, 0, c.pulled_z}));
        EXPECT_FLOAT_EQ(scale, c.scale);
    }
}

TEST(CopyStridedRecords, PadsAndCutsRecords)
{
    std::string wide(10, '.');
    copy_strided_records(wide.data(), "abcd", 2, 5, 2, 3);
    EXPECT_EQ(wide, std::string("ab\0..cd\0..", 10));

    std::string narrow(4, '.');
    copy_strided_records(narrow.data(), "abcdef", 2, 2, 3, 3);
    EXPECT_EQ(narrow, "abde");
}

} // namespace
