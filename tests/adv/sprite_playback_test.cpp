#include "adv/sprite/sprite.h"

#include "device/sound/ds_sound.h"
#include "sprite_test_files.h"
#include "support/corex/virtual_machine.h"
#include "support/device/sound_rig.h"

#include <algorithm>

using namespace sprite_test;

namespace {

constexpr std::uint32_t kPlay = SpriteFlags::kPlaying;
constexpr std::uint32_t kLoop = SpriteFlags::kPlaying | SpriteFlags::kLoop;

/// A sprite whose data is compiled from scripts, without files.
std::unique_ptr<ISprite> sprite_of(std::vector<SpriteFile::Animation> animations, bool is3D = false)
{
    SpriteFile file = small_file(5, is3D);
    file.animations = std::move(animations);
    std::string fault;
    auto sprite = std::make_unique<ISprite>();
    sprite->data = SpriteData::Compile(file, fault);
    EXPECT_TRUE(sprite->data) << fault;
    return sprite;
}

bool is_live(const ISprite* sprite)
{
    return std::ranges::find(ISpriteList(), sprite) != ISpriteList().end();
}

TEST(SpritePlayback, FramesFollowTheFrameTime)
{
    const auto sprite = sprite_of({{"A", "s100p1-4,3"}});
    ASSERT_TRUE(sprite->PlayByName("a", kPlay));
    EXPECT_EQ(sprite->pattern, 1) << "the first frame shows at once";
    EXPECT_EQ(sprite->animationName, "A");
    EXPECT_TRUE(sprite->Advance(0.35));
    EXPECT_EQ(sprite->pattern, 4) << "frames at 0.1, 0.2 and 0.3 s";
    EXPECT_TRUE(sprite->Advance(0.06));
    EXPECT_EQ(sprite->pattern, 3);
    EXPECT_TRUE(sprite->flags & SpriteFlags::kPlaying);
    EXPECT_TRUE(sprite->Advance(0.1));
    EXPECT_FALSE(sprite->flags & SpriteFlags::kPlaying);
    EXPECT_EQ(sprite->pattern, 3) << "the last frame stays";

    // Played in the middle, it gets no further than its first list.
    ASSERT_TRUE(sprite->PlayByName("A", kPlay, 0.25));
    EXPECT_EQ(sprite->pattern, 3);
    ASSERT_TRUE(sprite->PlayByName("A", kPlay, 9.0));
    EXPECT_EQ(sprite->pattern, 3);
    EXPECT_TRUE(sprite->flags & SpriteFlags::kPlaying);
}

TEST(SpritePlayback, MovesAreSpreadOverTheFrames)
{
    const struct {
        const char* script;
        std::uint32_t mirror;
        float x;
    } cases[] = {
        {"s100p1-4m10,0", 0, 8}, // 2.5 a frame, cut to 2
        {"s100p1-4m10,0", SpriteFlags::kMirrorX, -8},
        {"s100p1-2m10,0p3-4", 0, 20},     // the step stays in force
        {"s100p1-2m10,0m0,0p3-4", 0, 10}, // a move after no list is none, and ends it
        {"s100m10,0p1-4", 0, 0},
    };
    for (const auto& c : cases) {
        const auto sprite = sprite_of({{"A", c.script}});
        sprite->PlayByName("A", kPlay | c.mirror);
        for (int frame = 0; frame < 6; ++frame)
            sprite->Advance(0.15);
        EXPECT_EQ(sprite->position.x, c.x) << c.script;
        EXPECT_EQ(sprite->position.y, 0) << c.script;
    }

    const auto flying = sprite_of({{"A", "s100p1-4m4,1,-2"}}, true);
    flying->PlayByName("A", kPlay);
    EXPECT_EQ(flying->moveOffset, (D3DXVECTOR3{1, 0.25f, -0.5f}));
    flying->Advance(1);
    EXPECT_EQ(flying->moveOffset, (D3DXVECTOR3{4, 1, -2}));
    EXPECT_EQ(flying->position, (D3DXVECTOR3{}));
}

TEST(SpritePlayback, EndsAreToldOnceAndLoopsComeRound)
{
    const auto sprite = sprite_of({{"A", "s100p1-2"}});
    int ends = 0;
    double overshoot = 0;
    sprite->onEnd = [&](ISprite&, double time) {
        ++ends;
        overshoot = time;
        return true;
    };
    sprite->PlayByName("A", kPlay);
    sprite->Advance(0.5);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(overshoot, 0.3, 1e-9);
    EXPECT_NEAR(sprite->totalTime, 0.3, 1e-9);
    EXPECT_EQ(sprite->pattern, 2);
    sprite->Advance(0.5);
    EXPECT_EQ(ends, 1);

    sprite->PlayByName("A", kLoop);
    sprite->Advance(0.25);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(sprite->pattern, 1);
    sprite->Advance(0.1);
    EXPECT_EQ(sprite->pattern, 2);
}

TEST(SpritePlayback, ALoopThatTakesNoTimeEndsTheAdvance)
{
    for (const char* script : {"", "s0", "s0p1-2", "s0p1m0,0", "s5 0"}) {
        const auto sprite = sprite_of({{"A", script}});
        int ends = 0;
        sprite->onEnd = [&](ISprite&, double) { return ++ends > 0; };
        sprite->PlayByName("A", kLoop);
        EXPECT_TRUE(sprite->Advance(0.1)) << script;
        EXPECT_TRUE(sprite->Advance(0.1)) << script;
        EXPECT_LE(ends, 3) << script;
        EXPECT_TRUE(sprite->flags & SpriteFlags::kPlaying) << script;
    }
}

TEST(SpritePlayback, AStepPastAListTellsItsEventsButPlaysNoSound)
{
    support::virtual_machine_t machine;
    support::sound_rig_t rig(machine);
    support::test_files_t files;
    files.add(u"sound\\ding.wav", support::steady_wav(1000, 0.5));
    std::string letters;
    const auto run = [&](std::vector<double> steps) {
        const auto sprite = sprite_of({{"A", "s100p1a(ding)2b3,c"}});
        sprite->onEvent = [&](ISprite&, char letter) {
            letters += static_cast<char>('a' + letter);
            return true;
        };
        sprite->PlayByName("A", kPlay);
        for (const double step : steps)
            sprite->Advance(step);
        return sprite->data->sounds.at(0)->isPlaying();
    };
    EXPECT_FALSE(run({1.0}));
    EXPECT_EQ(letters, "abc");
    letters.clear();
    EXPECT_TRUE(run({0.15}));
    EXPECT_EQ(letters, "a");
}

TEST(SpritePlayback, AnEventThatSaysNoDeletesTheSprite)
{
    auto* sprite = sprite_of({{"A", "s10p1-3a4"}}).release();
    bool told = false;
    sprite->onEvent = [&](ISprite&, char) { return told = true, false; };
    sprite->PlayByName("A", kPlay);
    EXPECT_FALSE(told);
    EXPECT_FALSE(sprite->Advance(0.1));
    EXPECT_TRUE(told);
    EXPECT_FALSE(is_live(sprite));
}

TEST(SpritePlayback, CallbacksMayStopPlayOrEndTheAdvance)
{
    const auto sprite = sprite_of({{"A", "s100p1-2"}, {"B", "s100p4"}});
    sprite->onEnd = [](ISprite& self, double) { return self.PlayByName("B", kPlay); };
    sprite->PlayByName("A", kPlay);
    EXPECT_TRUE(sprite->Advance(0.3));
    EXPECT_EQ(sprite->animationName, "B");
    EXPECT_EQ(sprite->pattern, 4);

    sprite->onEnd = nullptr;
    int advances = 0;
    sprite->onAdvance = [&](ISprite&, double) { return ++advances < 2; };
    sprite->PlayByName("A", kPlay);
    EXPECT_TRUE(sprite->Advance(0.15));
    EXPECT_EQ(sprite->pattern, 2);
    EXPECT_FALSE(sprite->Advance(0.01));
    EXPECT_EQ(advances, 2);
}

TEST(SpritePlayback, UpdateAllWalksTheSpritesAliveWhenItBegan)
{
    const auto first = sprite_of({{"A", "s10p1a2"}});
    auto* doomed = sprite_of({{"A", "s10p1-2"}}).release();
    const auto manual = sprite_of({{"A", "s10p1-2"}});
    std::unique_ptr<ISprite> born;
    first->onEvent = [&](ISprite&, char) {
        delete doomed;
        born = sprite_of({{"A", "s10p1-2"}});
        born->PlayByName("A", kPlay);
        return true;
    };
    for (ISprite* sprite : {first.get(), doomed, manual.get()})
        sprite->PlayByName("A", kPlay);
    manual->manualUpdate = true;
    manual->drawn = first->drawn = true;

    ISprite::UpdateAll(0.05);
    EXPECT_EQ(first->pattern, 2);
    EXPECT_EQ(manual->pattern, 1);
    EXPECT_TRUE(manual->drawn);
    EXPECT_FALSE(first->drawn);
    ASSERT_TRUE(born);
    EXPECT_EQ(born->pattern, 1) << "a sprite made during the walk waits for the next";

    manual->drawn = true;
    ISprite::UpdateAll(0);
    EXPECT_FALSE(manual->drawn);
}

TEST(SpritePlayback, PlayNeedsDataAndOneOfItsOwnRecords)
{
    const auto sprite = sprite_of({{"A", "p1"}});
    const auto other = sprite_of({{"A", "p1"}});
    EXPECT_FALSE(sprite->Play(nullptr, 0, kPlay));
    EXPECT_FALSE(sprite->Play(other->FindAnimationRecord("A"), 0, kPlay));
    EXPECT_FALSE(sprite->PlayByName("B", kPlay));
    EXPECT_EQ(sprite->pattern, -1);
    ISprite empty;
    EXPECT_FALSE(empty.PlayByName("A", kPlay));
    EXPECT_FALSE(empty.Advance(0.1));
}

TEST(SpritePlayback, ACopyPlaysOnFromWhereTheOriginalWas)
{
    const auto sprite = sprite_of({{"A", "s100p1-4"}});
    sprite->PlayByName("A", kPlay);
    sprite->Advance(0.15);
    ISprite copy;
    sprite->CloneInto(copy);
    EXPECT_EQ(copy.data, sprite->data);
    EXPECT_GT(copy.serial(), sprite->serial());
    copy.Advance(0.1);
    EXPECT_EQ(copy.pattern, 3);
    EXPECT_EQ(sprite->pattern, 2);
    const ISprite constructed(*sprite);
    EXPECT_GT(constructed.serial(), copy.serial());
    EXPECT_EQ(constructed.pattern, 2);
}

} // namespace
