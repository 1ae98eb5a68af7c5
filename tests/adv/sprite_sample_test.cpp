#include "adv/sprite/scenario_sprite.h"
#include "adv/sprite/sprite_file.h"
#include "corex/files/data_files.h"
#include "platform/gfx/image.h"

#include "device/graphics/application.h"
#include "device/graphics/blend.h"
#include "device/graphics/state_guards.h"
#include "platform/math/projection.h"
#include "support/corex/game_files.h"
#include "support/corex/log_capture.h"
#include "support/device/graphics_fixture.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr D3DCOLOR kNight = 0xFF26304F;

class SampleSprites : public GraphicsTest {
protected:
    SampleSprites() : GraphicsTest(128, 160) {}

    support::sample_files_t sample;
    support::log_capture_t log;
};

TEST_F(SampleSprites, TheLanternFlickersAndGlows)
{
    const std::unique_ptr<CSprite> lantern = CSprite::Create(u"lantern");
    ASSERT_TRUE(lantern) << log.text();
    ASSERT_TRUE(lantern->PlayByName("flicker", SpriteFlags::kPlaying | SpriteFlags::kLoop));
    std::set<std::int32_t> shown;
    for (int frame = 0; frame < 60; ++frame) {
        ISprite::UpdateAll(1.0 / 60);
        shown.insert(lantern->pattern);
    }
    EXPECT_EQ(shown, (std::set<std::int32_t>{1, 2, 3, 4, 5, 6}));

    clear(kNight);
    lantern->position = {64, 140, 0};
    {
        const pellmar::graphic::state_guard_t states;
        lantern->DrawScreen(true);
    }
    const D3DCOLOR flame = pixel(64, 94);
    EXPECT_GT(red_of(flame), 0xC0) << std::hex << flame;
    const D3DCOLOR glow = pixel(26, 82);
    EXPECT_GT(red_of(glow), red_of(kNight) + 8) << "the glow is added to the night";
    EXPECT_EQ(pixel(2, 2), kNight);
    EXPECT_EQ(pixel(64, 134), 0xFF7A5236) << "the wooden foot";
    EXPECT_TRUE(lantern->HitTest({70, 60}));
    EXPECT_FALSE(lantern->HitTest({100, 60}));
    EXPECT_TRUE(log.empty()) << log.text();
}

TEST_F(SampleSprites, TheGlimmothFluttersRoundTheLantern)
{
    const std::unique_ptr<CSprite> moth = CSprite::Create(u"glimmoth");
    ASSERT_TRUE(moth) << log.text();
    moth->position = {64, 40, 0};
    ASSERT_TRUE(moth->PlayByName("WANDER", SpriteFlags::kPlaying | SpriteFlags::kLoop));
    float highest = moth->position.y;
    float farthest = moth->position.x;
    for (int frame = 0; frame < 67; ++frame) {
        ISprite::UpdateAll(1.0 / 60);
        highest = std::min(highest, moth->position.y);
        farthest = std::max(farthest, moth->position.x);
    }
    EXPECT_EQ(moth->position, (D3DXVECTOR3{64, 40, 0})) << "once round";
    EXPECT_EQ(highest, 40 - 8);
    EXPECT_EQ(farthest, 64 + 32);

    clear(kNight);
    {
        const pellmar::graphic::state_guard_t states;
        moth->DrawScreen(true);
    }
    EXPECT_EQ(moth->GetRect(), (RECT{40, 14, 88, 62}));
    EXPECT_NE(pixel(64, 40), kNight) << "its body";
    EXPECT_TRUE(log.empty()) << log.text();
}

