#include "platform/audio/mixer.h"

#include "platform/audio/sound_buffer.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Mixer::mix(std::span<std::int16_t> stereo)
{
    const std::lock_guard lock(mutex_);
    sum_.assign(stereo.size() - stereo.size() % channels, 0.0f);
    for (SoundBuffer* buffer : buffers_)
        if (buffer->playing_)
            buffer->add_to(sum_);
    std::ranges::transform(sum_, stereo.begin(), [](float value) {
        return static_cast<std::int16_t>(std::lrint(std::clamp(value, -32768.0f, 32767.0f)));
    });
}

void Mixer::skip(std::uint64_t frames)
{
    const std::lock_guard lock(mutex_);
    for (SoundBuffer* buffer : buffers_)
        if (buffer->playing_)
            buffer->advance(frames);
}

} // namespace platform
