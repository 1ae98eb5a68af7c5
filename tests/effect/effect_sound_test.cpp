#include "effect/effect_sound.h"

#include "corex/app_settings.h"
#include "device/sound/direct_sound.h"
#include "device/sound/ds_sound.h"
#include "effect/effect_system.h"
#include "support/corex/game_files.h"
#include "support/corex/virtual_machine.h"
#include "support/device/sound_rig.h"
#include "support/effect/effect_fixture.h"

#include <gmock/gmock.h>

namespace {

constexpr double tick = 1.0 / 60;

class EffectSound : public testing::Test {
protected:
    EffectSound()
    {
        AppSettings = {};
        AppSettings.sound_level = 10000;
        for (const char16_t* name : {u"sound\\se001.wav", u"sound\\se002.wav"})
            files.add(name, support::steady_wav(1000, 1.0));
    }
    ~EffectSound() override { AppSettings = {}; }

    static std::vector<int> volumes()
    {
        std::vector<int> heard;
        for (const DSSoundPtr& sound : DirectSound::sounds())
            heard.push_back(sound->volume());
        return heard;
    }

    support::virtual_machine_t machine;
    support::test_files_t files;
    support::sound_rig_t rig{machine};
    support::effects_cleared_t cleared;
};

TEST_F(EffectSound, ACueIsHeardOnceInATwentiethOfASecond)
{
    EXPECT_TRUE(PlayEffectSound(u"se001"));
    EXPECT_TRUE(PlayEffectSound(u"se001"));
    EXPECT_TRUE(PlayEffectSound(u"se002", 50));
    EXPECT_THAT(volumes(), testing::ElementsAre(0, -5000));
    for (int i = 0; i < 6; ++i)
        EffectUpdateAll(tick);
    EXPECT_TRUE(PlayEffectSound(u"se001"));
    EXPECT_EQ(volumes().size(), 3u);
}

TEST_F(EffectSound, ADelayedCueWaitsInTheTableAndPlaysAtTheVolumeOfItsTime)
{
    EffectSystem.currentVolume = 50;
    EXPECT_TRUE(PlayEffectSound(u"se001", 100, 0.3));
    EffectSystem.currentVolume = 100;
    EXPECT_EQ(live_effect_count(), 1);
    for (int i = 0; i < 17 && volumes().empty(); ++i)
        EffectUpdateAll(tick);
    EXPECT_TRUE(volumes().empty());
    for (int i = 0; i < 3 && volumes().empty(); ++i)
        EffectUpdateAll(tick);
    EXPECT_THAT(volumes(), testing::ElementsAre(-5000));
    EXPECT_EQ(live_effect_count(), 0);
}

TEST_F(EffectSound, ASilentCueNeitherPlaysNorClosesTheGate)
{
    EffectSystem.currentVolume = 0;
    EXPECT_TRUE(PlayEffectSound(u"se001"));
    EffectSystem.currentVolume = 100;
    EXPECT_TRUE(volumes().empty());
    EXPECT_TRUE(PlayEffectSound(u"se001")); // the silent one did not swallow it
    EXPECT_EQ(volumes().size(), 1u);

    AppSettings.sound_level = 0;
    EXPECT_TRUE(PlayEffectSound(u"se002"));
    EXPECT_EQ(volumes().size(), 1u);
    EXPECT_TRUE(sound_recently_played(u"se002"));
    EXPECT_FALSE(sound_recently_played(u"se002"));
}

TEST_F(EffectSound, AMissingCueIsReported)
{
    EXPECT_FALSE(PlayEffectSound(u"nothing"));
}

} // namespace

namespace {

TEST_F(EffectSound, ACueIsDecodedOnceUntilTheEffectsAreClearedAndThenHeardAsItsFileIsNow)
{
    const auto longest = [] {
        double seconds = 0;
        for (const DSSoundPtr& sound : DirectSound::sounds())
            seconds = std::max(seconds, sound->GetDuration());
        return seconds;
    };
    EXPECT_TRUE(PlayEffectSound(u"se001"));
    files.add(u"sound\\se001.wav", support::steady_wav(1000, 2.0));
    for (int i = 0; i < 6; ++i)
        EffectUpdateAll(tick);
    EXPECT_TRUE(PlayEffectSound(u"se001"));
    EXPECT_DOUBLE_EQ(longest(), 1.0);

    EffectClearAll();
    EXPECT_TRUE(PlayEffectSound(u"se001"));
    EXPECT_DOUBLE_EQ(longest(), 2.0);
}

} // namespace
