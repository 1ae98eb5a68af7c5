#pragma once

#include "device/sound/ds_sound.h"
#include "device/sound/music_reader.h"
#include "platform/audio/audio_output.h"

#include <vector>

/// One piece of music in a sound buffer. A short piece lies there whole; a long one passes through
/// it as through a ring, refilled behind the play cursor by the output's feeder.
///
/// The feeder may run on another thread. It alone touches the reader once it has started, and
/// shares only the sound, which guards itself. Destruction waits for it.
class MusicStream {
public:
    /// Filled and ready, but paused. Null without a sound device.
    static std::unique_ptr<MusicStream> create(MusicReader reader);

    MusicStream(MusicReader reader, DSSoundPtr ring, std::uint32_t bytes, bool refilled);

    DSSound& sound() const { return *ring_; }
    void pause();
    void resume();

private:
    void refill();
    void write(std::uint32_t bytes);

    MusicReader reader_;
    const DSSoundPtr ring_;
    const std::uint32_t playFlags_;
    std::vector<std::uint8_t> scratch_;
    std::uint32_t writePosition_ = 0;
    /// There is more to play when a pause ends. A piece played once that has come to its end
    /// stays silent then, rather than starting over because the game was paused.
    bool interrupted_ = true;
    std::unique_ptr<platform::Feeder> feeder_; ///< Last, so that it ends first.
};
