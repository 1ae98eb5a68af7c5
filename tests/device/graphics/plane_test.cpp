#include "device/graphics/plane.h"

#include "device/graphics/screen_quad.h"
#include "picture_files.h"

namespace {

constexpr D3DCOLOR black = 0xFF000000;

class Plane : public PictureFilesTest {
protected:
    Plane() { add_picture(u"bmp\\a.png", picture); }

    std::shared_ptr<D3DPlane> load(std::uint32_t flags = 0)
    {
        std::shared_ptr<D3DPlane> plane;
        EXPECT_EQ(D3DPlane::CreateFromFile(u"bmp\\a.png", plane, true, flags), S_OK);
        return plane;
    }

    const platform::Image picture = test_pattern(6, 4);
};

TEST_F(Plane, MovesMirrorsAndTurnsAboutItsPivot)
{
    // Where the picture's pixel (5, 0) lands when the pivot (2, 1) is put at (20, 30).
    const struct {
        std::uint32_t load_flags;
        D3DXVECTOR2 scale;
        float angle;
        POINT expected;
    } cases[] = {
        {0, {1, 1}, 0, {23, 29}},           {D3DPlane::kMirrored, {1, 1}, 0, {18, 29}},
        {0, {-1, 1}, 0, {17, 29}},          {0, {1, -1}, 0, {23, 31}},
        {0, {1, 1}, D3DX_PI / 2, {21, 33}},
    };
    device().SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    for (const auto& c : cases) {
        const auto plane = load(c.load_flags);
        plane->pivot = {2, 1};
        plane->position = {20, 30, 7};
        plane->scale = c.scale;
        plane->angle = c.angle;
        plane->flags |= D3DPlane::kTransformDirty;
        clear();
        EXPECT_EQ(plane->Render(false), S_OK);
        EXPECT_EQ(pixel(c.expected.x, c.expected.y), picture.at(5, 0)) << &c - cases;
        EXPECT_EQ(count_pixels(frame(), black), 64 * 64 - 24) << &c - cases;
    }
}

TEST_F(Plane, TheHalfPixelTransformScalesFromTheEdges)
{
    const auto plane = load();
    EXPECT_EQ(plane->name, u"a.png");
    plane->scale = {2, 2};
    plane->UpdateVB(false);
    EXPECT_EQ(plane->bounds, (RECTF{-0.5f, -0.5f, 5.5f, 3.5f})) << "nothing was marked";
    plane->UpdateVB(true);
    EXPECT_EQ(plane->bounds, (RECTF{-1, -1, 11, 7}));
    plane->flags |= D3DPlane::kHalfPixelTransform;
    plane->UpdateVB(true);
    EXPECT_EQ(plane->bounds, (RECTF{-0.5f, -0.5f, 11.5f, 7.5f}));
}

TEST_F(Plane, OverlaysBlendWithTheirColourOrOnlyItsAlpha)
{
    const auto hidden = load();
    std::shared_ptr<D3DPlane> plane;
    const RECT part{1, 1, 3, 2};
    ASSERT_EQ(D3DPlane::CreateFromTexture(make_texture({4, 4, 0xFFFFFFFF}), plane, &part), S_OK);
    plane->colour = 0x80FF0000;

    plane->flags |= D3DPlane::kOverlay | D3DPlane::kAlphaDirty;
    D3DPlane::DrawOverlays();
    EXPECT_TRUE(colour_near(pixel(1, 0), 0xFF808080));
    EXPECT_EQ(count_pixels(frame(), black), 64 * 64 - 2);

    plane->flags |= D3DPlane::kColourDirty;
    plane->destinationBlend = D3DBLEND_ONE;
    D3DPlane::DrawOverlays();
    EXPECT_TRUE(colour_near(pixel(1, 0), 0xFFFF8080));
}

TEST_F(Plane, ASecondSetOfCoordinatesFeedsTheSecondStage)
{
    D3DPlane plane;
    EXPECT_EQ(plane.ConvertToTwoTexCoords(), E_FAIL);
    plane.CreateTexture(6, 4);
    plane.texture->ColorFill(nullptr, 0xFFFFFFFF);
    ASSERT_EQ(plane.ConvertToTwoTexCoords(), S_OK);
    device().SetTexture(1, make_texture(picture)->texture);
    device().SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
    plane.Render(false);
    EXPECT_EQ(pixel(4, 3), picture.at(4, 3));
}

TEST_F(Plane, OneWithoutVerticesDrawsNothing)
{
    std::shared_ptr<D3DPlane> failed;
    EXPECT_EQ(D3DPlane::CreateFromFile(u"none.png", failed), E_FAIL);
    ASSERT_TRUE(failed);
    failed->flags |= D3DPlane::kTransformDirty;
    EXPECT_EQ(failed->Render(true), S_OK);

    const auto plane = load();
    const auto quad = MakeScreenQuad({0, 0, 4, 4}, {}, 0xFFFFFFFF);
    EXPECT_EQ(plane->CreateVB(D3DPT_TRIANGLESTRIP, 0x142, quad.data(), 4), E_INVALIDARG);
    EXPECT_TRUE(log.contains("D3DPlane::CreateVB: invalid fvf format."));
    plane->Render(true);
    EXPECT_EQ(device().statistics().drawCalls, 0u);
}

TEST_F(Plane, SurfaceModeAndTextureModeReplaceEachOther)
{
    const auto plane = load();
    ASSERT_EQ(plane->LoadSurfaceFile(u"bmp\\a.png"), S_OK);
    EXPECT_EQ(plane->flags, D3DPlane::kSurfaceMode);
    EXPECT_EQ(plane->surface->Read().pixels, picture.pixels);
    EXPECT_FALSE(plane->texture);

    files.add(u"bad.png", "not a picture");
    EXPECT_TRUE(FAILED(plane->LoadSurfaceFile(u"bad.png")));
    EXPECT_EQ(plane->flags, 0u);
}

TEST_F(Plane, UpdateCallbacksMayMakeAndDropPlanes)
{
    std::string order;
    std::vector<std::shared_ptr<D3DPlane>> planes;
    const auto add = [&](char letter, std::function<void()> action) {
        planes.push_back(std::make_shared<D3DPlane>());
        planes.back()->SetName(std::u16string(1, letter));
        planes.back()->updateCallback = [&order, letter, action](D3DPlane&, double step) {
            order += letter;
            action();
            return step == 0.25 && letter != 'c';
        };
    };
    add('a', [&] { planes[1].reset(); });
    add('b', [] {});
    add('c', [&] { planes[2].reset(); });
    add('d', [&] { add('e', [] {}); });

    D3DPlane::UpdateAll(0.25);
    EXPECT_EQ(order, "acd");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("\"c\""));
}

} // namespace
