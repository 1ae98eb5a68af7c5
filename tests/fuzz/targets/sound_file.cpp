#include "device/sound/load_wave.h"
#include "fuzz/fuzz.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sound_buffer.h"
#include "platform/audio/wav_file.h"
#include "support/device/encoded_sound.h"

namespace {

/// Decodes with a gain, and plays whatever the mixer accepts.
void decode_and_play(byte_view_t file)
{
    WAVEFORMATEX format;
    bytes_t samples;
    const std::uint32_t size =
        DecodeWave(file, u"fuzzed", &format, &samples, 0, file.size() % 8 == 0 ? 2.0f : 1.0f);
    if (!platform::SoundBuffer::supports(format) || size < format.nBlockAlign)
        return;

    const auto mixer = std::make_shared<platform::Mixer>();
    platform::SoundBuffer buffer(mixer, format, size);
    buffer.Write(0, samples);
    buffer.Play(DSBPLAY_LOOPING);
    std::array<std::int16_t, 512> heard;
    mixer->mix(heard);
}

/// One or two of each kind that has a decoder: WAV, Ogg Vorbis and MPEG.
std::vector<bytes_t> sound_files()
{
    const bytes_t tone = support::tone_wav(1, 22050, 2000);
    return {support::tone_wav(2, 44100, 16),
            platform::make_wav(platform::pcm_format(1, 8000, 8), bytes_t(20, 200)),
            support::encoded_by_oggenc(tone), support::encoded_by_lame(tone),
            support::encoded_by_lame(tone, "-V 9 --add-id3v2 --tt Tone")};
}

} // namespace

fuzz::target_t fuzz::sound_file()
{
    return {.run = decode_and_play, .seeds = sound_files};
}
