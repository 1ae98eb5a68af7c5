#include "device_test.h"

namespace {

/// Lights a tiny wall at (0, 0, 10), seen through a long lens, so that all its corners are lit
/// alike.
class Lighting : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        device->SetTransform(D3DTS_PROJECTION, D3DXMatrixPerspectiveFovLH(0.0001f, 1, 1, 100));
        device->SetMaterial({.Diffuse = {1, 0.5f, 1, 1}, .Ambient = {1, 1, 0.5f, 1}});
    }

    void light_with(const std::vector<D3DLIGHT9>& lights)
    {
        for (std::uint32_t slot = 0; slot < platform::kLightSlotCount; ++slot) {
            device->LightEnable(slot, slot < lights.size());
            if (slot < lights.size())
                device->SetLight(slot, lights[slot]);
        }
    }

    D3DCOLOR lit()
    {
        clear();
        draw(wall(0.001f, 10));
        return centre();
    }

    static D3DLIGHT9 sun(float strength, D3DXVECTOR3 direction = {0, 0, 1})
    {
        return {.Type = D3DLIGHT_DIRECTIONAL,
                .Diffuse = {strength, strength, strength, 1},
                .Direction = direction};
    }

    /// Four units in front of the wall, where it gives 1 / (1 + 1 + 0.5) of its light.
    static D3DLIGHT9 lamp(float range)
    {
        return {.Type = D3DLIGHT_POINT,
                .Diffuse = {1, 1, 1, 1},
                .Position = {0, 0, 6},
                .Range = range,
                .Attenuation0 = 1,
                .Attenuation1 = 0.25f,
                .Attenuation2 = 0.03125f};
    }

    /// The lamp with cones of 60 and 120 degrees, aimed so many degrees past the wall.
    static D3DLIGHT9 spot(float degrees)
    {
        D3DLIGHT9 light = lamp(100);
        light.Type = D3DLIGHT_SPOT;
        light.Direction = {std::sin(D3DXToRadian(degrees)), 0, std::cos(D3DXToRadian(degrees))};
        light.Theta = D3DXToRadian(60);
        light.Phi = D3DXToRadian(120);
        light.Falloff = 2;
        return light;
    }
};

TEST_F(Lighting, KindsOfLight)
{
    const struct {
        const char* name;
        std::vector<D3DLIGHT9> lights;
        int strength;
    } cases[] = {
        {"none", {}, 0},
        {"head on", {sun(0.8f)}, 204},
        {"slanting, not normalised", {sun(1, {4, 0, 3})}, 153},
        {"from behind", {sun(0.8f), sun(1, {0, 0, -1})}, 204},
        {"clamped only in sum", {sun(1.6f), sun(-1.2f)}, 102},
        {"the ninth is dark", std::vector(9, sun(0.1f)), 204},
        {"point", {lamp(5)}, 102},
        {"out of range", {lamp(3.9f)}, 0},
        {"inner cone", {spot(25)}, 102},
        {"between the cones", {spot(45)}, 33},
        {"outside", {spot(65)}, 0},
    };
    for (const auto& c : cases) {
        light_with(c.lights);
        EXPECT_TRUE(colour_near(lit(), D3DCOLOR_XRGB(c.strength, c.strength / 2, c.strength)))
            << c.name;
    }
}

TEST_F(Lighting, AmbientEmissiveAndSpecularAddUp)
{
    set({{D3DRS_AMBIENT, 0xFF333333}});
    EXPECT_TRUE(colour_near(lit(), D3DCOLOR_XRGB(51, 51, 26)));
    set({{D3DRS_AMBIENT, 0xFF003333}});
    EXPECT_TRUE(colour_near(lit(), D3DCOLOR_XRGB(0, 51, 26)));

    // The light comes in at 60 degrees, so the half vector is at 30: its cosine squared is 0.75.
    D3DLIGHT9 light = sun(0, {std::sqrt(3.0f), 0, 1});
    light.Ambient = {0, 0.2f, 0, 0};
    light.Specular = {0.8f, 0, 0, 0};
    light_with({light});
    device->SetMaterial({.Ambient = {1, 1, 0, 1},
                         .Specular = {1, 1, 1, 1},
                         .Emissive = {0, 0, 0.6f, 0},
                         .Power = 2});
    device->SetTexture(0, solid(0xFF00FFFF));
    EXPECT_TRUE(colour_near(lit(), D3DCOLOR_XRGB(0, 102, 153)));
    set({{D3DRS_SPECULARENABLE, true}});
    EXPECT_TRUE(colour_near(lit(), D3DCOLOR_XRGB(153, 102, 153))) << "added after the texture";
}

TEST_F(Lighting, LightsStayInTheWorldWhenObjectAndCameraMove)
{
    light_with({sun(0.4f, {1, 0, 0})});
    EXPECT_EQ(lit(), kBlack);
    device->SetTransform(D3DTS_WORLD,
                         D3DXMatrixScaling(2, 2, 2) * D3DXMatrixRotationY(D3DX_PI / 2));
    device->SetTransform(D3DTS_VIEW, D3DXMatrixLookAtLH({0, 0, 0}, {1, 0, 0}, {0, 1, 0}));
    EXPECT_TRUE(colour_near(lit(), D3DCOLOR_XRGB(51, 26, 51))) << "scaling up shortens normals";
    set({{D3DRS_NORMALIZENORMALS, true}});
    EXPECT_TRUE(colour_near(lit(), D3DCOLOR_XRGB(102, 51, 102)));
}

TEST_F(Lighting, AVertexColourReplacesTheMaterialsDiffuse)
{
    struct Coloured {
        WorldVertex vertex;
        D3DCOLOR colour = 0x6600FF33;
    };
    std::vector<Coloured> strip;
    for (const WorldVertex& vertex : wall(0.001f, 10))
        strip.push_back({vertex});
    auto layout = platform::VertexLayout::FromFVF(WorldVertex::fvf);
    layout.diffuse = offsetof(Coloured, colour);
    layout.fvf = 0;

    light_with({sun(1)});
    device->SetRenderTarget(device->CreateTexture(kSize, kSize, D3DFMT_A8R8G8B8));
    device->SetVertexLayout(layout);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip.data(), sizeof(Coloured));
    EXPECT_TRUE(colour_near(centre(), 0x6600FF33));

    set({{D3DRS_COLORVERTEX, false}});
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip.data(), sizeof(Coloured));
    EXPECT_TRUE(colour_near(centre(), 0xFFFF80FF));
}

} // namespace
