#include "adv/sprite/scenario_sprite.h"

#include "device/graphics/application.h"
#include "device/graphics/screen_quad.h"
#include "device/graphics/state_guards.h"
#include "platform/math/projection.h"
#include "sprite_test_files.h"

#include <climits>

using namespace sprite_test;

namespace {

constexpr D3DCOLOR kBlack = 0xFF000000;
constexpr RECT kNothing{INT_MAX, INT_MAX, -INT_MAX, -INT_MAX};

SpriteCell cell(std::uint16_t pattern, RECT source, POINT offset, std::uint32_t texture = 0)
{
    SpriteCell made;
    made.pattern = pattern;
    made.texture = texture;
    made.source = source;
    made.offset = offset;
    return made;
}

class SpriteDrawing : public SpriteFilesTest {
protected:
    SpriteDrawing()
    {
        add_picture(u"pic.png", picture);
        add_picture(u"grey.png", platform::Image(4, 4, 0xFF404040));
        SpriteFile file;
        file.textures = {{"pic.png", SpriteBlend::kMain}, {"grey.png", SpriteBlend::kMain}};
        file.cells = {cell(1, {0, 0, 4, 4}, {-2, -4}),  cell(2, {2, 0, 12, 4}, {4, 0}),
                      cell(3, {0, 0, 4, 4}, {0, 0}, 1), cell(4, {0, 0, 4, 4}, {0, 0}),
                      cell(4, {0, 0, 4, 4}, {0, 0}, 1), cell(5, {0, 0, 4, 4}, {0, 0})};
        file.cells.push_back(cell(6, {0, 0, 4, 4}, {-2, -4}));
        file.cells.back().rotation = {0, 0, D3DX_PI}; // a turn of its own
        file.pointLists = {{{-5, -5}, {5, 5}}, {{20, 0}}, {{0, 10}, {10, 10}, {0, 20}}};
        files.add(u"sprite\\cells.spr", WriteSpriteFile(file));
        sprite = CSprite::Create(u"cells");
        EXPECT_TRUE(sprite) << log.text();
    }

    /// The picture that `pattern` 1 shows at (10, 20), drawn on the screen.
    void draw_screen(std::int32_t pattern)
    {
        const pellmar::graphic::state_guard_t states;
        sprite->pattern = pattern;
        sprite->DrawScreen(true);
    }

    /// A camera 10 units before the origin, which sees 64 pixels at 10 units as 20 units.
    void look_at_origin()
    {
        device().SetTransform(D3DTS_VIEW, D3DXMatrixLookAtLH({0, 0, -10}, {0, 0, 0}, {0, 1, 0}));
        device().SetTransform(D3DTS_PROJECTION, D3DXMatrixPerspectiveFovLH(D3DX_PI / 2, 1, 1, 100));
        device().SetRenderState(D3DRS_LIGHTING, false);
        device().SetRenderState(D3DRS_ZENABLE, false);
        sprite->unitSize = 1;
    }

