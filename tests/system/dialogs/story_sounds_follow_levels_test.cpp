// The story's own sounds and voices follow the sound page's levels while they play.

#include "adv/adv_sound.h"
#include "adv/commands.h"
#include "corex/app_settings.h"
#include "support/adv/story_sounds.h"
#include "system/dialogs/volume_binding.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class StorySoundLevels : public testing::Test {
protected:
    int heard() { return story.heard(); }

    support::story_sounds_t story{u"sound\\rain.wav", 2.0};
};

TEST_F(StorySoundLevels, ALoopingStorySoundFollowsTheSoundEffectLevelAsItIsSet)
{
    AppSettings.sound_level = 10000;
    AdvCmd_playsound(u"rain", u"rain", 100, 1);
    const int full = heard();
    ASSERT_GT(full, 0);

    // The sound page's sound-effect row, its slider moved down.
    AppSettings.sound_level = 5000;
    VolumeSamplePlayer(VolumeSamplePlayer::sound_kind, u"", AppSettings.sound_level, false).apply();
    const int lowered = heard();
    EXPECT_LT(lowered, full) << "the rain that plays takes the new level";
    EXPECT_GT(lowered, 0);

    // A voice row's level leaves the sound effects alone.
    AppSettings.voice_level = 0;
    VolumeSamplePlayer(VolumeSamplePlayer::voice_kind, u"", AppSettings.voice_level, false).apply();
    EXPECT_EQ(heard(), lowered);
}

} // namespace
