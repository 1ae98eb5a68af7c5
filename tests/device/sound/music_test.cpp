#include "device/sound/music.h"

#include "corex/files/data_files.h"
#include "corex/volume_ducking.h"
#include "device/sound/direct_sound.h"
#include "device/sound/sound_effects.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sdl_audio_output.h"
#include "platform/audio/wav_file.h"
#include "support/corex/game_files.h"
#include "support/corex/log_capture.h"
#include "support/corex/virtual_machine.h"
#include "support/device/sound_rig.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <thread>

namespace {

using Samples = std::vector<std::int16_t>;

constexpr std::u16string_view intro = u"music\\bgm01a.wav";
constexpr std::u16string_view loop = u"music\\bgm01b.wav";

/// Stereo frames that count up, so that a lost or doubled one shows.
Samples ramp(int frames, int mark)
{
    Samples samples;
    for (int frame = 0; frame < frames; ++frame)
        samples.insert(samples.end(),
                       {static_cast<std::int16_t>(frame), static_cast<std::int16_t>(mark)});
    return samples;
}

bytes_t wav(const Samples& stereo)
{
    return platform::make_wav(stereo, 2, platform::Mixer::rate);
}

/// Whether `heard` is `first` and then `repeated` over and over.
testing::AssertionResult follows(const Samples& heard, const Samples& first,
                                 const Samples& repeated)
{
    for (std::size_t i = 0; i < heard.size(); ++i) {
        const int expected =
            i < first.size() ? first[i] : repeated[(i - first.size()) % repeated.size()];
        if (heard[i] != expected)
            return testing::AssertionFailure()
                   << "frame " << i / 2 << " has " << heard[i] << ", not " << expected;
    }
    return testing::AssertionSuccess();
}

class MusicTest : public testing::Test {
protected:
    void play_steady()
    {
        files.add(intro, support::steady_wav(10000, 0.5));
        PlayMusic(intro, MusicMode::loop);
    }

    int heard() { return rig.listen(0.001).back(); }

