#include "device/graphics/application.h"
#include "device/graphics/texture.h"
#include "device/model/light_space.h"
#include "device/model/shadow_pass.h"
#include "platform/math/projection.h"
#include "support/device/graphics_fixture.h"
#include "support/device/model_files.h"

using namespace support;

namespace {

const platform::BoundingBox scene{{-20, 0, -20}, {20, 30, 20}};

ShadowCamera camera_at(const D3DXVECTOR3& eye, const D3DXVECTOR3& look_at)
{
    return {eye, look_at,
            D3DXMatrixLookAtLH(eye, look_at, {0, 1, 0}) *
                D3DXMatrixPerspectiveFovLH(0.8f, 1, 1, 500)};
}

bool in_clip_space(const D3DXVECTOR3& point, const D3DXMATRIX& matrix, float slack = 0)
{
    const D3DXVECTOR3 p = D3DXVec3TransformCoord(point, matrix);
    return std::max({std::abs(p.x), std::abs(p.y), std::abs(2 * p.z - 1)}) <= 1 + slack;
}

TEST(LightSpaceTest, HoldsAllOfTheSceneThatIsInSightFromAnyAngle)
{
    for (int turn = 0; turn < 24; ++turn) {
        const D3DXVECTOR3 eye =
            D3DXVec3TransformCoord({0, 6.0f + turn, -18}, D3DXMatrixRotationY(turn * 0.7f));
        const ShadowCamera camera = camera_at(eye, {});
        // The last two are along the view and against it.
        for (const D3DXVECTOR3& light :
             {D3DXVECTOR3(1, -2, 0.5f), D3DXVECTOR3(0, -1, 0), -eye, eye}) {
            const auto space = FitLightSpace(camera, scene, light);
            ASSERT_TRUE(space) << turn;
            for (int i = 0; i < 21 * 21; ++i) {
                const D3DXVECTOR3 point(i % 21 * 2 - 20, 0, i / 21 * 2 - 20);
                if (in_clip_space(point, camera.view_projection)) {
                    ASSERT_TRUE(in_clip_space(point, space->view * space->projection, 0.01f))
                        << turn << ' ' << i;
                }
            }
        }
    }
}

TEST(LightSpaceTest, GivesNearThingsMoreOfTheMap)
{
    const LightSpace space = FitLightSpace(camera_at({0, 4, -20}, {}), scene, {0, -1, 0}).value();
    const auto width_at = [&](float z) {
        const D3DXMATRIX to_map = space.view * space.projection;
        return D3DXVec3Length(D3DXVec3TransformCoord({1, 0, z}, to_map) -
                              D3DXVec3TransformCoord({0, 0, z}, to_map));
    };
    EXPECT_GT(width_at(-10), 1.5f * width_at(20));
}

TEST(LightSpaceTest, IsNothingWithoutASceneInSightOrALight)
{
    EXPECT_FALSE(FitLightSpace(camera_at({0, 10, -50}, {0, 10, -90}), scene, {1, -1, 0}));
    EXPECT_FALSE(FitLightSpace(camera_at({0, 10, -15}, {}), scene, {}));
}

/// A skinned triangle hangs over white ground.
class ShadowPassTest : public GraphicsTest {
protected:
    static constexpr D3DCOLOR lit = 0xffffffff;
    static constexpr D3DXVECTOR3 under_caster{-2, 0, 3};

    ShadowPassTest() : GraphicsTest(128, 128)
    {
        D3DApp::SetPerspective(0.8f, 1, 1, 200);
        D3DApp::SetView({0, 18, -24}, {}, {0, 1, 0});
        EXPECT_EQ(LoadShadowEffect(shadows), S_OK);
        EXPECT_EQ(CreateShadowMap(shadows, 256, 256), S_OK);
        shadows.scene_box = {{-20, 0, -20}, {20, 0, 20}};
        shadows.light.Direction = {-1, -1, 0};

        caster->SetScale({6, 4, 1});
        caster->SetRotation({D3DX_PI / 2, 0, 0});
        caster->SetTranslation({2, 6, -1});
        caster->Update(0);
        ground->Update(0);
    }

