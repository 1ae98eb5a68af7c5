#include "device/graphics/state_guards.h"

#include "corex/app_settings.h"
#include "device/graphics/application.h"
#include "device/graphics/effect.h"
#include "device/graphics/screen_quad.h"
#include "device/graphics/texture.h"
#include "support/device/graphics_fixture.h"

namespace {

using namespace pellmar::graphic;

class Guards : public GraphicsTest {
protected:
    ~Guards() override { AppSettings = {}; }

    /// Gives every state a value that no guard would set.
    void scramble(std::uint32_t seed)
    {
        for (std::uint32_t state = 0; state <= D3DRS_BLENDOPALPHA; ++state) {
            const std::uint32_t value = seed + state;
            device().SetRenderState(D3DRENDERSTATETYPE{state}, value);
            for (std::uint32_t stage = 0; stage < platform::kStageCount; ++stage) {
                device().SetSamplerState(stage, D3DSAMPLERSTATETYPE{state}, value + stage);
                device().SetTextureStageState(stage, D3DTEXTURESTAGESTATETYPE{state},
                                              value + stage);
            }
        }
        device().SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, true);
        device().SetTexture(0, device().CreateTexture(1, 1, D3DFMT_A8));
        device().SetStreamSource(std::make_shared<platform::VertexBuffer>(4), seed, 12);
        device().SetIndices(std::make_shared<platform::IndexBuffer>(4));
        device().SetVertexLayout({.position = 4, .tangent = 16});
        device().SetTransform(D3DTS_WORLD, D3DXMatrixScaling(seed, 1, 1));
    }

    /// The guard changes something, or `change` does, and its end undoes all of it.
    template <class Guard, class... Arguments>
    void expect_restores(const std::function<void()>& change, Arguments... arguments)
    {
        const platform::DeviceState before = device().state();
        {
            const Guard guard(arguments...);
            if (change)
                change();
            EXPECT_FALSE(device().state() == before) << typeid(Guard).name();
        }
        EXPECT_TRUE(device().state() == before) << typeid(Guard).name();
    }
};

TEST_F(Guards, EachLeavesTheDeviceAsItFoundIt)
{
    scramble(1000);
    const auto move = [](D3DTRANSFORMSTATETYPE type) {
        return [type] { D3DApp::SetTransform(type, D3DXMatrixTranslation(1, 2, 3)); };
    };
    const auto texture = make_texture({1, 1});

    expect_restores<state_guard_t>([] { const state_guard_t nested; });
    expect_restores<state_guard_3d_t>([&] {
        for (const auto state : {D3DRS_AMBIENT, D3DRS_SPECULARENABLE, D3DRS_FOGENABLE,
                                 D3DRS_FOGVERTEXMODE, D3DRS_FOGTABLEMODE, D3DRS_FOGCOLOR,
                                 D3DRS_RANGEFOGENABLE, D3DRS_FOGSTART, D3DRS_FOGEND})
            device().SetRenderState(state, 1);
        device().SetLight(0, {.Type = D3DLIGHT_POINT});
        device().LightEnable(0, true);
        raw_blend_ex_t::preset(blend_id::multiply)->apply();
    });
    expect_restores<auto_invert_texture01_t>({});
    expect_restores<render_state_guard>({}, D3DRS_ZFUNC, D3DCMP_NEVER);
    expect_restores<sampler_filter_guard>({}, D3DTEXF_LINEAR);
    expect_restores<fvf_guard>({}, D3DFVF_XYZ);
    expect_restores<texture_stage_guard>({});
    expect_restores<texture_bind_guard>({}, texture.get());
    expect_restores<stream_source_guard>({});
    expect_restores<index_buffer_guard>({});
    expect_restores<blend_guard>({}, *raw_blend_t::preset(blend_id::add));
    expect_restores<scissor_guard>({}, RECT{1, 2, 3, 4});
    expect_restores<viewport_guard>([&] { device().SetViewport({1, 1, 2, 2}); });
    expect_restores<world_transform_guard>({});
    expect_restores<projection_transform_guard>(move(D3DTS_PROJECTION));
    expect_restores<view_transform_guard>(move(D3DTS_VIEW));
    EXPECT_EQ(D3DApplication::Get()->view, D3DXMatrixIdentity());
}

