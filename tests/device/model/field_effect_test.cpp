#include "device/graphics/application.h"
#include "device/graphics/effect.h"
#include "device/graphics/texture.h"
#include "device/model/field_effect.h"
#include "platform/mesh/mesh.h"
#include "support/device/graphics_fixture.h"

#include <gmock/gmock.h>

using platform::Image;
using platform::VertexPart;
using testing::ElementsAre;
using testing::FloatEq;

namespace {

/// A wall that fills the view, ten units ahead, lit from the right.
class FieldEffectTest : public GraphicsTest {
protected:
    FieldEffectTest()
    {
        EXPECT_EQ(field.Load(), S_OK);
        D3DApp::SetPerspective(0.5f, 1, 1, 100);
        D3DApp::SetView({0, 0, -10}, {}, {0, 1, 0});
        device().SetLight(
            0,
            {.Type = D3DLIGHT_DIRECTIONAL, .Diffuse = {1, 1, 1, 1}, .Direction = {-0.8f, 0, 0.6f}});
        device().LightEnable(0, true);
        device().SetMaterial(
            {.Diffuse = {1, 1, 1, 1}, .Specular = {0.5f, 0.5f, 0.5f, 1}, .Power = 8});
    }

    static platform::Mesh wall()
    {
        const D3DXVECTOR3 corners[] = {{-3, 3, 0}, {3, 3, 0}, {3, -3, 0}, {-3, -3, 0}};
        const platform::Face faces[] = {{0, 1, 2}, {0, 2, 3}};
        platform::Mesh mesh(corners, faces);
        for (int i = 0; i < 4; ++i) {
            mesh.edit_vectors(VertexPart::normal)[i] = {0, 0, -1};
            mesh.edit_vectors(VertexPart::tangent)[i] = {0, 1, 0};
            mesh.edit_tex_coords()[i] = {0.5f + corners[i].x / 6, 0.5f - corners[i].y / 6};
        }
        return mesh;
    }

    const D3DTexture* keep(const Image& image)
    {
        return textures.emplace_back(make_texture(image)).get();
    }
    const D3DTexture* solid(D3DCOLOR colour) { return keep(Image(1, 1, colour)); }

    /// Red above, blue below.
    const D3DTexture* halves()
    {
        Image image(64, 64, 0xff0000ff);
        std::fill_n(image.pixels.begin(), 64 * 32, 0xffff0000);
        return keep(image);
    }

    /// Returns the middle pixel.
    D3DCOLOR draw(FieldTechnique technique, const FieldSurface& surface)
    {
        clear();
        D3D_SetTexture(0, surface.base);
        EXPECT_EQ(field.SelectFieldTechnique(technique), S_OK);
        EXPECT_EQ(field.SetFieldObjectConstants(surface), S_OK);
        EXPECT_EQ(wall().DrawSubset(device(), 0), S_OK);
        field.EndFieldTechnique();
        return pixel(32, 32);
    }

    const std::vector<float>& sent(const char* name) const
    {
        return field.effect->effect->FindParameter(name)->numbers;
    }

    static constexpr D3DCOLOR flat = 0x808080ff;

