#include "platform/gfx/image.h"

#include "platform/gfx/format.h"
#include "support/platform/dds_file.h"
#include "support/platform/pixels.h"

namespace {

using namespace platform;

TEST(ImageCodecs, RoundTrips)
{
    Image picture = test_pattern(5, 3);
    picture.hasAlpha = false;
    const Image from_bmp = DecodeImage(EncodeImage(picture, ImageFileFormat::Bmp));
    EXPECT_EQ(from_bmp.pixels, picture.pixels);
    EXPECT_FALSE(from_bmp.hasAlpha);

    picture.hasAlpha = true;
    picture.at(4, 2) = 0x00123456;
    const Image from_png = DecodeImage(EncodeImage(picture, ImageFileFormat::Png));
    EXPECT_EQ(from_png.pixels, picture.pixels) << "a transparent pixel keeps its colour";
    EXPECT_TRUE(from_png.hasAlpha);

    const Image from_jpeg = DecodeImage(EncodeImage({9, 9, 0xFF3060C0}, ImageFileFormat::Jpeg));
    ASSERT_EQ(from_jpeg.width, 9);
    EXPECT_TRUE(colour_near(from_jpeg.at(4, 4), 0xFF3060C0, 3));
}

TEST(ImageCodecs, DamagedAndForeignFilesGiveNothing)
{
    auto png = EncodeImage(test_pattern(8, 8), ImageFileFormat::Png);
    png.resize(png.size() / 2);
    const std::string_view pbm = "P1 1 1 0\n";
    const std::vector<std::uint8_t> files[] = {
        {},
        png,
        {pbm.begin(), pbm.end()},
        dds_file(2, false, 1, {1, 2, 3}),
        dds_file(0x10000, false, 1, {1}),
        {'D', 'D', 'S', ' '},
    };
    for (const auto& file : files)
        EXPECT_TRUE(DecodeImage(file).empty()) << &file - files;
}

TEST(ImageCodecs, CubeMapsSkipTheSmallerLevelsOfEachFace)
{
    std::vector<std::uint32_t> data;
    for (std::uint32_t face = 0; face < 6; ++face)
        data.insert(data.end(), {0x80000010 + face, 0, 0, 0, 0xFFFFFFFF});
    const std::vector<Image> faces = DecodeCubeImage(dds_file(2, true, 2, data));
    ASSERT_EQ(faces.size(), 6u);
    EXPECT_EQ(faces[5].at(0, 0), 0x80000015);

    EXPECT_TRUE(DecodeCubeImage(dds_file(2, false, 2, data)).empty());
    data.pop_back();
    EXPECT_TRUE(DecodeCubeImage(dds_file(2, true, 2, data)).empty());
}

TEST(ImageCodecs, CompressedBlocks)
{
    constexpr std::uint32_t red_blue = 0x001FF800;
    constexpr std::uint32_t blue_red = 0xF800001F;
    constexpr std::uint32_t each_once = 0b11'10'01'00;
    const struct {
        D3DFORMAT format;
        std::vector<std::uint32_t> block;
        std::vector<D3DCOLOR> first_row;
    } cases[] = {
        {D3DFMT_DXT1, {red_blue, each_once}, {0xFFFF0000, 0xFF0000FF, 0xFFAA0055, 0xFF5500AA}},
        {D3DFMT_DXT1, {blue_red, each_once}, {0xFF0000FF, 0xFFFF0000, 0xFF800080, 0}},
        {D3DFMT_DXT3, {0xF840, 0, red_blue, 0}, {0x00FF0000, 0x44FF0000, 0x88FF0000, 0xFFFF0000}},
        {D3DFMT_DXT5,
         {0b111'010'001'000 << 16 | 0x0070, 0, red_blue, 0},
         {0x70FF0000, 0x00FF0000, 0x60FF0000, 0x10FF0000}},
    };
    for (const auto& c : cases) {
        Image image = DecodeImage(dds_file(4, false, 1, c.block, c.format));
        image.pixels.resize(4);
        EXPECT_EQ(image.pixels, c.first_row) << &c - cases;
    }
}

TEST(ScaleImage, AveragesWhenShrinkingAndInterpolatesWhenGrowing)
{
    Image row(4, 2);
    row.pixels = {0x00, 0x40, 0x80, 0xC0, 0x20, 0x60, 0xA0, 0xE0};
    EXPECT_EQ(ScaleImage(row, 2, 1).pixels, (std::vector<D3DCOLOR>{0x30, 0xB0}));
    EXPECT_EQ(ScaleImage(ScaleImage(row, 2, 1), 4, 1).pixels,
              (std::vector<D3DCOLOR>{0x30, 0x50, 0x90, 0xB0}));
}

} // namespace
