#pragma once

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace platform {

class SoundBuffer;

/// Sums the playing sound buffers into 44,100 Hz 16-bit stereo. An output pulls from it, and time
/// passes for the buffers only as it does.
class Mixer {
public:
    static constexpr std::uint32_t rate = 44100;
    static constexpr int channels = 2;

    /// Fills the interleaved `stereo` with what comes next, clipping what is too loud.
    void mix(std::span<std::int16_t> stereo);
    /// Moves every cursor as `mix` would, for an output that nobody listens to.
    void skip(std::uint64_t frames);

private:
    friend class SoundBuffer;

    std::mutex mutex_;
    std::vector<SoundBuffer*> buffers_; ///< in creation order, so sums repeat exactly
    std::vector<float> sum_;
};

} // namespace platform