    const platform::Image picture = test_pattern(16, 8);
    std::unique_ptr<CSprite> sprite;
};

TEST_F(SpriteDrawing, ScreenCellsArePlacedScaledAndMirrored)
{
    const struct {
        D3DXVECTOR3 position;
        D3DXVECTOR2 scale;
        std::uint32_t flags;
        std::int32_t pattern;
        RECT expected;
        POINT source; ///< The texel that the rectangle's top left pixel shows.
    } cases[] = {
        {{10, 20, 0}, {1, 1}, 0, 1, {8, 16, 12, 20}, {0, 0}},
        {{10.7f, 20.2f, 0}, {1, 1}, 0, 1, {8, 16, 12, 20}, {0, 0}},
        {{10, 20, 0}, {2, 2}, 0, 1, {6, 12, 14, 20}, {0, 0}},
        {{10, 20, 0}, {1, 1}, SpriteFlags::kMirrorY, 1, {8, 20, 12, 24}, {0, 3}},
        {{30, 5, 0}, {1, 1}, 0, 2, {34, 5, 44, 9}, {2, 0}},
        {{30, 5, 0}, {1, 1}, SpriteFlags::kMirrorX, 2, {16, 5, 26, 9}, {11, 0}},
    };
    for (const auto& c : cases) {
        clear();
        sprite->position = c.position;
        sprite->scale = {c.scale.x, c.scale.y, 1};
        sprite->flags = c.flags;
        draw_screen(c.pattern);
        EXPECT_EQ(sprite->GetRect(), c.expected) << &c - cases;
        EXPECT_TRUE(sprite->drawn);
        const RECT& r = c.expected;
        EXPECT_EQ(pixel(r.left, r.top), picture.at(c.source.x, c.source.y)) << &c - cases;
        EXPECT_EQ(count_pixels(frame(), kBlack), 64 * 64 - r.width() * r.height()) << &c - cases;
    }
}

TEST_F(SpriteDrawing, APatternWithoutCellsDrawsNothing)
{
    draw_screen(9);
    EXPECT_EQ(sprite->GetRect(), kNothing);
    EXPECT_EQ(count_pixels(frame(), kBlack), 64 * 64);
    ISprite empty;
    EXPECT_EQ(empty.GetRect(), (RECT{0, 0, -1, -1}));
}

TEST_F(SpriteDrawing, ARotatedSpriteTurnsAboutItsPivot)
{
    sprite->position = {10, 20, 0};
    sprite->rotation = D3DX_PI;
    draw_screen(1);
    // Half a turn about the middle of the cell puts the picture upside down in its own place.
    EXPECT_EQ(pixel(8, 16), picture.at(3, 3));
    EXPECT_EQ(pixel(11, 19), picture.at(0, 0));

    clear();
    sprite->rotation = 0;
    draw_screen(6);
    EXPECT_EQ(pixel(8, 16), picture.at(3, 3)) << "a cell turned by itself";
    EXPECT_EQ(sprite->GetRect(), (RECT{8, 16, 12, 20}));

    clear();
    sprite->rotation = D3DX_PI;
    sprite->pivotHeight = 0;
    draw_screen(1);
    EXPECT_EQ(pixel(11, 23), picture.at(0, 0)) << "turned about the origin itself";
    EXPECT_TRUE(sprite->NeedsFiltering());
}

TEST_F(SpriteDrawing, CellsBlendAsTheirKindSays)
{
    const struct {
        int spriteKind;
        int textureKind;
        int expected; ///< Of red, with 0x40 over 0xC0.
    } cases[] = {
        {SpriteBlend::kAny, SpriteBlend::kMain, 0x40},
        {SpriteBlend::kAdd, SpriteBlend::kMain, 0xFF},
        {SpriteBlend::kMain, SpriteBlend::kDarken, 0x90},
        {SpriteBlend::kAny, SpriteBlend::kInvert, 0x2F},
        {SpriteBlend::kInvert, SpriteBlend::kMain, 0x2F},
        {SpriteBlend::kOverlay, SpriteBlend::kAdd, 0xFF},
    };
    const std::shared_ptr<const SpriteData> data = sprite->data;
    for (const auto& c : cases) {
        clear(0xFFC0C0C0);
        const_cast<SpriteData&>(*data).textures[1].blendKind = c.textureKind;
        sprite->blendKind = c.spriteKind;
        sprite->position = {0, 0, 0};
        draw_screen(3);
        EXPECT_NEAR(red_of(pixel(1, 1)), c.expected, 2) << &c - cases;
    }
}

TEST_F(SpriteDrawing, InTheWorldItIsAsLargeAsThePerspectiveMakesIt)
{
    look_at_origin();
    std::vector<RECTF> rects;
    const float depth = sprite->GetScreenRects(SpriteBlend::kAny, rects);
    EXPECT_EQ(rects.size(), 0u) << "pattern -1 has no cells";
    sprite->pattern = 1;
    sprite->scale = {2, 1, 1};
    EXPECT_GT(sprite->GetScreenRects(SpriteBlend::kAny, rects), depth);
    ASSERT_EQ(rects.size(), 1u);
    // 3.2 pixels to a texel, twice across: 4 texels from 2 to the left of the middle.
    EXPECT_NEAR(rects[0].left, 32 - 12.8f, 1e-3);
    EXPECT_NEAR(rects[0].right, 32 + 12.8f, 1e-3);
    EXPECT_NEAR(rects[0].top, 32 - 12.8f, 1e-3);
    EXPECT_NEAR(rects[0].bottom, 32, 1e-3);

    sprite->Draw(SpriteBlend::kAny);
    EXPECT_TRUE(sprite->drawn);
    EXPECT_EQ(pixel(20, 20), picture.at(0, 0));
    EXPECT_EQ(pixel(43, 30), picture.at(3, 3));
    EXPECT_EQ(pixel(32, 34), kBlack);
    EXPECT_EQ(pixel(17, 25), kBlack);
    EXPECT_EQ(device().GetRenderState(D3DRS_CULLMODE), D3DCULL_CCW) << "the cull mode is put back";
}

TEST_F(SpriteDrawing, InAMirrorsUpsideDownViewItHangsFromItsFoot)
{
    look_at_origin();
    sprite->pattern = 1;
    sprite->scale = {2, 1, 1};
    const D3DXMATRIX upside_down = D3DXMatrixScaling(1, -1, 1);
    device().SetTransform(D3DTS_PROJECTION,
                          D3DXMatrixPerspectiveFovLH(D3DX_PI / 2, 1, 1, 100) * upside_down);
    sprite->Draw(SpriteBlend::kAny);
    // The picture of the test above, turned over about the foot's row.
    EXPECT_EQ(pixel(20, 43), picture.at(0, 0));
    EXPECT_EQ(pixel(43, 34), picture.at(3, 3));
    EXPECT_EQ(pixel(20, 20), kBlack);

    // A mirror's square texture holds a view twice as wide: the picture is as narrow there as
    // the world it stands in.
    clear();
    device().SetTransform(D3DTS_PROJECTION,
                          D3DXMatrixPerspectiveFovLH(D3DX_PI / 2, 2, 1, 100) * upside_down);
    sprite->Draw(SpriteBlend::kAny);
    EXPECT_EQ(pixel(26, 43), picture.at(0, 0));
    EXPECT_EQ(pixel(22, 43), kBlack);
}

TEST_F(SpriteDrawing, InTheWorldAPassDrawsOneKindOfCell)
{
    look_at_origin();
    const_cast<SpriteData&>(*sprite->data).textures[1].blendKind = SpriteBlend::kAdd;
    sprite->pattern = 4;
    const struct {
        int pass;
        std::size_t cells;
    } cases[] = {{SpriteBlend::kMain, 1},
                 {SpriteBlend::kAdd, 1},
                 {SpriteBlend::kAny, 2},
                 {SpriteBlend::kDarken, 0}};
    for (const auto& c : cases) {
        std::vector<RECTF> rects;
        sprite->GetScreenRects(c.pass, rects);
        EXPECT_EQ(rects.size(), c.cells) << c.pass;
        clear();
        sprite->Draw(c.pass);
        const D3DCOLOR shown = pixel(34, 34);
        EXPECT_EQ(shown, c.cells == 0                   ? kBlack
                         : c.pass == SpriteBlend::kMain ? picture.at(0, 0)
                                                        : 0xFF404040)
            << c.pass;
    }
}

TEST_F(SpriteDrawing, InTheWorldLaterCellsLieNearerTheCamera)
{
    look_at_origin();
    device().SetRenderState(D3DRS_ZENABLE, true);
    device().SetRenderState(D3DRS_ZWRITEENABLE, true);
    device().SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    const std::unique_ptr<CSprite> second = CSprite::Create(u"cells");
    second->unitSize = 1;
    second->pattern = 5; // "pic", as a first cell
    sprite->pattern = 4; // "pic", then "grey"
    for (const float spacing : {1.0f, 0.0f}) {
        clear();
        sprite->layerSpacing = spacing;
        sprite->Draw(SpriteBlend::kAny);
        EXPECT_EQ(pixel(34, 34), 0xFF404040) << spacing;
        second->Draw(SpriteBlend::kAny);
        EXPECT_EQ(pixel(34, 34), spacing == 0 ? picture.at(0, 0) : 0xFF404040) << spacing;
    }
}

TEST_F(SpriteDrawing, AGroundedSpriteDoesNotSinkIntoTheGround)
{
    // Looking down at the ground from above and before it; the cell hangs below the origin.
    device().SetTransform(D3DTS_VIEW, D3DXMatrixLookAtLH({0, 10, -10}, {0, 0, 0}, {0, 1, 0}));
    device().SetTransform(D3DTS_PROJECTION, D3DXMatrixPerspectiveFovLH(D3DX_PI / 2, 1, 1, 100));
    device().SetRenderState(D3DRS_LIGHTING, false);
    device().SetRenderState(D3DRS_ZENABLE, true);
    device().SetRenderState(D3DRS_ZWRITEENABLE, true);
    device().SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    sprite->unitSize = 0.5f;
    sprite->pattern = 3;
    sprite->position = {0, 0.5f, 0};
    const pellmar::graphic::l_vertex_t ground[] = {{{-50, 0, -50}, 0xFF00FF00},
                                                   {{50, 0, -50}, 0xFF00FF00},
                                                   {{-50, 0, 50}, 0xFF00FF00},
                                                   {{50, 0, 50}, 0xFF00FF00}};
    for (const bool grounded : {false, true}) {
        clear();
        D3D_DrawTexturedUP(nullptr, pellmar::graphic::l_vertex_t::fvf, ground, sizeof(ground[0]));
        sprite->flags = grounded ? std::uint32_t{SpriteFlags::kExact} : 0;
        sprite->Draw(SpriteBlend::kAny);
        std::vector<RECTF> rects;
        sprite->GetScreenRects(SpriteBlend::kAny, rects);
        const int x = static_cast<int>(rects.at(0).left + 2);
        const int y = static_cast<int>(rects.at(0).bottom - 2);
        EXPECT_EQ(pixel(x, y), grounded ? 0xFF404040 : 0xFF00FF00) << grounded;
    }
}

TEST_F(SpriteDrawing, BehindTheNearLimitItIsDrawnOnlyWhenAskedTo)
{
    look_at_origin();
    sprite->pattern = 1;
    sprite->position = {0, 0, -9.5f};
    std::vector<RECTF> rects;
    EXPECT_EQ(sprite->GetScreenRects(SpriteBlend::kAny, rects), 0);
    EXPECT_TRUE(rects.empty());
    sprite->Draw(SpriteBlend::kAny);
    EXPECT_EQ(count_pixels(frame(), kBlack), 64 * 64);

    sprite->flags |= SpriteFlags::kNoCulling;
    sprite->Draw(SpriteBlend::kAny);
    EXPECT_NE(pixel(30, 10), kBlack);
}

TEST_F(SpriteDrawing, ALitSpriteTakesTheLightOfTheScene)
{
    look_at_origin();
    device().SetRenderState(D3DRS_LIGHTING, true);
    device().SetRenderState(D3DRS_AMBIENT, 0);
    D3DLIGHT9 light;
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 1, 1, 1};
    light.Direction = {0, 0, 1};
    device().SetLight(0, light);
    device().LightEnable(0, true);
    const D3DMATERIAL9 before = device().GetMaterial();

