#include "adv/sprite/sprite_data.h"

#include "sprite_test_files.h"
#include "support/corex/virtual_machine.h"
#include "support/device/sound_rig.h"

#include <cstring>

using namespace sprite_test;
using Words = std::vector<std::uint16_t>;

namespace {

constexpr std::uint16_t L = SpriteOp::kList;
constexpr std::uint16_t E = SpriteOp::kListEnd;
constexpr std::uint16_t T = SpriteOp::kFrameTime;
constexpr std::uint16_t M = SpriteOp::kMove;
constexpr std::uint16_t V = SpriteOp::kEvent;
constexpr std::uint16_t S = SpriteOp::kSound;
constexpr std::uint16_t X = SpriteOp::kEnd;

std::shared_ptr<SpriteData> compile(std::vector<SpriteFile::Animation> animations,
                                    bool is3D = false)
{
    SpriteFile file = small_file(5, is3D);
    file.animations = std::move(animations);
    std::string fault;
    auto data = SpriteData::Compile(file, fault);
    EXPECT_TRUE(data) << fault;
    return data;
}

std::uint16_t word_of(std::int16_t value)
{
    return static_cast<std::uint16_t>(value);
}

TEST(SpriteCompiler, ScriptsBecomeOperations)
{
    const struct {
        const char* script;
        Words operations;
        std::uint32_t frames;
        std::uint32_t ms;
    } cases[] = {
        {"s30p1-3,7m12,-6", {T, 30, L, 1, 2, 3, 7, E, M, 12, word_of(-6), X}, 4, 120},
        {"p3-1", {L, 3, E, X}, 1, 20},
        {"p-4", {L, 1, 2, 3, 4, E, X}, 4, 80},
        {"P2.5 1.5", {L, 2, 1, E, X}, 2, 40},
        {"p1aZb,2", {L, 1, V, 0, V, 25, V, 1, 2, E, X}, 2, 40},
        {"p1 s10p2n", {}, 2, 30}, // "n" is no command: the stream is emptied
        {"s 10", {}, 0, 0},       // the blank ends the number; "1" is no command
        {"p5--2-2", {L, 5, 0, 1, 2, E, X}, 4, 80},
        {"\tp1\r\n,p2", {L, 1, E, L, 2, E, X}, 2, 40},
        {"p70000,1", {L, 1, E, X}, 1, 20}, // numbers past the patterns show nothing
        // A frame time and a 2D move keep the low 16 bits of their number.
        {"s70000p1", {T, 4464, L, 1, E, X}, 1, 4464},
        {"s-5p1", {T, 65531, L, 1, E, X}, 1, 65531},
        {"m70000,-70000", {M, 4464, word_of(-4464), X}, 0, 0},
        {"", {X}, 0, 0},
    };
    for (const auto& c : cases) {
        const auto data = compile({{"A", c.script}});
        Words expected = c.operations.empty() ? Words{X} : c.operations;
        EXPECT_EQ(data->animations[0].operations, expected) << c.script;
        EXPECT_EQ(data->animations[0].frameCount, c.frames) << c.script;
        EXPECT_EQ(data->animations[0].durationMs, c.ms) << c.script;
    }
}

TEST(SpriteCompiler, ARangeShowsOnlyItsPatterns)
{
    const auto data = compile({{"A", "p65000-999999999999999,--999999999999-2"}});
    EXPECT_EQ(data->animations[0].frameCount, 280u + 3u);
    EXPECT_EQ(data->animations[0].operations[280], 65279);
    EXPECT_EQ(data->animations[0].operations[281], 0);

    const auto far = compile({{"A", "p1-2m1," + std::string(40, '9') + ",0"}}, true);
    float axes[3];
    ASSERT_EQ(far->animations[0].operations.size(), 12u);
    std::memcpy(axes, &far->animations[0].operations[5], sizeof(axes));
    EXPECT_EQ(axes[1], std::numeric_limits<float>::max());
}

TEST(SpriteCompiler, AThreeDimensionalMoveHoldsReals)
{
    const auto data = compile({{"A", "p1-2m1.5, -2,,0.25"}}, true);
    const Words& words = data->animations[0].operations;
    ASSERT_EQ(words.size(), 12u);
    EXPECT_EQ(words[4], M);
    float axes[3];
    std::memcpy(axes, &words[5], sizeof(axes));
    EXPECT_EQ(axes[0], 1.5f);
    EXPECT_EQ(axes[1], -2.0f);
    EXPECT_EQ(axes[2], 0.25f);
    EXPECT_EQ(words[11], X);
}

TEST(SpriteCompiler, AnimationsAreFoundByNameInAnyCase)
{
    const auto data = compile({{"Idle", "p1"}, {"idle", "p2"}, {"Run", "p3"}});
    EXPECT_EQ(data->FindAnimation("IDLE"), 0) << "the first of two keeps the name";
    EXPECT_EQ(data->FindAnimation("rUN"), 2);
    EXPECT_EQ(data->FindAnimation("walk"), -1);
    EXPECT_EQ(data->FindAnimation(std::string(256, 'a')), -1);
    EXPECT_EQ(data->animations[1].name, "idle");
}

TEST(SpriteCompiler, FilesThatBreakALimitAreRefused)
{
    SpriteFile file = small_file();
    std::string fault;
    file.animations = {{"A", "p1(se001"}};
    EXPECT_FALSE(SpriteData::Compile(file, fault));
    EXPECT_EQ(fault, "a sound's name has no end");
    file.animations = {{"A", "p(" + std::string(256, 'n') + ")"}};
    EXPECT_FALSE(SpriteData::Compile(file, fault));
    // The block's size, name and end, and the list's two words, make 12 bytes; each pattern 2.
    file.animations = {{"A", "p0-32762"}};
    EXPECT_TRUE(SpriteData::Compile(file, fault)) << fault;
    file.animations = {{"A", "p0-32763"}};
    EXPECT_FALSE(SpriteData::Compile(file, fault));
    EXPECT_EQ(fault, "its animations compile to more than 64 KiB");
}

TEST(SpriteCompiler, SoundsThatExistAreCounted)
{
    support::virtual_machine_t machine;
    support::sound_rig_t sound(machine);
    support::test_files_t files;
    files.add(u"sound\\ding.wav", support::steady_wav(1000, 0.1));
    const auto data = compile({{"A", "p1(ding)2(none)3(DING)"}});
    EXPECT_EQ(data->animations[0].operations, (Words{L, 1, S, 0, 2, 3, S, 1, E, X}));
    EXPECT_EQ(data->sounds.size(), 2u);

    std::string many = "p";
    for (int i = 0; i < 70; ++i)
        many += "(ding)";
    EXPECT_EQ(compile({{"A", many}})->sounds.size(), 64u);
}

} // namespace
