#include "platform/audio/mixer.h"
#include "platform/audio/sound_buffer.h"

#include <benchmark/benchmark.h>

#include <deque>

namespace {

/// A second of a busy battle: 32 sounds at once, all of them resampled.
void MixThirtyTwoSounds(benchmark::State& state)
{
    const auto mixer = std::make_shared<platform::Mixer>();
    std::deque<platform::SoundBuffer> sounds;
    for (int i = 0; i < 32; ++i)
        sounds.emplace_back(mixer, platform::pcm_format(2, 48000, 16), 100'000)
            .Play(DSBPLAY_LOOPING);

    std::vector<std::int16_t> second(platform::Mixer::rate * platform::Mixer::channels);
    for (auto _ : state)
        mixer->mix(second);
    state.SetLabel("target: under 50 ms for a second of sound");
}
BENCHMARK(MixThirtyTwoSounds)->Unit(benchmark::kMillisecond);

} // namespace
