#include "support/device/sound_rig.h"

#include "device/sound/direct_sound.h"
#include "device/sound/music.h"
#include "device/sound/sound_effects.h"
#include "platform/audio/mixer.h"
#include "platform/audio/wav_file.h"
#include "support/corex/virtual_machine.h"

#include <algorithm>
#include <cmath>

namespace support {

sound_rig_t::sound_rig_t(virtual_machine_t& machine) : machine_(machine)
{
    output_.start_recording();
    DirectSound::Initialize();
    StartMusicPlayer();
}

sound_rig_t::~sound_rig_t()
{
    ShutDownMusicPlayer();
    DirectSound::Release();
    pellmar::sound::clear_cache();
}

std::vector<std::int16_t> sound_rig_t::listen(double seconds)
{
    constexpr double steps_per_second = 100.0;
    const auto heard_before = std::ssize(output_.recorded());
    const long steps = std::max(1L, std::lround(seconds * steps_per_second));
    for (long step = 0; step < steps; ++step) {
        output_.advance(seconds / static_cast<double>(steps));
        machine_.advance(seconds / static_cast<double>(steps));
    }
    return {output_.recorded().begin() + heard_before, output_.recorded().end()};
}

std::vector<std::uint8_t> steady_wav(std::int16_t value, double seconds)
{
    const std::vector<std::int16_t> samples(std::lround(seconds * platform::Mixer::rate), value);
    return platform::make_wav(samples, 1, platform::Mixer::rate);
}

} // namespace support
