#pragma once

#include "platform/audio/memory_audio_output.h"

#include <cstdint>
#include <span>
#include <vector>

namespace support {

class virtual_machine_t;

/// A sound device and a music player whose output a test can listen to.
class sound_rig_t {
public:
    explicit sound_rig_t(virtual_machine_t& machine);
    ~sound_rig_t();

    /// Lets time pass for the mixer and the timers, and answers what was heard, left and right
    /// interleaved.
    std::vector<std::int16_t> listen(double seconds);

private:
    virtual_machine_t& machine_;
    platform::MemoryAudioOutput output_;
};

/// A mono WAV file at the mixer's rate that holds one value throughout: whatever is heard of it
/// tells the amplitude at once.
std::vector<std::uint8_t> steady_wav(std::int16_t value, double seconds);

} // namespace support
