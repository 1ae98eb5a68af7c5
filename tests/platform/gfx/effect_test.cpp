#include "device_test.h"

#include "platform/gfx/effect.h"

namespace {

using Effects = DeviceTest;

platform::EffectSource one_pass(std::string common, std::string vertex, std::string pixel)
{
    return {"test", common, {{"only", {{vertex, pixel}}}}};
}

TEST_F(Effects, ParametersReachThePassAndTheFixedShadingReturnsAfterIt)
{
    const auto source = one_pass(
        "uniform sampler2D Rule; uniform vec4 Tints[2]; uniform bool Second; uniform float Gain;",
        "",
        "vec4 pixel() { return (blendStages() + texture(Rule, vTexCoord0)) * Tints[Second ? 1 : 0] "
        "* Gain; }");
    platform::Effect effect(*device, source);
    const float tints[] = {1, 1, 1, 1, 0.5f, 1, 0, 1};
    device->SetTexture(0, solid(kRed));
    effect.SetTexture("Rule", solid(kGreen));
    effect.SetFloats("Tints", tints);
    effect.SetFloat("Gain", 0.8f);
    effect.SetFloat("Unknown", 1);

    ASSERT_EQ(effect.BeginPass(0), S_OK);
    draw(quad(kWhole));
    EXPECT_TRUE(colour_near(centre(), 0xFFCCCC00));
    effect.SetBool("Second", true);
    draw(quad(kWhole));
    EXPECT_TRUE(colour_near(centre(), 0xFF66CC00));

    effect.EndPass();
    draw(quad(kWhole));
    EXPECT_EQ(centre(), kRed);
    EXPECT_EQ(effect.BeginPass(1), D3DERR_INVALIDCALL);
    EXPECT_EQ(effect.SetTechnique("other"), D3DERR_INVALIDCALL);
}

TEST_F(Effects, ShareTheDevicesLightingAndFog)
{
    const auto source =
        one_pass("uniform mat4 Shift;",
                 "void vertex() { setClipPosition(Shift * worldViewProjection * aPosition); }",
                 "vec4 pixel() { return shine(vec3(0, 0, 1), vec3(0, 0.6, -0.8), vDiffuse, "
                 "vSpecular).diffuse; }");
    platform::Effect effect(*device, source);
    effect.SetMatrix("Shift", D3DXMatrixTranslation(0, 1, 0));
    device->SetMaterial({.Diffuse = {1, 1, 0, 1}});
    device->LightEnable(5, true);
    set({{D3DRS_FOGENABLE, true}, {D3DRS_FOGCOLOR, kBlue}, {D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR}});

    effect.BeginPass(0);
    draw(wall(1, 0.25f));
    EXPECT_TRUE(colour_near(frame().at(8, 7), D3DCOLOR_XRGB(153, 153, 64)));
    EXPECT_EQ(frame().at(8, 8), kBlack);
}

TEST_F(Effects, SampleCubeMapsAndFloatTargets)
{
    const platform::EffectSource source{
        "test",
        "uniform samplerCube Sky; uniform sampler2D Depths;",
        {{"both",
          {{"", "vec4 pixel() { return vec4(300.25); }"},
           {"", "vec4 pixel() { return texture(Sky, vec3(0, -1, 0)) * (texture(Depths, "
                "vec2(0.5)).r - 300.0); }"}}}},
        {{"Depths", D3DTEXF_POINT, D3DTADDRESS_CLAMP}}};
    const auto sky = device->CreateCubeTexture(2, D3DFMT_A8R8G8B8);
    sky->Write({2, 2, kGreen}, 0, 0, 3);
    const auto depths = device->CreateTexture(4, 4, D3DFMT_R32F);
    platform::Effect effect(*device, source);
    effect.SetTexture("Sky", sky);
    effect.SetTexture("Depths", depths);

    device->SetRenderTarget(depths);
    effect.BeginPass(0);
    draw(quad(kWhole));
    device->SetRenderTarget(device->GetBackBuffer());
    effect.BeginPass(1);
    draw(quad(kWhole));
    EXPECT_TRUE(colour_near(centre(), 0xFF004000));
}

TEST_F(Effects, AMistakeInTheTextIsReportedAndDrawsNothing)
{
    const auto source = one_pass("", "", "vec4 pixel() { return misspelt; }");
    platform::Effect effect(*device, source);
    std::string errors;
    EXPECT_EQ(effect.Validate(errors), E_FAIL);
    EXPECT_NE(errors.find("misspelt"), errors.npos) << errors;

    const auto strip = quad(kWhole);
    effect.BeginPass(0);
    device->SetFVF(ScreenVertex::fvf);
    EXPECT_TRUE(
        FAILED(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip.data(), sizeof strip[0])));
    effect.EndPass();
    draw(strip);
    EXPECT_EQ(centre(), kWhite);
}

} // namespace
