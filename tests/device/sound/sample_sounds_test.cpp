#include "corex/files/file_names.h"
#include "device/sound/music.h"
#include "device/sound/volume_samples.h"
#include "support/corex/game_files.h"
#include "support/corex/virtual_machine.h"
#include "support/device/sound_rig.h"

#include <gtest/gtest.h>

namespace {

using namespace pellmar::sound;

class SampleSoundsTest : public testing::Test {
protected:
    support::virtual_machine_t machine;
    support::sample_files_t files;
    support::sound_rig_t rig{machine};
};

TEST_F(SampleSoundsTest, EveryCueOfTheInterfaceIsHeard)
{
    for (const auto name :
         {cue::decide, cue::cancel, cue::refuse, cue::adjust, cue::trade, effect_sample.cue}) {
        InterfaceSoundCue(name);
        EXPECT_GT(std::ranges::max(rig.listen(0.6)), 3000) << testing::PrintToString(name);
    }
    EXPECT_TRUE(get_buffer(kind_t::voice, voice_sample.cue));
}

TEST_F(SampleSoundsTest, EveryPieceOfMusicIsHeard)
{
    for (int number = 1; number <= 4; ++number) {
        PlayMusic(CreateFileName(file_row::music, number), MusicMode::intro_and_loop);
        EXPECT_GT(std::ranges::max(rig.listen(1.0)), 3000) << number;
    }
}

} // namespace