    support::virtual_machine_t machine;
    support::test_files_t files;
    support::sound_rig_t rig{machine};
};

TEST_F(MusicTest, ShortAndStreamedPiecesLoopWithoutAGapOrEndInSilence)
{
    for (const int frames : {25000, 65536, 75001}) {
        SCOPED_TRACE(frames);
        const Samples piece = ramp(frames, 1);
        files.add(intro, wav(piece));
        PlayMusic(intro, MusicMode::loop);
        EXPECT_TRUE(follows(rig.listen(4.0), piece, piece));
        StopMusic();
        PlayMusic(intro, MusicMode::once);
        EXPECT_TRUE(follows(rig.listen(4.0), piece, {0}));
        StopMusic();
    }
}

TEST_F(MusicTest, AnIntroStepsIntoItsLoopWithoutAGapHoweverShortEitherIs)
{
    for (const auto& [intro_frames, loop_frames] :
         {std::pair{70000, 30000}, {100, 70000}, {70000, 100}}) {
        SCOPED_TRACE(intro_frames + loop_frames);
        files.add(intro, wav(ramp(intro_frames, 1)));
        files.add(loop, wav(ramp(loop_frames, 2)));
        PlayMusic(intro, MusicMode::intro_and_loop); // an intro starts over when asked for again
        EXPECT_TRUE(follows(rig.listen(4.0), ramp(intro_frames, 1), ramp(loop_frames, 2)));
    }
}

TEST_F(MusicTest, AnIntroWithoutALoopFileLoopsAndLooseFilesStreamToo)
{
    const Samples piece = ramp(70000, 1);
    machine.folder().write("Music/BGM01a.wav", wav(piece));
    mount_data_folder(machine.folder().path());
    PlayMusic(intro, MusicMode::intro_and_loop);
    EXPECT_TRUE(follows(rig.listen(4.0), piece, piece));
}

TEST_F(MusicTest, NeitherAPauseNorAskingForTheSamePieceLosesThePlace)
{
    const Samples piece = ramp(75000, 1);
    files.add(intro, wav(piece));
    PlayMusic(intro, MusicMode::loop);
    Samples all = rig.listen(1.0);
    EXPECT_EQ(GetMusicTime(), 1000u);

    PlayMusic(u"MUSIC\\BGM01A.WAV", MusicMode::loop);
    PauseMusic(true);
    EXPECT_THAT(rig.listen(0.5), testing::Each(0));
    EXPECT_EQ(GetMusicTime(), 0u);

    PauseMusic(false);
    std::ranges::copy(rig.listen(2.0), std::back_inserter(all));
    EXPECT_TRUE(follows(all, piece, piece));
}

TEST_F(MusicTest, APieceStartedInAPauseWaitsAndAFinishedOneIsNotWokenByIt)
{
    files.add(intro, support::steady_wav(10000, 0.1));
    PauseMusic(true);
    PlayMusic(intro, MusicMode::once);
    EXPECT_EQ(heard(), 0);
    PauseMusic(false);
    EXPECT_EQ(heard(), 10000);

    rig.listen(0.2);
    PauseMusic(true);
    PauseMusic(false);
    EXPECT_EQ(heard(), 0);
}

TEST_F(MusicTest, AFadeMovesInEvenStepsAndStoppingJumpsToItsTarget)
{
    play_steady();
    FadeMusic(1000, 0);
    machine.advance(0.051);
    EXPECT_EQ(GetMusicLevel(), 9500);
    machine.advance(0.451);
    EXPECT_EQ(GetMusicLevel(), 5000);
    EXPECT_EQ(heard(), 3166); // half the gain: -9.99 dB
    machine.advance(0.5);
    EXPECT_EQ(heard(), 0);

    FadeMusic(10, 7000);
    machine.advance(0.051);
    EXPECT_EQ(GetMusicLevel(), 7000);

    SetMusicLevel(10000);
    FadeMusic(1500, 0); // 30 steps of a third of a thousand
    machine.advance(0.151);
    EXPECT_EQ(GetMusicLevel(), 9000);

    FadeMusic(5000, 1234);
    BgmStopFade();
    EXPECT_EQ(GetMusicLevel(), 1234);
    machine.advance(1.0);
    EXPECT_EQ(GetMusicLevel(), 1234);
    EXPECT_FALSE(IsMusicRunning());
}

TEST_F(MusicTest, TheCapSilencesWithoutForgettingTheLevel)
{
    play_steady();
    SetMusicLevel(1000);
    SetMusicLevelCap(0);
    ApplyMusicLevel(GetMusicTargetLevel());
    EXPECT_EQ(heard(), 0);
    SetMusicLevelCap(10000);
    ApplyMusicLevel(GetMusicTargetLevel());
    EXPECT_EQ(heard(), 219);
}

TEST_F(MusicTest, AVoiceIsHeardInFullOverDuckedMusic)
{
    files.add(u"voice\\line.wav", support::steady_wav(-5000, 0.2));
    play_steady();
    {
        const VolumeDucking ducking({.music = true}, 0.5);
        SetMusicLevel(DuckMusicVolume(10000));
        ASSERT_TRUE(play_cue(pellmar::sound::kind_t::voice, u"line", false, 1.0f, 0.0f));
        EXPECT_EQ(rig.listen(0.2).back(), 3166 - 5000);
    }
    SetMusicLevel(DuckMusicVolume(10000));
    EXPECT_EQ(heard(), 10000);
}

TEST_F(MusicTest, MissingAndBrokenFilesEndTheMusicAndACutOneKeepsItsLength)
{
    const support::log_capture_t log;
    files.add(u"bad.wav", "RIFF");
    for (const std::u16string_view path : {u"none.wav", u"bad.wav"}) {
        play_steady();
        PlayMusic(path, MusicMode::loop);
        EXPECT_FALSE(IsMusicRunning());
    }
    EXPECT_THAT(log.lines(), testing::ElementsAre(testing::HasSubstr("bad.wav")));

    Samples piece = ramp(70000, 1);
    files.add(intro, byte_view_t(wav(piece)).first(platform::wav_header_size + 4000));
    std::fill(piece.begin() + 2000, piece.end(), 0);
    PlayMusic(intro, MusicMode::loop);
    EXPECT_TRUE(follows(rig.listen(3.5), piece, piece));
}

TEST_F(MusicTest, TheMusicEndsWithItsDeviceButKeepsTimeWithoutOne)
{
    files.add(intro, wav(ramp(70000, 1)));
    PlayMusic(intro, MusicMode::loop);
    DirectSound::Release();
    rig.listen(0.3);
    EXPECT_FALSE(IsMusicBufferAlive() || IsMusicRunning());

    PlayMusic(intro, MusicMode::loop);
    machine.advance(2.5);
    EXPECT_EQ(GetMusicTime(), 2500u);
}

/// The real threads, on SDL's silent driver. The thread sanitizer is the judge of this one too.
TEST(MusicThreads, TheFeederAndTheMixerRunBesideTheGame)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    support::test_files_t files;
    files.add(intro, wav(ramp(70000, 1)));
    files.add(loop, wav(ramp(1000, 2)));
    files.add(u"sound\\blip.wav", support::steady_wav(100, 0.01));
    platform::SdlAudioOutput output;
    ASSERT_EQ(DirectSound::Initialize(), S_OK);
    StartMusicPlayer();

    for (int piece = 0; piece < 2; ++piece) {
        PlayMusic(intro, MusicMode::intro_and_loop);
        const DSSoundPtr ring = DirectSound::sounds().back();
        for (int turn = 0; ring->GetCurrentPosition() < 0x18000; ++turn) {
            ASSERT_LT(turn, 10000) << "the mixer does not run";
            PauseMusic(turn % 8 == 0);
            SetMusicLevel(turn % 10000);
            DirectSound::PlayWaveOnce(u"sound\\blip.wav", 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    DirectSound::Release(); // from under the running feeder
    EXPECT_FALSE(IsMusicRunning());
    ShutDownMusicPlayer();
}

TEST(MusicThreads, AMachineWithoutASoundDeviceRunsSilent)
{
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    const support::log_capture_t log;
    platform::SdlAudioOutput output;
    EXPECT_EQ(DirectSound::Initialize(), DSERR_NODRIVER);
    EXPECT_FALSE(DirectSound::instance());
    EXPECT_TRUE(log.contains("DirectSound::Initialize: "));
}

} // namespace
