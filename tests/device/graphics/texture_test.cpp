#include "device/graphics/texture.h"

#include "device/graphics/file_texture.h"
#include "device/graphics/screen_quad.h"
#include "picture_files.h"
#include "support/corex/virtual_machine.h"
#include "support/platform/dds_file.h"

namespace {

constexpr D3DCOLOR red = 0xFFFF0000;
constexpr D3DCOLOR green = 0xFF00FF00;

class Texture : public PictureFilesTest {
protected:
    static std::shared_ptr<D3DTexture> load(std::u16string_view path, std::uint32_t flags = 0,
                                            D3DFORMAT format = D3DFMT_UNKNOWN)
    {
        std::shared_ptr<D3DTexture> texture;
        EXPECT_EQ(D3DTexture::LoadFile(path, texture, flags, format), S_OK);
        return texture;
    }

    /// 8 x 4: red on the left, green on the right.
    static platform::Image halves()
    {
        platform::Image image(8, 4, red);
        for (std::size_t i = 0; i < image.pixels.size(); ++i)
            image.pixels[i] = i % 8 < 4 ? red : green;
        return image;
    }
};

TEST_F(Texture, FilesAreSharedByPathWhileSomeoneHoldsThem)
{
    add_picture(u"bmp\\a.png", halves());
    auto first = load(u"bmp\\a.png");
    EXPECT_EQ(first->name, u"a.png");
    EXPECT_EQ(load(u"BMP\\A.PNG"), first);

    const auto own = load(u"bmp\\a.png", D3DTexture::kLoadUnshared);
    const auto opaque = load(u"bmp\\a.png", 0, D3DFMT_X8R8G8B8);
    EXPECT_NE(own, first);
    EXPECT_EQ(D3DTexture::FindCached(u"bmp\\a.png", true, D3DFMT_X8R8G8B8), opaque);
    first.reset();
    EXPECT_EQ(D3DTexture::FindCached(u"bmp\\a.png"), own);

    own->Create(2, 2);
    EXPECT_EQ(D3DTexture::FindCached(u"bmp\\a.png", true), opaque);
    EXPECT_TRUE(own->SetPath(u"moved"));
    EXPECT_EQ(D3DTexture::FindCached(u"bmp\\a.png"), opaque);
    EXPECT_EQ(D3DTexture::FindCached(u"Moved"), own);
}

TEST_F(Texture, AMissingFileFailsAndADamagedOneGivesATextureWithoutAnImage)
{
    std::shared_ptr<D3DTexture> missing;
    EXPECT_EQ(D3DTexture::LoadFile(u"none.png", missing), E_FAIL);
    EXPECT_FALSE(missing);
    EXPECT_TRUE(log.contains("\"none.png\""));

    log.clear();
    files.add(u"bad.png", "not a picture");
    const auto damaged = load(u"bad.png");
    EXPECT_FALSE(damaged->texture);
    EXPECT_EQ(load(u"bad.png"), damaged);
    EXPECT_EQ(log.text(), ": D3DXERR_INVALIDDATA \"bad.png\"\n");

    EXPECT_TRUE(FAILED(D3DTexture::CreateFromMemory(bytes_of_text("junk"), missing)));
    EXPECT_TRUE(FAILED(D3DTexture::CreateNew(missing, 0, 4)));
    EXPECT_FALSE(missing);
}

TEST_F(Texture, AReducedTextureIsStillDrawnInPixelsOfItsFile)
{
    add_picture(u"a.png", halves());
    texture_reduction_divisor = 2;
    const auto texture = load(u"a.png");
    texture_reduction_divisor = 1;
    EXPECT_EQ(texture->textureWidth, 4u);
    EXPECT_EQ(texture->usedHeight, 2u);
    EXPECT_EQ(texture->sourceWidth, 8u);

    const RECT right_half{4, 0, 8, 4};
    D3DTexture::DrawRect(texture.get(), {0, 0, 10, 10}, &right_half);
    EXPECT_EQ(count_pixels(frame(), green), 100);
    D3DTexture::DrawRect(texture.get(), {0, 0, 10, 10});
    EXPECT_EQ(count_pixels(frame(), green), 50);
}

TEST_F(Texture, QuadsAreTintedTurnedAndPutAtTheSharedDepth)
{
    const auto texture = make_texture(halves());
    screen_quad_depth = 0.5f;
    D3DTexture::DrawQuad(texture.get(), {10, 20, 30, 24}, nullptr, 0xFF808080, D3DX_PI / 2);
    EXPECT_EQ(pixel(20, 15), 0xFF800000);
    EXPECT_EQ(pixel(20, 28), 0xFF008000);
    EXPECT_EQ(pixel(12, 22), 0xFF000000);

    screen_quad_depth = 0.75f;
    D3D_ColorFill(nullptr, 0xFF0000FF);
    screen_quad_depth = 0.0f;
    EXPECT_EQ(count_pixels(frame(), 0xFF0000FF), 64 * 64 - 20 * 4);

    const RECT area{1, 2, 4, 4};
    D3D_ColorFillRect(&area, red);
    EXPECT_EQ(count_pixels(frame(), red), 6);
    EXPECT_EQ(pixel(1, 2), red);
}

TEST_F(Texture, PicturesAreCopiedIntoARectangleNowOrLater)
{
    add_picture(u"patch.png", {2, 3, green});
    const auto texture = make_texture({8, 8, 0});
    const RECT beyond{-5, -5, 10000, 10000};
    EXPECT_EQ(texture->ColorFill(&beyond, red), S_OK);
    EXPECT_EQ(texture->LoadFileAt(u"patch.png", 1, 4), S_OK);
    EXPECT_EQ(texture->QueueFileAt(u"patch.png", 6, 0), S_OK);
    EXPECT_EQ(count_pixels(texture->texture->Read(), red), 64 - 6);

    ClearResourceList();
    const auto& page = texture->pendingImages.at(0);
    EXPECT_EQ(texture->Load(page.data, &page.destination), S_OK);
    const platform::Image result = texture->texture->Read();
    EXPECT_EQ(count_pixels(result, green), 12);
    EXPECT_EQ(result.at(2, 6), green);
    EXPECT_EQ(result.at(7, 2), green);

    EXPECT_EQ(texture->LoadFileAt(u"none.png", 0, 0), E_FAIL);
    EXPECT_EQ(texture->QueueFileAt(u"none.png", 0, 0), E_FAIL);
    EXPECT_EQ(texture->LoadFileAt(u"patch.png", 8, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(texture->LoadFileAt(u"patch.png", INT32_MAX, 0), D3DERR_INVALIDCALL);
}

TEST_F(Texture, CubeMapsComeFromDdsFilesOnly)
{
    files.add(u"sky.dds", dds_file(1, true, 1, {1, 2, 3, 4, 5, 6}));
    add_picture(u"flat.png", halves());
    std::shared_ptr<D3DTexture> cube;
    ASSERT_EQ(D3DTexture::LoadCubeFile(u"sky.dds", cube), S_OK);
    EXPECT_TRUE(cube->texture->isCube());
    EXPECT_EQ(cube->flags, D3DTexture::kCube);

    ASSERT_EQ(D3DTexture::LoadCubeFile(u"flat.png", cube), S_OK);
    EXPECT_FALSE(cube->texture);
    EXPECT_TRUE(log.contains("D3DTexture::CreateCubeTex(memory): "));
}

TEST_F(Texture, AFileTextureLoadsOnFirstUseAndTriesOnlyOnce)
{
    using pellmar::graphic::make_file_texture;
    const auto early = make_file_texture(u"a.png", 2);
    const auto late = make_file_texture(u"a.png", 2);
    EXPECT_FALSE(early->get());
    add_picture(u"a.png", halves());
    EXPECT_FALSE(early->ensure_loaded());

    EXPECT_EQ(late->bind(1), S_OK);
    EXPECT_EQ(device().GetTexture(1)->levels(), 2u);
    EXPECT_EQ(texture_mip_levels, 1u);

    AppSettings.MipMap = 0;
    add_picture(u"b.png", halves());
    EXPECT_EQ(make_file_texture(u"b.png", 2)->get()->texture->levels(), 1u);
}

TEST_F(Texture, TheImageCacheDecodesOnceUnlessItIsOffOrSuppressed)
{
    add_picture(u"a.png", halves());
    load(u"a.png");
    load(u"A.png");
    EXPECT_EQ(GetImageCacheStatistics().hits, 1u);
    EXPECT_EQ(GetImageCacheStatistics().totalBytes, 8u * 4 * 4);

    ImageCacheSuppressed = true;
    load(u"a.png");
    ImageCacheSuppressed = false;
    AppSettings.EnableImageCache = 0;
    EXPECT_TRUE(load(u"a.png")->texture);
    EXPECT_EQ(GetImageCacheStatistics().lookups, 2u);
}

TEST_F(Texture, TheImageCacheDropsTheLeastRecentlyUsed)
{
    for (const auto path : {u"a.png", u"b.png", u"c.png"})
        add_picture(path, {4, 4, red});
    add_picture(u"huge.png", {16, 16, red});
    support::virtual_machine_t machine;
    const auto read = [&](std::u16string_view path) {
        machine.advance(1.0);
        return ReadImageData(path, true).decoded;
    };
    SetImageCacheBudget(2 * 4 * 4 * sizeof(D3DCOLOR));

    const auto a = read(u"a.png");
    const auto b = read(u"b.png");
    read(u"a.png");
    read(u"c.png");
    EXPECT_EQ(read(u"a.png"), a);
    EXPECT_NE(read(u"b.png"), b);

    // Of two last used at the same moment, the first by path goes, whichever was read first.
    ClearResourceList();
    const auto same_time_b = ReadImageData(u"b.png", true).decoded;
    const auto same_time_a = ReadImageData(u"a.png", true).decoded;
    ReadImageData(u"c.png", true);
    EXPECT_EQ(ReadImageData(u"b.png", true).decoded, same_time_b);
    EXPECT_NE(ReadImageData(u"a.png", true).decoded, same_time_a);

    const auto huge = read(u"huge.png");
    EXPECT_EQ(GetImageCacheStatistics().entries, 1u);
    EXPECT_EQ(GetImageCacheStatistics().totalBytes, huge->byteSize());

    constexpr std::uint64_t mebibyte = 1 << 20;
    EXPECT_EQ(ImageCacheBudgetFor(512 * mebibyte), 128 * mebibyte);
    EXPECT_EQ(ImageCacheBudgetFor(2048 * mebibyte), 256 * mebibyte);
    EXPECT_EQ(ImageCacheBudgetFor(65536 * mebibyte), 512 * mebibyte);
    SetImageCacheBudget(ImageCacheBudgetFor(0));
}

} // namespace
