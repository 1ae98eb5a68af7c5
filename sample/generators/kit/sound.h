#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sample {

/// A sound in the making. Samples run from -1 to 1, with the channels interleaved.
struct sound_t {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;

    std::size_t frames() const { return samples.size() / channels; }

    /// Adds `wave(t)`, for t from 0 to `duration` seconds, to every channel from `start` on. The
    /// sound grows as need be.
    template <class Wave>
    sound_t& add(double start, double duration, const Wave& wave)
    {
        const auto first = static_cast<std::size_t>(start * rate + 0.5);
        const auto count = static_cast<std::size_t>(duration * rate + 0.5);
        if (first + count > frames())
            samples.resize((first + count) * channels);
        for (std::size_t i = 0; i < count; ++i) {
            const auto value = static_cast<float>(wave(static_cast<double>(i) / rate));
            for (int channel = 0; channel < channels; ++channel)
                samples[(first + i) * channels + channel] += value;
        }
        return *this;
    }
};

/// A WAV file of 16-bit samples.
std::vector<std::uint8_t> encode_wav(const sound_t& sound);

/// An Ogg Vorbis file; `quality` runs from 0 to 1.
std::vector<std::uint8_t> encode_ogg(const sound_t& sound, float quality = 0.3f);

} // namespace sample
