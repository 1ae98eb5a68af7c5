#include "device_test.h"

namespace {

using PixelPipeline = DeviceTest;

TEST_F(PixelPipeline, BlendFactorsAndOperations)
{
    // In fifths: the source is alpha 2, colour (5, 1, 3); the target alpha 4, colour (1, 4, 2).
    constexpr D3DCOLOR source = 0x66FF3399;
    constexpr D3DCOLOR target = 0xCC33CC66;
    const struct {
        D3DBLEND source, destination;
        D3DBLENDOP op;
        D3DCOLOR expected;
    } cases[] = {
        {D3DBLEND_ONE, D3DBLEND_ZERO, D3DBLENDOP_ADD, source},
        {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD,
         D3DCOLOR_ARGB(163, 133, 143, 122)},
        {D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_ADD, D3DCOLOR_ARGB(245, 153, 224, 163)},
        {D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, D3DBLENDOP_ADD, D3DCOLOR_ARGB(82, 51, 41, 61)},
        {D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR, D3DBLENDOP_ADD, D3DCOLOR_ARGB(122, 0, 163, 41)},
        {D3DBLEND_DESTCOLOR, D3DBLEND_ZERO, D3DBLENDOP_ADD, D3DCOLOR_ARGB(82, 51, 41, 61)},
        {D3DBLEND_INVDESTCOLOR, D3DBLEND_ZERO, D3DBLENDOP_ADD, D3DCOLOR_ARGB(20, 204, 10, 92)},
        {D3DBLEND_DESTALPHA, D3DBLEND_INVDESTALPHA, D3DBLENDOP_ADD,
         D3DCOLOR_ARGB(122, 214, 82, 143)},
        {D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_REVSUBTRACT, D3DCOLOR_ARGB(163, 0, 184, 41)},
    };
    device->SetRenderTarget(device->CreateTexture(kSize, kSize, D3DFMT_A8R8G8B8));
    set({{D3DRS_ALPHABLENDENABLE, true}});
    for (const auto& c : cases) {
        clear(target);
        set({{D3DRS_SRCBLEND, c.source}, {D3DRS_DESTBLEND, c.destination}, {D3DRS_BLENDOP, c.op}});
        draw(quad(kWhole, source));
        EXPECT_TRUE(colour_near(centre(), c.expected)) << "case " << &c - cases;
    }

    clear(target);
    set({{D3DRS_SEPARATEALPHABLENDENABLE, true}});
    draw(quad(kWhole, source));
    EXPECT_TRUE(colour_near(centre(), D3DCOLOR_ARGB(102, 0, 184, 41)));
}

TEST_F(PixelPipeline, TheBackBufferIsOpaqueWhateverIsDrawn)
{
    clear(0x00102030);
    set({{D3DRS_ALPHABLENDENABLE, true}, {D3DRS_SRCBLEND, D3DBLEND_DESTALPHA}});
    draw(quad(kWhole, 0x10405060));
    EXPECT_EQ(centre(), 0xFF405060);
}

TEST_F(PixelPipeline, TextureStages)
{
    struct Setting {
        std::uint32_t stage;
        D3DTEXTURESTAGESTATETYPE state;
        std::uint32_t value;
    };
    // In fifths: the texture is alpha 2, colour (1, 2, 4); the vertices alpha 3, colour (2, 5, 1).
    const struct {
        const char* name;
        std::vector<Setting> settings;
        D3DCOLOR expected;
    } cases[] = {
        {"as it starts", {}, D3DCOLOR_ARGB(61, 20, 102, 41)},
        {"off", {{0, D3DTSS_COLOROP, D3DTOP_DISABLE}, {1, D3DTSS_COLOROP, D3DTOP_ADD}}, 0x9966FF33},
        {"select",
         {{0, D3DTSS_COLOROP, D3DTOP_SELECTARG1}, {0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2}},
         0x993366CC},
        {"2x", {{0, D3DTSS_COLOROP, D3DTOP_MODULATE2X}}, D3DCOLOR_ARGB(61, 41, 204, 82)},
        {"4x", {{0, D3DTSS_COLOROP, D3DTOP_MODULATE4X}}, D3DCOLOR_ARGB(61, 82, 255, 163)},
        {"add", {{0, D3DTSS_COLOROP, D3DTOP_ADD}}, D3DCOLOR_ARGB(61, 153, 255, 255)},
        {"constant minus texture",
         {{0, D3DTSS_CONSTANT, 0xFF999999},
          {0, D3DTSS_COLOROP, D3DTOP_SUBTRACT},
          {0, D3DTSS_COLORARG1, D3DTA_CONSTANT},
          {0, D3DTSS_COLORARG2, D3DTA_TEXTURE}},
         D3DCOLOR_ARGB(61, 102, 51, 0)},
        {"towards the factor",
         {{1, D3DTSS_COLOROP, D3DTOP_BLENDCURRENTALPHA},
          {1, D3DTSS_COLORARG1, D3DTA_CURRENT},
          {1, D3DTSS_COLORARG2, D3DTA_TFACTOR}},
         D3DCOLOR_ARGB(61, 199, 24, 10)},
        {"clamped between stages",
         {{0, D3DTSS_COLOROP, D3DTOP_MODULATE4X}, {1, D3DTSS_COLOROP, D3DTOP_MODULATE}},
         D3DCOLOR_ARGB(61, 16, 51, 33)},
        {"through the temporary",
         {{0, D3DTSS_RESULTARG, D3DTA_TEMP},
          {1, D3DTSS_COLOROP, D3DTOP_MODULATE},
          {2, D3DTSS_COLOROP, D3DTOP_ADD},
          {2, D3DTSS_COLORARG1, D3DTA_TEMP}},
         D3DCOLOR_ARGB(153, 41, 153, 51)},
        {"a stage without a texture",
         {{1, D3DTSS_COLOROP, D3DTOP_MODULATE}, {2, D3DTSS_COLOROP, D3DTOP_ADD}},
         D3DCOLOR_ARGB(61, 4, 20, 8)},
    };
    device->SetRenderTarget(device->CreateTexture(kSize, kSize, D3DFMT_A8R8G8B8));
    device->SetTexture(0, solid(0x663366CC));
    device->SetTexture(1, solid(0xFF333333));
    set({{D3DRS_TEXTUREFACTOR, kRed}});
    const platform::DeviceState defaults;
    for (const auto& c : cases) {
        for (const auto& [stage, state, value] : c.settings)
            device->SetTextureStageState(stage, state, value);
        draw(quad(kWhole, 0x9966FF33));
        EXPECT_TRUE(colour_near(centre(), c.expected)) << c.name;
        for (const auto& [stage, state, value] : c.settings)
            device->SetTextureStageState(stage, state, defaults.stages[stage][state]);
    }

    device->SetTexture(0, nullptr);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
    draw(quad(kWhole, 0x9966FF33));
    EXPECT_EQ(centre(), 0x9966FF33) << "no texture gives the diffuse colour";
}

TEST_F(PixelPipeline, TheAlphaTestComparesWholeSteps)
{
    const std::pair<D3DCMPFUNC, const char*> cases[] = {
        {D3DCMP_NEVER, "---"},        {D3DCMP_LESS, "x--"},    {D3DCMP_EQUAL, "-x-"},
        {D3DCMP_LESSEQUAL, "xx-"},    {D3DCMP_GREATER, "--x"}, {D3DCMP_NOTEQUAL, "x-x"},
        {D3DCMP_GREATEREQUAL, "-xx"}, {D3DCMP_ALWAYS, "xxx"},
    };
    for (const auto& [function, expected] : cases) {
        clear();
        set({{D3DRS_ALPHATESTENABLE, true}, {D3DRS_ALPHAFUNC, function}, {D3DRS_ALPHAREF, 0x60}});
        std::string drawn;
        for (int i = 0; i < 3; ++i) {
            draw(quad({i, 0, i + 1, 1}, with_alpha(kWhite, 0x5F + i)));
            drawn += frame().at(i, 0) == kWhite ? 'x' : '-';
        }
        EXPECT_EQ(drawn, expected) << function;
    }
}

TEST_F(PixelPipeline, ScreenAndWorldGeometryShareTheDepthBuffer)
{
    set({{D3DRS_LIGHTING, false}});
    draw(wall(1, 0.5f));
    draw(quad(kWhole, kRed, 0.51f));
    EXPECT_EQ(centre(), kWhite);

    set({{D3DRS_ZWRITEENABLE, false}});
    draw(quad(kWhole, kRed, 0.2f));
    draw(quad(kWhole, kGreen, 0.49f));
    EXPECT_EQ(centre(), kGreen);

    device->SetRenderStateFloat(D3DRS_DEPTHBIAS, -0.02f);
    draw(quad(kWhole, kBlue, 0.53f));
    EXPECT_EQ(centre(), kGreen);
    draw(quad(kWhole, kBlue, 0.51f));
    EXPECT_EQ(centre(), kBlue);

    clear();
    draw(quad(kWhole, kRed, 0.9f));
    EXPECT_EQ(centre(), kRed) << "clearing ignores the write switch";
}

TEST_F(PixelPipeline, TheSlopeBiasGrowsWithTheSlope)
{
    auto ramp = quad(kWhole, kRed, 0.2f);
    ramp[1].z = ramp[3].z = 0.2f + 0.02f * kSize;
    for (const auto& [bias, columns] : {std::pair(0.0f, 5), std::pair(2.0f, 3)}) {
        device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlack, 0.3f);
        device->SetRenderStateFloat(D3DRS_SLOPESCALEDEPTHBIAS, bias);
        draw(ramp);
        EXPECT_TRUE(covers({0, 0, columns, kSize}, kRed)) << bias;
    }
}

