#include "device/sound/load_wave.h"

#include "platform/audio/wav_file.h"
#include "support/corex/game_files.h"
#include "support/corex/log_capture.h"
#include "support/device/encoded_sound.h"

#include <gmock/gmock.h>

namespace {

using platform::make_wav;
using platform::pcm_format;
using testing::ElementsAre;
using Samples = std::vector<std::int16_t>;

Samples as_samples(byte_view_t bytes)
{
    Samples samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

bytes_t first_bytes(bytes_t file, std::size_t count)
{
    file.resize(count);
    return file;
}

class LoadWaveTest : public testing::Test {
protected:
    std::uint32_t load(const bytes_t& file, std::uint32_t limit = 0, float gain = 1.0f)
    {
        files.add(u"sound\\x.snd", file);
        return LoadWave(u"sound\\x.snd", &format, &pcm, limit, gain);
    }

    /// The mean distance of what was decoded from the samples of `wav`.
    double distance_from(const bytes_t& wav) const
    {
        const Samples expected = as_samples(byte_view_t(wav).subspan(platform::wav_header_size));
        const Samples decoded = as_samples(pcm);
        double sum = 0.0;
        for (std::size_t i = 0; i < expected.size(); ++i)
            sum += std::abs(expected[i] - decoded.at(i));
        return sum / static_cast<double>(expected.size());
    }

    support::test_files_t files;
    support::log_capture_t log;
    WAVEFORMATEX format;
    bytes_t pcm;
};

TEST_F(LoadWaveTest, AWavIsCutOrPaddedToWhatIsAskedOrClaimed)
{
    const bytes_t wav = make_wav(Samples{1, 2, 3}, 1, 8000);
    EXPECT_EQ(load(wav), 6u);
    EXPECT_EQ(format, pcm_format(1, 8000, 16));
    EXPECT_EQ(LoadWave(u"sound\\x.snd", nullptr, nullptr), 6u);

    EXPECT_EQ(load(wav, 4), 4u);
    EXPECT_THAT(as_samples(pcm), ElementsAre(1, 2));
    EXPECT_EQ(load(wav, 10), 10u);
    EXPECT_THAT(as_samples(pcm), ElementsAre(1, 2, 3, 0, 0));
    EXPECT_EQ(load(first_bytes(wav, wav.size() - 2)), 6u);
    EXPECT_THAT(as_samples(pcm), ElementsAre(1, 2, 0));

    // Unsigned 8-bit samples are padded with their silence, not with the lowest level.
    EXPECT_EQ(load(make_wav(pcm_format(1, 8000, 8), bytes_t{10, 20}), 4), 4u);
    EXPECT_THAT(pcm, ElementsAre(10, 20, 128, 128));
}

TEST_F(LoadWaveTest, GainTruncatesAndClips)
{
    load(make_wav(Samples{20000, -20000, 3, -3}, 1, 8000), 0, 2.5f);
    EXPECT_THAT(as_samples(pcm), ElementsAre(32767, -32768, 7, -7));
    load(make_wav(pcm_format(1, 8000, 8), bytes_t{200, 20, 128, 138}), 0, 2.0f);
    EXPECT_THAT(pcm, ElementsAre(255, 0, 128, 148));
}

TEST_F(LoadWaveTest, OrdinaryEncodersDecodeToTheLengthAndSoundOfTheirSource)
{
    constexpr std::uint32_t frames = 12345;
    for (const auto& [channels, rate] : {std::pair{2, 44100u}, {1, 22050u}}) {
        const bytes_t wav = support::tone_wav(channels, rate, frames);
        const bytes_t encodings[] = {
            support::encoded_by_oggenc(wav),
            support::encoded_by_lame(wav, "-b 128"),
            support::encoded_by_lame(wav, "-V 2 --add-id3v2 --tt Tone"),
        };
        for (const bytes_t& file : encodings) {
            SCOPED_TRACE(testing::Message() << rate << " Hz, encoding " << &file - encodings);
            ASSERT_EQ(load(file), frames * channels * 2);
            EXPECT_EQ(format, pcm_format(channels, rate, 16));
            EXPECT_LT(distance_from(wav), 800.0);
            EXPECT_EQ(load(file, 20000), 20000u);
        }
    }
}

TEST_F(LoadWaveTest, AStreamCutOffMidwayKeepsItsBeginning)
{
    const bytes_t wav = support::tone_wav(1, 44100, 200000);
    for (const bytes_t& file : {support::encoded_by_oggenc(wav), support::encoded_by_lame(wav)}) {
        const std::uint32_t size = load(first_bytes(file, file.size() * 9 / 10));
        EXPECT_GT(size, 0u);
        EXPECT_LT(size, 400000u);
    }
}

TEST_F(LoadWaveTest, ABadFileGivesNothingAndOneLineThatNamesIt)
{
    const bytes_t wav = support::tone_wav(1, 44100, 4000);
    const bytes_t ogg = support::encoded_by_oggenc(wav);
    const bytes_t mpeg = support::encoded_by_lame(wav);
    const auto changed = [](bytes_t file, std::size_t at, int value) {
        file[at] = static_cast<std::uint8_t>(value);
        return file;
    };
    const std::pair<bytes_t, const char*> cases[] = {
        {first_bytes(wav, 43), "dslib:WAV Error(sound\\x.snd): The file is shorter"},
        {bytes_t{'I', 'D', '3'}, "WAV Error"},
        {changed(wav, 43, 0xFF), "WAV Error"}, // claims 4 GB
        {first_bytes(ogg, 20), "dslib:Ogg/Vorbis Error(sound\\x.snd): Bitstream does not contain"},
        {first_bytes(ogg, 500), "Ogg/Vorbis Error"},
        {first_bytes(mpeg, 2), "dslib:ACM Error(sound\\x.snd): The requested operation"},
        {first_bytes(mpeg, 40), "ACM Error"},
        {changed(mpeg, 1, mpeg[1] & ~0x06), "ACM Error"}, // the reserved layer
        {changed(mpeg, 2, mpeg[2] | 0x0C), "ACM Error"},  // the reserved sample rate
    };
    for (const auto& [file, message] : cases) {
        log.clear();
        pcm = {7};
        EXPECT_EQ(load(file), 0u);
        EXPECT_THAT(pcm, ElementsAre(7));
        EXPECT_THAT(log.lines(), ElementsAre(testing::HasSubstr(message)));
    }
}

} // namespace
