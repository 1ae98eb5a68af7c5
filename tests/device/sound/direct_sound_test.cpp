#include "device/sound/direct_sound.h"

#include "device/sound/volume.h"
#include "platform/audio/wav_file.h"
#include "support/corex/game_files.h"
#include "support/corex/log_capture.h"
#include "support/corex/virtual_machine.h"
#include "support/device/encoded_sound.h"
#include "support/device/sound_rig.h"

#include <gmock/gmock.h>

namespace {

constexpr std::u16string_view steady = u"sound\\steady.wav";

class DirectSoundTest : public testing::Test {
protected:
    DirectSoundTest() { files.add(steady, support::steady_wav(10000, 1.5)); }

    static DSSoundPtr create()
    {
        DSSoundPtr sound;
        EXPECT_EQ(DirectSound::CreateWaveBuffer(steady, sound), S_OK);
        return sound;
    }

    int heard() { return rig.listen(0.001).back(); }

    support::virtual_machine_t machine;
    support::test_files_t files;
    support::sound_rig_t rig{machine};
    support::log_capture_t log;
};

TEST(Volume, HalfTheGainIsTenDecibels)
{
    for (const auto& [gain, volume] : {std::pair{0.5, -999},
                                       {0.1, -3320},
                                       {1e-9, -10000},
                                       {0.0, -10000},
                                       {-1.0, -10000},
                                       {7.0, 0}})
        EXPECT_EQ(GainToDSVolume(gain), volume) << gain;
    EXPECT_NEAR(DSVolumeToGain(-1000), 0.5, 0.001);
    EXPECT_EQ(DSVolumeToGain(-10000), 0.0);
    EXPECT_EQ(DSVolumeToGain(300), 1.0);
    for (const auto& [pan, expected] :
         {std::pair{-0.5, -999}, {0.5, 999}, {-3.0, -10000}, {1.0, 10000}, {0.0, 0}})
        EXPECT_EQ(PanToDSPan(pan), expected) << pan;
}

TEST_F(DirectSoundTest, TheLowestOfVolumeLimitAndCeilingIsHeard)
{
    DirectSound::instance()->volumeCeiling = DSBVOLUME_MIN;
    const DSSoundPtr sound = create();
    sound->Play();
    EXPECT_EQ(heard(), 0);

    DirectSound::instance()->volumeCeiling = 0;
    sound->SetVolume(0);
    EXPECT_EQ(heard(), 0) << "the same volume again changes nothing";
    sound->SetVolume(-2000);
    EXPECT_EQ(heard(), 1000);
    sound->volumeLimit = -4000;
    sound->SetVolume(-1);
    EXPECT_EQ(heard(), 100);
}

TEST_F(DirectSoundTest, AFadeTakesItsTimeAtAnyFrameRateAndEndsOnItsTarget)
{
    const DSSoundPtr sound = create();
    sound->Play(DSBPLAY_LOOPING);
    sound->FadeVolume(-4050, 1000);
    const auto first_half = rig.listen(0.505);
    EXPECT_TRUE(std::ranges::is_sorted(first_half, std::greater{}));
    EXPECT_EQ(first_half.front(), 10000);
    EXPECT_NEAR(heard(), 1000, 50); // give or take a step

    machine.advance(0.5); // one slow frame
    EXPECT_EQ(sound->volume(), -4050);
    sound->SetVolume(0);
    machine.advance(1.0);
    EXPECT_EQ(sound->volume(), 0);
}

TEST_F(DirectSoundTest, RemainingTimeDependsOnHowItPlays)
{
    const DSSoundPtr sound = create();
    sound->Play();
    rig.listen(0.5);
    EXPECT_NEAR(sound->GetRemainingTime(), 1.0, 1e-4);
    sound->Stop();
    EXPECT_EQ(sound->GetRemainingTime(), 1.5);
    sound->Play(DSBPLAY_LOOPING);
    EXPECT_TRUE(std::isinf(sound->GetRemainingTime()));
}

TEST_F(DirectSoundTest, OneShotsOutliveTheirCreatorAndGoWhenTheyHaveFinished)
{
    ASSERT_EQ(DirectSound::PlayWaveOnce(steady, -2000), S_OK);
    create()->PlayAndRelease();
    create()->Play(); // nobody holds this one
    EXPECT_EQ(rig.listen(1.2).back(), 11000);
    EXPECT_EQ(DirectSound::sounds().size(), 2u);
    rig.listen(1.0);
    EXPECT_TRUE(DirectSound::sounds().empty());
}

TEST_F(DirectSoundTest, DeletingFreesAHeldSoundButReleasingOrFadingDoesNot)
{
    const DSSoundPtr deleted = create();
    const DSSoundPtr released = create();
    const DSSoundPtr faded = create();
    deleted->PlayAndDelete();
    released->PlayAndRelease();
    faded->PlayAndDelete();
    faded->FadeVolume(-100, 10);
    rig.listen(2.2);
    EXPECT_THAT(DirectSound::sounds(), testing::ElementsAre(released, faded));
    EXPECT_EQ(released.use_count(), 1);

    EXPECT_EQ(deleted->PlayAndDelete(), DSERR_INVALIDCALL);
    EXPECT_TRUE(log.contains("DSSound::PlayAndDelete: "));
}

TEST_F(DirectSoundTest, ReleasingTheDeviceLeavesHoldersHarmlessShells)
{
    const DSSoundPtr sound = create();
    sound->PlayAndRelease();
    sound->FadeVolume(-100, 500);
    DirectSound::Release();
    EXPECT_EQ(rig.listen(1.0).front(), 0);
    EXPECT_TRUE(sound->isFreed());
    EXPECT_EQ(sound->SetVolume(-7), DSERR_INVALIDCALL);
    EXPECT_EQ(DirectSound::PlayWaveOnce(steady, 0), E_FAIL);
}

TEST_F(DirectSoundTest, ABufferLongerThanItsMpegSoundEndsInSilence)
{
    files.add(u"short.mp3", support::encoded_by_lame(support::tone_wav(1, 44100, 4410)));
    DSSoundPtr sound;
    ASSERT_EQ(DirectSound::CreateWaveBuffer(u"short.mp3", sound, 0, 88200), S_OK);
    EXPECT_EQ(sound->GetDuration(), 1.0);
    sound->Play();
    EXPECT_GT(std::ranges::max(rig.listen(0.1)), 15000);
    EXPECT_THAT(rig.listen(0.9), testing::Each(0));
}

TEST_F(DirectSoundTest, UnplayableFilesAreLoggedByName)
{
    DSSoundPtr sound = create();
    EXPECT_EQ(DirectSound::CreateWaveBuffer(u"none.wav", sound), E_FAIL);
    EXPECT_FALSE(sound);
    EXPECT_TRUE(log.contains("DirectSound::CreateWaveBuffer: Unspecified error \"none.wav\""));

    for (const auto& format : {platform::pcm_format(1, 0, 16), platform::pcm_format(0, 8000, 16),
                               platform::pcm_format(2, 8000, 24)}) {
        files.add(u"odd.wav", platform::make_wav(format, bytes_t(12)));
        EXPECT_EQ(DirectSound::CreateWaveBuffer(u"odd.wav", sound), DSERR_BADFORMAT);
    }
}

} // namespace