TEST_F(PixelPipeline, PixelsThatFailTheAlphaTestLeaveTheStencilAlone)
{
    platform::Image mask(2, 1, kWhite);
    mask.at(1, 0) = 0;
    device->SetTexture(0, texture(mask));
    set({{D3DRS_STENCILENABLE, true},
         {D3DRS_STENCILFUNC, D3DCMP_EQUAL},
         {D3DRS_STENCILPASS, D3DSTENCILOP_INCR},
         {D3DRS_ALPHATESTENABLE, true},
         {D3DRS_ALPHAFUNC, D3DCMP_GREATER}});
    draw(quad(kWhole));
    draw(quad(kWhole, kBlue));
    EXPECT_EQ(count_pixels(frame(), kBlue), 0) << "the stencil is 1 there now";

    device->SetTexture(0, nullptr);
    set({{D3DRS_STENCILREF, 1}, {D3DRS_STENCILPASS, D3DSTENCILOP_KEEP}});
    draw(quad(kWhole, kRed));
    EXPECT_TRUE(covers({0, 0, kSize / 2, kSize}, kRed));

    set({{D3DRS_STENCILREF, 0x80}, {D3DRS_STENCILMASK, 0x0F}});
    draw(quad(kWhole, kGreen));
    EXPECT_TRUE(covers({kSize / 2, 0, kSize, kSize}, kGreen));
}