    FieldEffectState field;
    std::vector<std::shared_ptr<D3DTexture>> textures;
};

TEST_F(FieldEffectTest, AFlatSurfaceIsLitFoggedAndPlacedAsByTheFixedPipeline)
{
    device().SetRenderState(D3DRS_FOGENABLE, true);
    device().SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
    device().SetRenderState(D3DRS_FOGCOLOR, 0xff0000ff);
    device().SetRenderStateFloat(D3DRS_FOGEND, 40);
    D3DApp::SetTransform(D3DTS_WORLD, D3DXMatrixRotationYawPitchRoll(-0.3f, 0.2f, 0.1f));
    const FieldSurface surface{.base = solid(0xffc08040), .normal_map = solid(flat)};
    D3D_SetTexture(0, surface.base);
    wall().DrawSubset(device(), 0);
    const Image fixed = frame();

    device().SetRenderState(D3DRS_ZFUNC, D3DCMP_EQUAL);
    for (int type = 0; type <= static_cast<int>(FieldTechnique::WaterMap); ++type) {
        device().Clear(D3DCLEAR_TARGET, 0xff000000);
        field.SelectFieldTechnique(static_cast<FieldTechnique>(type));
        field.SetFieldObjectConstants(surface);
        wall().DrawSubset(device(), 0);
        field.EndFieldTechnique();
        const Image drawn = frame();
        for (std::size_t i = 0; i < fixed.pixels.size(); ++i)
            ASSERT_TRUE(colour_near(drawn.pixels[i], fixed.pixels[i], 2)) << type;
    }
}

TEST_F(FieldEffectTest, RedLeansTheSurfaceRightAndGreenUp)
{
    const auto brightness = [&](D3DCOLOR normal) {
        return red_of(draw(FieldTechnique::NormalMap, {solid(0xffffffff), solid(normal)}));
    };
    EXPECT_NEAR(brightness(0xffe680cc), 255, 2);
    EXPECT_EQ(brightness(0xff1a80cc), 0);
    device().SetLight(
        0, {.Type = D3DLIGHT_DIRECTIONAL, .Diffuse = {1, 1, 1, 1}, .Direction = {0, -0.8f, 0.6f}});
    EXPECT_NEAR(brightness(0xff80e6cc), 255, 2);
}

TEST_F(FieldEffectTest, ParallaxShowsWhatARaisedSurfaceWouldPutThere)
{
    device().SetRenderState(D3DRS_LIGHTING, false);
    D3DApp::SetView({0, 7, -7}, {}, {0, 1, 0});
    const auto middle = [&](std::uint32_t height) {
        return draw(FieldTechnique::ParallaxMap, {.base = halves(),
                                                  .normal_map = solid(with_alpha(flat, height)),
                                                  .height_scale = 0.3f});
    };
    EXPECT_EQ(middle(255), 0xffff0000);
    EXPECT_EQ(middle(0), 0xff0000ff);
}

TEST_F(FieldEffectTest, TheReflectionAndTheBedAppearUprightAndRipple)
{
    device().SetRenderState(D3DRS_LIGHTING, false);
    const FieldSurface mirror{
        .base = solid(0xff000000), .normal_map = solid(flat), .reflection = halves()};
    const FieldSurface pool{
        .base = solid(0x00ffffff), .normal_map = solid(flat), .under_water = halves()};
    const std::pair<FieldTechnique, FieldSurface> cases[] = {{FieldTechnique::ReflectMap, mirror},
                                                             {FieldTechnique::WaterMap, mirror},
                                                             {FieldTechnique::UnderMap, pool},
                                                             {FieldTechnique::WaterUnderMap, pool}};
    for (auto [technique, surface] : cases) {
        SCOPED_TRACE(static_cast<int>(technique));
        draw(technique, surface);
        EXPECT_GT(red_of(pixel(32, 28)), 50 + blue_of(pixel(32, 28)));
        EXPECT_GT(blue_of(pixel(32, 36)), 50 + red_of(pixel(32, 36)));

        surface.normal_map = solid(0xff80e6cc);
        surface.wave = surface.under_wave = 0.2f;
        draw(technique, surface);
        EXPECT_GT(blue_of(pixel(32, 28)), 50 + red_of(pixel(32, 28)));
    }
}

TEST_F(FieldEffectTest, ACubeMapShowsWhatIsBehindTheEye)
{
    device().SetRenderState(D3DRS_LIGHTING, false);
    const auto cube = std::make_shared<D3DTexture>();
    cube->texture = device().CreateCubeTexture(4, D3DFMT_A8R8G8B8);
    constexpr int negative_z = 5;
    cube->texture->Write(Image(4, 4, 0xff00ff00), 0, 0, negative_z);
    EXPECT_TRUE(colour_near(
        draw(FieldTechnique::ReflectMap,
             {.base = solid(0xff000000), .normal_map = solid(flat), .cube = cube.get()}),
        0xff004000));
}

TEST_F(FieldEffectTest, SendsTheDevicesStateInTheObjectsSpace)
{
    EXPECT_EQ(field.SelectFieldTechnique(static_cast<FieldTechnique>(8)), E_FAIL);
    EXPECT_EQ(D3DEffect::Current(), nullptr);

    D3DApp::SetTransform(D3DTS_WORLD, D3DXMatrixTranslation(1, 0, 0));
    device().SetLight(
        2, {.Type = D3DLIGHT_POINT, .Position = {5, 0, 0}, .Range = 30, .Attenuation1 = 2});
    device().LightEnable(2, true);
    device().SetRenderState(D3DRS_LIGHTING, false);
    device().SetRenderState(D3DRS_FOGENABLE, true);
    device().SetRenderStateFloat(D3DRS_FOGSTART, 10);
    device().SetRenderStateFloat(D3DRS_FOGEND, 110);
    draw(FieldTechnique::DefaultMap, {.normal_map = solid(flat)});

    EXPECT_THAT(sent("vEyePos"), ElementsAre(-1, 0, -10, 1));
    EXPECT_THAT(sent("vFog"), ElementsAre(FloatEq(1.1f), FloatEq(-0.01f), 0, 0));
    EXPECT_THAT(sent("Power"), ElementsAre(0));
    EXPECT_EQ(field.effect->effect->FindParameter("NormalMap"), nullptr);

    std::array<D3DLIGHT9, 8> lights;
    ASSERT_EQ(sent("LightObj").size() * sizeof(float), 832u);
    std::memcpy(static_cast<void*>(lights.data()), sent("LightObj").data(), sizeof lights);
    EXPECT_EQ(lights[0].Phi, 1);
    EXPECT_EQ(lights[1].Type, 0x7FFFFFFFu);
    EXPECT_EQ(lights[2], (D3DLIGHT9{.Type = D3DLIGHT_POINT,
                                    .Diffuse = {1, 1, 1, 1},
                                    .Position = {4, 0, 0},
                                    .Range = 1,
                                    .Attenuation1 = 2}));
}

} // namespace
