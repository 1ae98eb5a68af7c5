#include "device_test.h"

#include <cstdint>
#include <thread>
#include <vector>

namespace {

class Textures : public DeviceTest {
protected:
    /// Red on the left, green on the right.
    std::shared_ptr<platform::Texture> halves()
    {
        platform::Image image(2, 1, kRed);
        image.at(1, 0) = kGreen;
        return texture(image);
    }
};

TEST_F(Textures, AddressingBelongsToTheSampler)
{
    auto strip = quad(kWhole);
    strip[1].u = strip[3].u = 2;
    const struct {
        D3DTEXTUREADDRESS address;
        D3DCOLOR third, fourth;
    } cases[] = {{D3DTADDRESS_MIRROR, kGreen, kRed},
                 {D3DTADDRESS_CLAMP, kGreen, kGreen},
                 {D3DTADDRESS_BORDER, kBlue, kBlue},
                 {D3DTADDRESS_WRAP, kRed, kGreen}};
    device->SetSamplerState(0, D3DSAMP_BORDERCOLOR, kBlue);
    for (const auto& [address, third, fourth] : cases) {
        device->SetSamplerState(0, D3DSAMP_ADDRESSU, address);
        device->SetTexture(0, halves());
        draw(strip);
        EXPECT_EQ(frame().at(10, 0), third) << address;
        EXPECT_EQ(frame().at(14, 0), fourth) << address;
    }
}

TEST_F(Textures, StagesChooseAndTransformTheirCoordinates)
{
    set({{D3DRS_LIGHTING, false}});
    device->SetTexture(1, halves());
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
    draw(wall(1, 0.5f));
    EXPECT_TRUE(covers(kWhole, kRed)) << "the second set is missing, so it is (0, 0)";

    device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 0);
    device->SetTransform(D3DTS_TEXTURE1, {._31 = 0.25f});
    draw(wall(1, 0.5f));
    EXPECT_TRUE(covers({8, 0, 16, kSize}, kGreen));

    device->SetTextureStageState(1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    draw(wall(1, 0.5f));
    EXPECT_TRUE(covers({4, 0, 12, kSize}, kGreen));
}

TEST_F(Textures, MipLevelsFollowTheirPicture)
{
    platform::Image checks(8, 8, kBlack);
    for (std::size_t i = 0; i < checks.pixels.size(); ++i)
        checks.pixels[i] = (i + i / 8) % 2 ? kWhite : kBlack;
    const auto mipped = texture(checks, D3DFMT_A8R8G8B8, 0);
    EXPECT_EQ(mipped->levels(), 4u);
    device->SetTexture(0, mipped);
    device->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_POINT);
    draw(quad({7, 7, 9, 9}));
    EXPECT_TRUE(colour_near(centre(), 0xFF808080));

    mipped->Fill(nullptr, kRed);
    draw(quad({7, 7, 9, 9}));
    EXPECT_EQ(centre(), kRed);
}

TEST_F(Textures, FormatsSampleTheirMissingChannelsAsUsual)
{
    const std::pair<D3DFORMAT, D3DCOLOR> cases[] = {
        {D3DFMT_A4R4G4B4, 0x663399CC}, {D3DFMT_X8R8G8B8, 0xFF3399CC}, {D3DFMT_A8, 0x66000000},
        {D3DFMT_R16F, 0xFF33FFFF},     {D3DFMT_R32F, 0xFF33FFFF},
    };
    device->SetRenderTarget(device->CreateTexture(kSize, kSize, D3DFMT_A8R8G8B8));
    for (const auto& [format, expected] : cases) {
        device->SetTexture(0, texture({3, 3, 0x663399CC}, format));
        draw(quad(kWhole));
        EXPECT_TRUE(colour_near(centre(), expected)) << format;
    }
    EXPECT_FALSE(device->CreateTexture(4, 4, D3DFMT_YUY2));
    EXPECT_FALSE(device->CreateTexture(0, 4, D3DFMT_A8R8G8B8));
    EXPECT_FALSE(device->CreateTexture(4, 1 << 20, D3DFMT_A8R8G8B8));
}

TEST_F(Textures, WritesAreCutToTheTexture)
{
    const platform::Image picture = test_pattern(4, 4);
    const auto target = device->CreateTexture(5, 3, D3DFMT_A8R8G8B8);
    EXPECT_EQ(target->Write(picture, -1, -2), S_OK);
    EXPECT_EQ(target->Write(picture, 4, 2), S_OK);

    const platform::Image result = target->Read();
    EXPECT_EQ(result.at(0, 0), picture.at(1, 2));
    EXPECT_EQ(result.at(2, 1), picture.at(3, 3));
    EXPECT_EQ(result.at(4, 2), picture.at(0, 0));
    EXPECT_EQ(count_pixels(result, 0), 15 - 6 - 1);
}