TEST_F(PixelPipeline, Fog)
{
    // A white wall 30 away, whose corners are 51.96 away, in blue fog from 10 to 60.
    const struct {
        const char* name;
        D3DFOGMODE vertex, table;
        bool range;
        int left;
    } cases[] = {
        {"vertex", D3DFOG_LINEAR, D3DFOG_NONE, false, 153},
        {"range", D3DFOG_LINEAR, D3DFOG_NONE, true, 41},
        {"table wins", D3DFOG_EXP, D3DFOG_LINEAR, true, 153},
        {"exp", D3DFOG_EXP, D3DFOG_NONE, false, 140},
        {"exp2", D3DFOG_NONE, D3DFOG_EXP2, false, 178},
        {"no mode and no specular", D3DFOG_NONE, D3DFOG_NONE, false, 255},
    };
    device->SetTransform(D3DTS_PROJECTION, D3DXMatrixPerspectiveFovLH(D3DX_PI / 2, 1, 1, 100));
    set({{D3DRS_LIGHTING, false}, {D3DRS_FOGENABLE, true}, {D3DRS_FOGCOLOR, kBlue}});
    device->SetRenderStateFloat(D3DRS_FOGSTART, 10);
    device->SetRenderStateFloat(D3DRS_FOGEND, 60);
    device->SetRenderStateFloat(D3DRS_FOGDENSITY, 0.02f);
    for (const auto& c : cases) {
        set({{D3DRS_FOGVERTEXMODE, c.vertex},
             {D3DRS_FOGTABLEMODE, c.table},
             {D3DRS_RANGEFOGENABLE, c.range}});
        draw(wall(30, 30));
        EXPECT_TRUE(colour_near(centre(), D3DCOLOR_XRGB(c.left, c.left, 255))) << c.name;
    }

    auto sprite = quad(kWhole);
    for (ScreenVertex& vertex : sprite) {
        vertex.specular = 0x40000000;
        vertex.rhw = 1.0f / 20;
    }
    set({{D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR}});
    draw(sprite);
    EXPECT_TRUE(colour_near(centre(), 0xFF4040FF)) << "from the specular alpha";
    set({{D3DRS_FOGTABLEMODE, D3DFOG_LINEAR}});
    draw(sprite);
    EXPECT_TRUE(colour_near(centre(), 0xFFCCCCFF)) << "from rhw";
}

} // namespace