    void draw(const D3DTexture* caster_texture = nullptr, float opacity = 1,
              const D3DTexture* receiver_texture = nullptr)
    {
        clear();
        ground->Render();
        const platform::DeviceState before = device().state();

        ASSERT_EQ(RenderShadowScene(shadows), S_OK);
        ASSERT_EQ(BeginShadowDepthPass(shadows), S_OK);
        ASSERT_EQ(BeginShadowDepthPass(shadows), S_OK) << "one left open is ended first";
        D3DApp::SetTransform(D3DTS_WORLD, {});
        SetShadowCaster(shadows, caster_texture);
        caster->Render();
        SetShadowCaster(shadows, nullptr);
        ground->Render();
        ASSERT_EQ(EndShadowDepthPass(shadows), S_OK);

        ASSERT_EQ(BeginShadowReceivePass(shadows), S_OK);
        SetShadowReceiver(shadows, receiver_texture, opacity);
        ground->Render();
        EndShadowReceivePass(shadows);
        EndShadowScene(shadows);
        EXPECT_TRUE(device().state() == before);
    }

    D3DCOLOR seen_at(const D3DXVECTOR3& point) const
    {
        const D3DApplication& holder = *D3DApplication::Get();
        const D3DXVECTOR3 place =
            D3DXVec3Project(point, holder.viewport, holder.view * holder.projection);
        return pixel(static_cast<int>(place.x), static_cast<int>(place.y));
    }

    model_files_t files;
    std::shared_ptr<D3DObject> caster = files.load(skinned_triangle);
    std::shared_ptr<D3DObject> ground = files.load(R"(
        Mesh { 4; -20;0;20;, 20;0;20;, 20;0;-20;, -20;0;-20;; 1; 4;0,1,2,3;;
               MeshMaterialList { 1; 1; 0; Material { 0;0;0;1;; 0; 0;0;0;; 1;1;1;; } } })");
    ShadowState shadows;
};

TEST_F(ShadowPassTest, DarkensJustWhereTheCasterHidesTheLight)
{
    draw();
    EXPECT_TRUE(colour_near(seen_at(under_caster), 0xff4d4d4d));
    for (const D3DXVECTOR3& outside : {D3DXVECTOR3(-5, 0, 3), D3DXVECTOR3(3, 0, 3),
                                       D3DXVECTOR3(-2, 0, -3), D3DXVECTOR3(-2, 0, 9)})
        EXPECT_EQ(seen_at(outside), lit);
    EXPECT_EQ(shadows.scene_box.min.z, -24);

    draw(nullptr, 0.5f);
    EXPECT_TRUE(colour_near(seen_at(under_caster), 0xffa6a6a6));
}

TEST_F(ShadowPassTest, AClearTextureCastsNothing)
{
    draw(make_texture(platform::Image(1, 1, 0x20ffffff)).get());
    EXPECT_EQ(seen_at(under_caster), lit);
}

// Opaque textures go through passes that leave them unread, and must look the same.
TEST_F(ShadowPassTest, ATextureCastsAndTakesShadowAsMuchAsItCovers)
{
    const auto opaque = make_texture(platform::Image(1, 1, 0xffffffff));
    const auto half = make_texture(platform::Image(1, 1, 0x80ffffff));
    const struct {
        const D3DTexture* caster;
        const D3DTexture* receiver;
        D3DCOLOR seen;
    } cases[] = {{opaque.get(), nullptr, 0xff4d4d4d},
                 {opaque.get(), opaque.get(), 0xff4d4d4d},
                 {half.get(), half.get(), 0xffa5a5a5}};
    for (const auto& [caster_texture, receiver_texture, seen] : cases) {
        draw(caster_texture, 1, receiver_texture);
        EXPECT_TRUE(colour_near(seen_at(under_caster) | 0xff000000, seen, 2)) << std::hex << seen;
        EXPECT_EQ(seen_at({3, 0, 3}) | 0xff000000, lit);
    }
}

TEST_F(ShadowPassTest, AFrameThatCannotBeFittedHasNoShadow)
{
    draw();
    shadows.light.Direction = {};
    draw();
    EXPECT_EQ(seen_at(under_caster), lit);
    EXPECT_EQ(EndShadowDepthPass(shadows), E_FAIL);
}

} // namespace
