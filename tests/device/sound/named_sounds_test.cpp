#include "corex/app_settings.h"
#include "corex/format.h"
#include "corex/volume_ducking.h"
#include "device/sound/direct_sound.h"
#include "device/sound/voice_volumes.h"
#include "device/sound/voices.h"
#include "support/corex/game_files.h"
#include "support/corex/log_capture.h"
#include "support/corex/virtual_machine.h"
#include "support/device/sound_rig.h"

#include <gmock/gmock.h>

namespace {

using namespace pellmar::sound;
using testing::ElementsAre;
using testing::Pair;

struct cast_t final : voice_volumes_t {
    int percent(std::u16string_view cue, bool remember) override
    {
        if (remember)
            latest = cue;
        return volume;
    }

    int volume = 100;
    std::u16string latest;
};

voiceinf_t row(voice_t voice, std::u16string_view cue, std::u16string_view first = {},
               std::u16string_view second = {})
{
    voiceinf_t row{.number = static_cast<std::uint16_t>(voice.number),
                   .group = static_cast<std::int8_t>(voice.group),
                   .volume = 100};
    std::ranges::copy(cue, row.cue);
    std::ranges::copy(first, row.alternates[0]);
    std::ranges::copy(second, row.alternates[1]);
    return row;
}

voiceinf_t group_head(std::int8_t group, std::int16_t priority)
{
    return {.group = group, .priority = priority};
}

class NamedSoundsTest : public testing::Test {
protected:
    NamedSoundsTest()
    {
        AppSettings.sound_level = 10000;
        AppSettings.voice_level = 10000;
        set_voice_volumes(&cast);
        files.add(u"sound\\x.wav", support::steady_wav(10000, 0.01));
        for (const std::u16string name : {u"x", u"a", u"b", u"c"})
            files.add(u"voice\\" + name + u".wav", support::steady_wav(1000, 0.001));
    }

    ~NamedSoundsTest() override
    {
        set_voice_volumes(nullptr);
        AppSettings.VoicePower = 0;
        AppSettings.update_levels();
    }

    /// The left and right amplitude of what was just started, which then plays out.
    std::pair<int, int> heard()
    {
        const auto samples = rig.listen(0.02);
        return {samples[0], samples[1]};
    }