// Shaders leave the alpha of an opaque texture unread, so a texture must never claim to be
// opaque while some texel is not.
TEST_F(Textures, KnowWhetherEveryTexelIsOpaque)
{
    EXPECT_TRUE(device->CreateTexture(4, 4, D3DFMT_X8R8G8B8)->isOpaque());
    EXPECT_TRUE(device->CreateTexture(4, 4, D3DFMT_R16F)->isOpaque());

    platform::Image nearly(4, 4, kRed);
    nearly.at(3, 3) = 0xFEFF0000;
    platform::Image overhanging(2, 1, kRed);
    overhanging.at(1, 0) = 0;
    const auto picture = device->CreateTexture(4, 4, D3DFMT_A8R8G8B8);
    const struct {
        platform::Image image;
        int x, y;
        bool opaque;
    } writes[] = {
        {nearly, 0, 0, false},
        {platform::Image(2, 2, kRed), 0, 0, false}, // the rest is as it was
        {platform::Image(6, 6, kGreen), -1, -1, true},
        {platform::Image(1, 1, kRed), 3, 3, true},
        {overhanging, 3, 0, true}, // its clear pixel falls outside
        {platform::Image(1, 1, 0x80FF0000), 3, 3, false},
        {platform::Image(4, 4, kBlue), 0, 0, true},
    };
    EXPECT_FALSE(picture->isOpaque());
    for (const auto& [image, x, y, opaque] : writes) {
        ASSERT_EQ(picture->Write(image, x, y), S_OK);
        EXPECT_EQ(picture->isOpaque(), opaque) << x << ' ' << y;
    }
    EXPECT_EQ(picture->Fill(nullptr, kRed), S_OK);
    EXPECT_TRUE(picture->isOpaque());

    // What is drawn into it may be anything.
    device->SetRenderTarget(picture);
    draw(quad({0, 0, 1, 1}, kGreen));
    EXPECT_FALSE(picture->isOpaque());
    EXPECT_EQ(picture->Fill(nullptr, kRed), S_OK);
    clear(kBlue);
    EXPECT_FALSE(picture->isOpaque());
    device->SetRenderTarget(device->GetBackBuffer());
}

TEST_F(Textures, ANewTextureIsClearWhateverTheMemoryHeldBefore)
{
    constexpr int kEdge = 512;
    {
        // Memory of the size that the texture's creation will ask for, full of other pixels.
        std::vector<std::uint32_t> earlier(std::size_t{kEdge} * kEdge, 0xFFFFFFFF);
        ASSERT_EQ(earlier.back(), 0xFFFFFFFFu);
    }
    const auto fresh = device->CreateTexture(kEdge, kEdge, D3DFMT_A8R8G8B8);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(count_pixels(fresh->Read(), 0), kEdge * kEdge);
}

TEST_F(Textures, WhatIsDrawnIntoATextureComesOutTheSameWayUp)
{
    for (const int size : {kSize / 2, kSize * 2}) {
        const auto target = device->CreateTexture(size, size, D3DFMT_X8R8G8B8);
        device->SetTexture(0, nullptr);
        device->SetRenderTarget(target);
        clear(kBlue);
        draw(quad({size / 2, 0, size, size / 4}, kRed));

        device->SetRenderTarget(device->GetBackBuffer());
        device->SetTexture(0, target);
        draw(quad(kWhole));
        EXPECT_TRUE(covers({8, 0, 16, 4}, kRed)) << size;
        EXPECT_EQ(count_pixels(frame(), kBlue), 16 * 16 - 8 * 4) << size;
    }
}

TEST_F(Textures, StretchRectCopiesMidFrame)
{
    draw(quad({4, 2, 8, 4}, kRed));
    const auto copy = device->CreateTexture(4, 4, D3DFMT_A8R8G8B8);
    const RECT from{4, 2, 12, 6};
    const RECT to{0, 1, 4, 3};
    const auto& back_buffer = *device->GetBackBuffer();
    EXPECT_EQ(device->StretchRect(back_buffer, &from, *copy, &to, D3DTEXF_LINEAR), S_OK);
    draw(quad(kWhole, kGreen));

    const platform::Image result = copy->Read();
    EXPECT_EQ(result.at(1, 0), 0u);
    EXPECT_EQ(result.at(1, 1), kRed);
    EXPECT_EQ(result.at(1, 2), kBlack);
    EXPECT_EQ(result.at(2, 1), kBlack);
    EXPECT_TRUE(covers(kWhole, kGreen));
    EXPECT_EQ(device->StretchRect(back_buffer, &from, *copy, &from, D3DTEXF_LINEAR),
              D3DERR_INVALIDCALL);
}

TEST_F(Textures, MayBeDroppedOnAnyThreadAndOutliveTheDevice)
{
    const std::uint64_t before = device->GetUsedTextureMem();
    auto dropped = device->CreateTexture(8, 8, D3DFMT_A8R8G8B8);
    EXPECT_EQ(device->GetUsedTextureMem(), before + 256);
    std::thread([held = std::move(dropped)]() mutable { held.reset(); }).join();
    EXPECT_EQ(device->GetUsedTextureMem(), before);

    const auto orphan = solid(kRed);
    D3DPRESENT_PARAMETERS parameters{kSize, kSize};
    ASSERT_EQ(platform::GraphicsDevice::Create(*context, parameters, device), S_OK);
    EXPECT_TRUE(orphan->Read().empty());
    EXPECT_EQ(device->SetTexture(0, orphan), D3DERR_INVALIDCALL);
    draw(quad(kWhole, kGreen));
    EXPECT_TRUE(covers(kWhole, kGreen));
}

} // namespace
