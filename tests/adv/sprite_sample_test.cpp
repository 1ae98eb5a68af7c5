#include "adv/sprite/scenario_sprite.h"

#include "device/graphics/state_guards.h"
#include "support/corex/game_files.h"
#include "support/corex/log_capture.h"
#include "support/device/graphics_fixture.h"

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

} // namespace