TEST_F(SampleSprites, TheLanternStandsLitInTheWorld)
{
    const std::unique_ptr<ISprite> lantern = CreateSprite(u"lantern", 3);
    ASSERT_TRUE(lantern) << log.text();
    lantern->PlayByName("FLICKER", SpriteFlags::kPlaying);
    lantern->flags |= SpriteFlags::kLit | SpriteFlags::kExact;

    const pellmar::graphic::state_guard_3d_t states;
    device().SetTransform(D3DTS_VIEW, D3DXMatrixLookAtLH({0, 2, -4}, {0, 0.9f, 0}, {0, 1, 0}));
    device().SetTransform(D3DTS_PROJECTION, D3DXMatrixPerspectiveFovLH(0.8f, 0.8f, 0.5f, 50));
    device().SetRenderState(D3DRS_AMBIENT, 0xFF404040);
    D3DLIGHT9 light;
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 0.95f, 0.85f, 1};
    light.Direction = {0.3f, -0.4f, 1};
    device().SetLight(0, light);
    device().LightEnable(0, true);
    clear(kNight);
    // The picture, then its glow added over it, as a scene draws its passes.
    lantern->Draw(SpriteBlend::kMain);
    pellmar::graphic::raw_blend_t::preset(pellmar::graphic::blend_id::add)->apply();
    lantern->Draw(SpriteBlend::kAdd);

    std::vector<RECTF> rects;
    lantern->GetScreenRects(SpriteBlend::kMain, rects);
    ASSERT_EQ(rects.size(), 2u) << "a flame and the body";
    const RECTF& body = rects[1];
    EXPECT_GT(body.bottom - body.top, 40) << "near enough to be large";
    const int middle = static_cast<int>((body.left + body.right) / 2);
    EXPECT_GT(red_of(pixel(middle, static_cast<int>(body.bottom - 3))), red_of(kNight))
        << "the foot stands in the light";
    EXPECT_EQ(pixel(2, 2), kNight);
    EXPECT_TRUE(log.empty()) << log.text();
}

} // namespace

// A pose that leans a figure past its cell cuts it off there in a straight line: every cell of the
// battle's sheets keeps a clear edge round what it shows.
TEST(SampleUnitSheets, EveryPoseKeepsItsFigureInsideItsCell)
{
    support::sample_files_t sample;
    constexpr int first_sheet = 1, last_sheet = 99;
    // Below this a texel is only the soft edge of an outline that the scaling smeared.
    constexpr int clear_alpha = 0x20;
    int sheets = 0;
    for (int chara = first_sheet; chara <= last_sheet; ++chara) {
        char name[32];
        std::snprintf(name, sizeof name, "sprite\\UNIT\\CH%03d.spr", chara);
        const std::u16string path(name, name + std::strlen(name));
        const auto bytes = load_data_file(path);
        if (!bytes)
            continue;
        std::string fault;
        const std::optional<SpriteFile> file = ParseSpriteFile(*bytes, fault);
        ASSERT_TRUE(file && !file->textures.empty()) << name << ": " << fault;
        const std::string& picture = file->textures.front().name;
        const auto picture_bytes =
            load_data_file(u"sprite\\UNIT\\" + std::u16string(picture.begin(), picture.end()));
        ASSERT_TRUE(picture_bytes) << picture;
        const platform::Image image = platform::DecodeImage(*picture_bytes);
        ASSERT_FALSE(image.empty()) << picture;
        ++sheets;
        for (const SpriteCell& cell : file->cells) {
            const RECT& r = cell.source;
            ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= image.width &&
                        r.bottom <= image.height && r.left < r.right && r.top < r.bottom)
                << name << " pattern " << cell.pattern;
            int cut = 0;
            for (int x = r.left; x < r.right; ++x)
                for (const int y : {static_cast<int>(r.top), static_cast<int>(r.bottom) - 1})
                    cut += alpha_of(image.at(x, y)) > clear_alpha;
            for (int y = r.top; y < r.bottom; ++y)
                for (const int x : {static_cast<int>(r.left), static_cast<int>(r.right) - 1})
                    cut += alpha_of(image.at(x, y)) > clear_alpha;
            EXPECT_EQ(cut, 0) << name << " pattern " << cell.pattern << " is cut at its edge";
        }
    }
    EXPECT_GT(sheets, 20) << "the party, the creatures and the floor's things";
}