    support::virtual_machine_t machine;
    support::test_files_t files;
    support::sound_rig_t rig{machine};
    cast_t cast;
};

TEST_F(NamedSoundsTest, LevelVolumeAndPanShapeWhatIsHeard)
{
    const struct {
        int level;
        float volume, pan;
        int left, right;
    } cases[] = {
        {10000, 1.0f, 0.0f, 10000, 10000}, {8000, 1.0f, 0.0f, 1000, 1000},
        {10000, 0.5f, 0.0f, 3166, 3166},   {10000, 1.0f, -0.5f, 10000, 3166},
        {10000, 1.0f, 1.0f, 0, 10000},     {10000, 2.0f, 0.0f, 20000, 20000},
        {10000, 1.5f, 0.0f, 12417, 12417}, // two copies at 0.75
    };
    for (const auto& c : cases) {
        AppSettings.sound_level = c.level;
        EXPECT_TRUE(play_se(u"x", c.volume, c.pan));
        EXPECT_THAT(heard(), Pair(c.left, c.right)) << &c - cases;
    }
}

TEST_F(NamedSoundsTest, NothingPlaysWithoutVolumeNameOrLevel)
{
    EXPECT_FALSE(play_se(u"x", 0.0f) || play_se(u"") || play_se(u"*"));
    const VolumeDucking mute({.sound = true}, 0.0);
    EXPECT_FALSE(play_se(u"x"));
    EXPECT_TRUE(DirectSound::sounds().empty());
}

TEST_F(NamedSoundsTest, AStarPlaysTheVoiceEvenWhenTheEffectOfThatNameCameFirst)
{
    AppSettings.VoicePower = 1;
    EXPECT_EQ(play_se(u"x"), play_se(u"X"));
    EXPECT_EQ(heard().first, 20000);
    play_se(u"*x");
    EXPECT_EQ(heard().first, 2000) << "only voices are boosted";
}

TEST_F(NamedSoundsTest, ACallersListOwnsTheSounds)
{
    playing_list_t playing;
    play_se(u"x", 2.0f, 0.0f, &playing);
    ASSERT_EQ(playing.size(), 2u);
    playing.pop_back();
    EXPECT_EQ(heard().first, 10000);
}

TEST_F(NamedSoundsTest, AFileThatFailedIsQuietlyTriedAgain)
{
    const support::log_capture_t log;
    files.add(u"sound\\late.wav", "junk");
    EXPECT_FALSE(play_se(u"late"));
    EXPECT_TRUE(log.empty());
    files.add(u"sound\\late.wav", support::steady_wav(1, 0.5));
    EXPECT_EQ(play_se(u"late")->duration, 0.5);
}

TEST_F(NamedSoundsTest, TheCacheDropsTheLeastRecentlyUsedOfMoreThan128)
{
    // By the clock: each lookup comes a moment after the one before.
    const auto get = [&](kind_t kind, std::u16string_view name) {
        machine.advance(0.001);
        return get_buffer(kind, name);
    };
    const std::weak_ptr<buffer_t> used_again = get(kind_t::voice, u"a");
    const std::weak_ptr<buffer_t> oldest = get(kind_t::voice, u"b");
    get(kind_t::voice, u"a");
    for (int held = 2; held <= 128; ++held) {
        ASSERT_FALSE(oldest.expired());
        files.add(format_text(u"sound\\n%d.wav", held), support::steady_wav(1, 0.001));
        ASSERT_TRUE(get(kind_t::effect, format_text(u"n%d", held)));
    }
    EXPECT_TRUE(oldest.expired());
    EXPECT_FALSE(used_again.expired());

    // All in one moment, the first by kind and name goes, not the first looked up.
    clear_cache();
    const std::weak_ptr<buffer_t> first_looked_up = get_buffer(kind_t::voice, u"b");
    files.add(u"sound\\n129.wav", support::steady_wav(1, 0.001));
    for (int held = 2; held <= 129; ++held)
        ASSERT_TRUE(get_buffer(kind_t::effect, format_text(u"n%d", held)));
    EXPECT_FALSE(first_looked_up.expired());
}

TEST_F(NamedSoundsTest, ACharactersVolumeCountsAtEachPlay)
{
    cast.volume = 0;
    EXPECT_FALSE(play_se(u"*a"));
    cast.volume = 50;
    EXPECT_TRUE(play_se(u"*a"));
    EXPECT_EQ(heard().first, 317);
}

TEST_F(NamedSoundsTest, AVoiceRowGivesItsCueVolumeAndFlag)
{
    voiceinf_t line = row({10, 0, 1}, u"a");
    line.volume = 50;
    line.flags = voiceinf_t::remember_flag;
    files.add_table(u"btVoice", std::vector{row({10, 0, 2}, u"*x"), line, row({0, 0, 2}, u"a"),
                                            row({10, 0, 3}, u"elevenchars")});

    EXPECT_TRUE(play_voice({10, 0, 1}));
    EXPECT_EQ(heard().first, 317);
    EXPECT_EQ(cast.latest, u"A");
    EXPECT_FALSE(play_voice({10, 1, 1}) || play_voice({0, 0, 2}) || play_voice({10, 0, 3}));

    cast.volume = 0;
    EXPECT_FALSE(play_voice({10, 0, 1}));
    AppSettings.voice_level = 8000;
    EXPECT_TRUE(play_voice({10, 0, 2})) << "a sound effect belongs to no character";
    EXPECT_EQ(heard().first, 1000);
}

TEST_F(NamedSoundsTest, AlternatesHaveTheirOddsAndAMissingOneFallsThrough)
{
    constexpr int plays = 2700;
    const auto count = [](const voiceinf_t& line) {
        std::map<std::u16string, int> counts;
        for (int i = 0; i < plays; ++i) {
            ++counts[play_voiceinf(line)->name];
            DirectSound::sounds().front()->Free();
        }
        return counts;
    };
    const auto about = [](int expected) {
        return testing::AllOf(testing::Gt(expected - 120), testing::Lt(expected + 120));
    };
    EXPECT_THAT(
        count(row({}, u"a", u"b", u"c")),
        ElementsAre(Pair(u"A", about(300)), Pair(u"B", about(600)), Pair(u"C", about(1800))));
    EXPECT_THAT(count(row({}, u"a", u"b")),
                ElementsAre(Pair(u"A", about(1350)), Pair(u"B", about(1350))));
    EXPECT_THAT(count(row({}, u"a", u"b", u"none")),
                ElementsAre(Pair(u"A", about(900)), Pair(u"B", about(1800))));
}

TEST_F(NamedSoundsTest, AListTriesTheLowestPriorityFirstAndShufflesEquals)
{
    const std::vector<voice_t> lines = {{10, 0, 1}, {10, 0, 2}, {20, 0, 2}, {10, 0, 3}, {99, 0, 3}};
    files.add_table(u"btVoice", std::vector{group_head(1, 9), group_head(2, 5), group_head(3, 1),
                                            row(lines[0], u"a"), row(lines[1], u"b"),
                                            row(lines[2], u"c"), row(lines[3], u"none")});
    std::set<int> speakers;
    for (int i = 0; i < 40; ++i) {
        const played_voice_t played = play_voice_list(lines);
        ASSERT_TRUE(played.buffer);
        EXPECT_EQ(played.voice.group, 2);
        speakers.insert(played.voice.number);
    }
    EXPECT_THAT(speakers, ElementsAre(10, 20));
    EXPECT_FALSE(play_voice_list({}).buffer);
    EXPECT_FALSE(play_voice_list(std::span(lines).last(2)).buffer);
}

} // namespace
