// The pools of the Mossy Hollow mirror what stands about them, and the roof above when nothing
// does.

#include "corex/app_settings.h"
#include "device/graphics/application.h"
#include "field/render/shared_state.h"
#include "platform/math/projection.h"
#include "support/corex/game_files.h"
#include "support/device/graphics_fixture.h"
#include "support/field/field_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

/// The middle of the larger pool of the floor stone that holds two.
const D3DXVECTOR3 pool_middle{-0.3f, 0.02f, -0.75f};

/// A red post, one unit wide and three high, that faces the camera.
constexpr char post_mesh[] = R"(xof 0303txt 0032
    Frame post { Mesh { 4; -0.5;3;0;, 0.5;3;0;, 0.5;0;0;, -0.5;0;0;; 1; 4;0,1,2,3;;
        MeshVertexColors { 4; 0;1;0;0;1;;, 1;1;0;0;1;;, 2;1;0;0;1;;, 3;1;0;0;1;;; }
        MeshMaterialList { 1; 1; 0;; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;;
            TextureFilename { "white.png#post.png"; } } } } })";

class HollowPool : public GraphicsTest {
protected:
    HollowPool() : GraphicsTest(1280, 720)
    {
        EXPECT_TRUE(settings.Load(u"mesh\\map\\hollow\\hollow_env.txt"));
        files.add(u"post.x", post_mesh);
        files.add(u"post.txt", "@material post @light_disable @cull none @caster 0");
    }
    ~HollowPool() override { AppSettings.ReflectLevel = 1; }

    /// Draws the frame; `reflection_level` 0 switches the pools' mirror off.
    void render(int reflection_level)
    {
        AppSettings.ReflectLevel = reflection_level;
        support::render_field(settings);
        if (const char* folder = std::getenv("WENDREL_SCREENSHOTS")) {
            EXPECT_TRUE(save_png(std::string(folder) + "/hollow_pool_" +
                                 std::to_string(++pictures_) + ".png"));
        }
    }

    /// The pixel that shows `point` of the world.
    D3DCOLOR seen_at(const D3DXVECTOR3& point) const
    {
        const D3DApplication& camera = *D3DApplication::Get();
        const D3DXVECTOR3 place =
            D3DXVec3Project(point, {0, 0, 1280, 720, 0, 1}, camera.view * camera.projection);
        return pixel(static_cast<int>(place.x), static_cast<int>(place.y));
    }

    /// A step of `length` from the pool's middle, away from the camera along the ground.
    D3DXVECTOR3 beyond_pool(float length) const
    {
        const D3DApplication& camera = *D3DApplication::Get();
        D3DXVECTOR3 away = camera.lookAt - camera.eye;
        away.y = 0;
        return pool_middle + D3DXVec3Normalize(away) * length;
    }

    support::sample_files_t sample;
    support::test_files_t files;
    FieldSettings settings;
    std::shared_ptr<CFieldMap> stone = CFieldMap::Create(u"mesh\\map\\hollow\\hollow_05d.x");

private:
    int pictures_ = 0;
};

int red(D3DCOLOR colour)
{
    return static_cast<int>(colour >> 16 & 0xFF);
}

int brightness(D3DCOLOR colour)
{
    return red(colour) + static_cast<int>(colour >> 8 & 0xFF) + static_cast<int>(colour & 0xFF);
}

TEST_F(HollowPool, ThePoolMirrorsTheRoofAndAPostThatStandsBeyondIt)
{
    ASSERT_TRUE(stone && stone->model);
    render(0);
    const D3DCOLOR unmirrored = seen_at(pool_middle);
    render(1);
    const FieldSharedState& shared = field_shared_state();
    ASSERT_TRUE(shared.reflection && shared.sky);
    EXPECT_FLOAT_EQ(shared.water_point.y, pool_middle.y);
    const D3DCOLOR under_roof = seen_at(pool_middle);
    EXPECT_NE(under_roof, unmirrored) << "the pool shows the roof";

    // A post just beyond the pool shows in it upright below its foot, nearest the foot; seen
    // from this high, the pool's near edge mirrors only what stands above it.
    const auto post = CFieldMap::Create(u"post.x");
    ASSERT_TRUE(post && post->model);
    const D3DXVECTOR3 foot = beyond_pool(1.8f);
    const D3DApplication& camera = *D3DApplication::Get();
    const float facing = std::atan2(camera.eye.x - foot.x, camera.eye.z - foot.z);
    post->model->SetWorldMatrix(D3DXMatrixRotationY(facing) *
                                D3DXMatrixTranslation(foot.x, 0, foot.z));
    render(1);
    EXPECT_GT(red(seen_at(beyond_pool(1.0f))), red(under_roof) + 40) << "the post near its foot";
    EXPECT_GT(red(seen_at(foot + D3DXVECTOR3(0, 1.5f, 0))), 200) << "the post itself";
    EXPECT_LT(red(seen_at(beyond_pool(-1.0f))), red(under_roof) + 20)
        << "the near edge shows the roof above the post";
    EXPECT_GT(brightness(under_roof), 0) << "the roof is not black";
}

} // namespace