    sprite->pattern = 3;
    sprite->flags = SpriteFlags::kLit;
    sprite->brightness = 0.5f;
    sprite->Draw(SpriteBlend::kAny);
    EXPECT_TRUE(colour_near(pixel(34, 34), 0xFF202020, 2)) << std::hex << pixel(34, 34);
    EXPECT_EQ(device().GetMaterial(), before);

    clear();
    device().LightEnable(0, false);
    sprite->Draw(SpriteBlend::kAny);
    EXPECT_EQ(pixel(34, 34), kBlack) << "no light, no ambient";
}

TEST_F(SpriteDrawing, LinkPointsFollowTheSpriteAndTakeTheClicks)
{
    sprite->position = {100, 50, 0};
    const std::vector<CSprite::LinkPoint> links = sprite->LinkPoints();
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].kind, CSprite::LinkPoint::kRectangle);
    EXPECT_EQ(links[1].kind, CSprite::LinkPoint::kMark);
    EXPECT_EQ(links[2].kind, CSprite::LinkPoint::kPolygon);
    EXPECT_EQ(links[1].Centre(), (D3DXVECTOR2{120, 50}));
    EXPECT_TRUE(sprite->HitTest({97, 53}));
    EXPECT_TRUE(sprite->HitTest({101, 61}));
    EXPECT_FALSE(sprite->HitTest({108, 68}));
    EXPECT_FALSE(sprite->HitTest({120, 50}));
    sprite->flags = SpriteFlags::kMirrorX;
    EXPECT_TRUE(sprite->HitTest({99, 61}));
    EXPECT_FALSE(sprite->HitTest({101, 61}));
}

TEST_F(SpriteDrawing, PendingSpritesAreDrawnOverTheFrame)
{
    const std::unique_ptr<CSprite> other = CSprite::Create(u"cells");
    ISprite plain;
    sprite->CloneInto(plain);
    for (ISprite* shown : std::initializer_list<ISprite*>{sprite.get(), other.get(), &plain}) {
        shown->flags = SpriteFlags::kShown;
        shown->pattern = 3;
    }
    sprite->position = {0, 0, 0};
    other->position = {10, 0, 0};
    plain.position = {20, 0, 0};
    other->drawn = true;
    CSprite::DrawPending();
    EXPECT_EQ(pixel(1, 1), 0xFF404040);
    EXPECT_EQ(pixel(11, 1), kBlack) << "drawn by its owner already";
    EXPECT_EQ(pixel(21, 1), kBlack) << "no scenario sprite";
}

} // namespace