TEST(GuardsWithoutADevice, DoNothing)
{
    const state_guard_t flat;
    const state_guard_3d_t deep;
    const world_transform_guard world;
    const auto_invert_texture01_t inverted;
    EXPECT_EQ(raw_blend_t::preset(blend_id::add)->apply(), E_FAIL);
}

TEST_F(Guards, FiltersFollowTheSettings)
{
    const auto filter = [&](std::uint32_t sampler, D3DSAMPLERSTATETYPE state) {
        return device().GetSamplerState(sampler, state);
    };
    AppSettings.display_scale = 1.5;
    const state_guard_t flat;
    EXPECT_EQ(filter(0, D3DSAMP_MAGFILTER), D3DTEXF_LINEAR);
    EXPECT_EQ(filter(1, D3DSAMP_MAGFILTER), D3DTEXF_POINT);

    AppSettings.TextureFilterMin = 4;
    AppSettings.TextureFilterMag = 0;
    const state_guard_3d_t deep;
    EXPECT_EQ(filter(0, D3DSAMP_MINFILTER), D3DTEXF_ANISOTROPIC);
    EXPECT_EQ(filter(0, D3DSAMP_MAGFILTER), D3DTEXF_POINT);
    EXPECT_EQ(filter(0, D3DSAMP_MAXANISOTROPY), 8u);
    EXPECT_EQ(filter(1, D3DSAMP_MINFILTER), D3DTEXF_POINT);
}

TEST_F(Guards, TheExtendedPresetsBlendAsTheirNamesSay)
{
    // Colour (255, 0, 102) at alpha 0.4, over grey 153.
    const std::pair<int, D3DCOLOR> cases[] = {
        {blend_id::alpha, D3DCOLOR_XRGB(194, 92, 133)},
        {blend_id::add, D3DCOLOR_XRGB(255, 153, 194)},
        {blend_id::subtract, D3DCOLOR_XRGB(51, 153, 112)},
        {blend_id::invert, D3DCOLOR_XRGB(61, 61, 61)},
        {blend_id::multiply, D3DCOLOR_XRGB(153, 92, 116)},
    };
    const state_guard_t flat;
    for (const auto& [id, expected] : cases) {
        clear(0xFF999999);
        const blend_guard blend(*raw_blend_ex_t::preset(id));
        D3D_ColorFill(nullptr, 0x66FF0066);
        EXPECT_TRUE(colour_near(pixel(0, 0), expected)) << id;
    }
}

TEST_F(Guards, CapturedBlendsShareThePresetTheyEqual)
{
    std::shared_ptr<const raw_blend_t> classic;
    default_raw_blend()->apply();
    current_blend(classic);
    EXPECT_EQ(classic, raw_blend_t::preset(blend_id::alpha));
    device().SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_SUBTRACT);
    current_blend(classic);
    EXPECT_EQ(classic->id, blend_id::custom);
    EXPECT_EQ(classic->blendOp, D3DBLENDOP_SUBTRACT);

    std::shared_ptr<const raw_blend_ex_t> extended;
    raw_blend_ex_t::preset(blend_id::subtract)->apply();
    raw_blend_ex_t::capture(extended);
    EXPECT_EQ(extended, raw_blend_ex_t::preset(blend_id::subtract));
    device().SetTextureStageState(2, D3DTSS_ALPHAOP, D3DTOP_ADD);
    raw_blend_ex_t::capture(extended);
    EXPECT_EQ(extended->id, blend_id::custom);
}

TEST_F(Guards, InversionDrawsTheTintedNegativeAndSuspendsShaders)
{
    const auto texture = make_texture({1, 1, 0xFF33CC00});
    {
        const auto_invert_texture01_t inverted;
        D3DTexture::DrawRect(texture.get(), {0, 0, 4, 4}, nullptr, 0xFFFFFF80);
        EXPECT_FALSE(CanUsePixelShader20());
    }
    EXPECT_TRUE(colour_near(pixel(1, 1), 0xFFCC3380));
    EXPECT_TRUE(CanUsePixelShader20());
}

} // namespace
