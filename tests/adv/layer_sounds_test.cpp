// The sounds that story scripts play: at once, named, and as a layer's effect.

#include "adv/adv_sound.h"
#include "adv/commands.h"
#include "adv/engine.h"
#include "adv/layers.h"
#include "corex/app_settings.h"
#include "device/sound/music.h"
#include "script/variables.h"
#include "support/adv/story_sounds.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class LayerSounds : public testing::Test {
protected:
    int heard() { return story.heard(); }

    support::story_sounds_t story{u"sound\\ding.wav", 0.5};
    support::sound_rig_t& sound = story.sound;
};

TEST_F(LayerSounds, ALayersSoundIsAsLoudAsTheSameSoundPlayedAtOnce)
{
    AppSettings.sound_level = 8000;
    for (const int percent : {100, 50}) {
        AdvCmd_playsound(u"ding", u"", percent, 0);
        const int direct = heard();
        sound.listen(0.6);
        ASSERT_GT(direct, 0) << percent;

        AdvCmd_effect(15, percent, 0, 0, 0, 0, 0, u"ding", 0, 1000);
        AdvanceLayers(0.01);
        EXPECT_EQ(heard(), direct) << percent << "%: the player's sound level counts once";
        sound.listen(0.6);
    }
}

TEST_F(LayerSounds, ANamedSoundPlayedOnceStopsByItsName)
{
    AppSettings.sound_level = 10000;
    AdvCmd_playsound(u"ding", u"bell", 100, 0);
    ASSERT_GT(heard(), 0);
    AdvCmd_stopsound(u"other");
    EXPECT_GT(heard(), 0) << "another name stops nothing";
    AdvCmd_stopsound(u"bell");
    EXPECT_EQ(heard(), 0);
}

TEST_F(LayerSounds, ASecondSoundOfOneNameStopsTheFirst)
{
    AppSettings.sound_level = 10000;
    AdvCmd_playsound(u"ding", u"", 50, 0);
    const int alone = heard();
    sound.listen(0.6);
    ASSERT_GT(alone, 0);

    AdvCmd_playsound(u"ding", u"bell", 100, 0);
    AdvCmd_playsound(u"ding", u"bell", 50, 0);
    EXPECT_EQ(heard(), alone) << "only the second is heard";
}

TEST_F(LayerSounds, StoppingTheMusicEndsItsFadeAtTheLevelItWasGoingTo)
{
    story.files.add(u"music\\bgm03a.wav", support::steady_wav(10000, 0.5));
    PlayMusicNo(3, 1, 100);
    const int full = GetMusicLevel();
    AdvCmd_volume(20, 2.0);
    story.rig.machine.advance(0.5);
    ASSERT_GT(GetMusicLevel(), full / 5) << "the fade is under way";
    StopMusicNo();
    EXPECT_EQ(GetMusicLevel(), full / 5);
    EXPECT_EQ(GetScriptVar("MusicNo"), 0);
    story.rig.machine.advance(2.0);
    EXPECT_EQ(GetMusicLevel(), full / 5) << "no fade goes on without the music";
}

} // namespace
