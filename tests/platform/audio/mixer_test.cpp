#include "platform/audio/mixer.h"
#include "platform/audio/sound_buffer.h"

#include <gmock/gmock.h>

namespace {

using platform::Mixer;
using platform::pcm_format;
using platform::SoundBuffer;
using testing::ElementsAre;
using Samples = std::vector<std::int16_t>;

class MixerTest : public testing::Test {
protected:
    std::unique_ptr<SoundBuffer> playing(const Samples& samples, int channels = 1,
                                         std::uint32_t rate = Mixer::rate, std::uint32_t flags = 0)
    {
        const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
        auto buffer = std::make_unique<SoundBuffer>(mixer, pcm_format(channels, rate, 16), bytes);
        buffer->Write(0, {reinterpret_cast<const std::uint8_t*>(samples.data()), bytes});
        buffer->Play(flags);
        return buffer;
    }

    Samples mix(std::size_t frames)
    {
        Samples stereo(frames * 2);
        mixer->mix(stereo);
        return stereo;
    }

    std::shared_ptr<Mixer> mixer = std::make_shared<Mixer>();
};

TEST_F(MixerTest, VolumeIsInHundredthsOfADecibelAndPanLowersTheFarSide)
{
    const struct {
        int volume, pan, left, right;
    } cases[] = {
        {0, 0, 10000, 10000},        {-2000, 0, 1000, 1000},   {-600, 0, 5012, 5012},
        {DSBVOLUME_MIN, 0, 0, 0},    {500, 0, 10000, 10000},   {0, -2000, 10000, 1000},
        {0, DSBPAN_RIGHT, 0, 10000}, {-2000, 2000, 100, 1000},
    };
    const auto buffer = playing({10000}, 1, Mixer::rate, DSBPLAY_LOOPING);
    for (const auto& c : cases) {
        buffer->SetVolume(c.volume);
        buffer->SetPan(c.pan);
        EXPECT_THAT(mix(1), ElementsAre(c.left, c.right)) << c.volume << " " << c.pan;
    }
}

TEST_F(MixerTest, BuffersSumAndClip)
{
    const auto first = playing({100, -200, 30000, -30000}, 2);
    const auto second = playing({100, -200, 30000, -30000}, 2);
    EXPECT_THAT(mix(2), ElementsAre(200, -400, 32767, -32768));
}

TEST_F(MixerTest, StopKeepsTheCursorPlayDoesNotRestartAndTheEndRewinds)
{
    const auto buffer = playing({1, 2, 3});
    mix(1);
    buffer->Play();
    EXPECT_THAT(mix(1), ElementsAre(2, 2));

    buffer->Stop();
    EXPECT_THAT(mix(1), ElementsAre(0, 0));
    EXPECT_EQ(buffer->GetCurrentPosition(), 4u);

    buffer->Play();
    EXPECT_THAT(mix(2), ElementsAre(3, 3, 0, 0));
    EXPECT_EQ(buffer->GetStatus(), 0u);
    EXPECT_EQ(buffer->GetCurrentPosition(), 0u);
}

TEST_F(MixerTest, EightBitSamplesAreUnsignedAndUnwrittenOnesAreSilent)
{
    SoundBuffer buffer(mixer, pcm_format(1, Mixer::rate, 8), 3);
    const std::uint8_t samples[] = {0, 192};
    buffer.Write(2, samples);
    buffer.Play();
    EXPECT_THAT(mix(3), ElementsAre(16384, 16384, 0, 0, -32768, -32768));
}

TEST_F(MixerTest, ASlowerRateIsInterpolatedAcrossTheLoop)
{
    const auto buffer = playing({0, 1000}, 1, Mixer::rate / 2, DSBPLAY_LOOPING);
    EXPECT_THAT(mix(5), ElementsAre(0, 0, 500, 500, 1000, 1000, 500, 500, 0, 0));
}

TEST_F(MixerTest, AnOddRateKeepsExactTimeWhetherMixedOrSkipped)
{
    const auto buffer = playing(Samples(100000), 1, 48000);
    mix(Mixer::rate);
    EXPECT_EQ(buffer->GetCurrentPosition(), 48000u * 2);
    mixer->skip(Mixer::rate - 1);
    mixer->skip(1);
    EXPECT_EQ(buffer->GetCurrentPosition(), 96000u * 2);
}

} // namespace
