#pragma once

#include "platform/audio/wave_format.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// Volume and pan are in hundredths of a decibel.
inline constexpr int DSBVOLUME_MIN = -10000;
inline constexpr int DSBVOLUME_MAX = 0;
inline constexpr int DSBPAN_LEFT = -10000;
inline constexpr int DSBPAN_RIGHT = 10000;

// What a creator asks of a buffer. The mixer grants all of it to every buffer.
inline constexpr std::uint32_t DSBCAPS_LOCSOFTWARE = 0x08;
inline constexpr std::uint32_t DSBCAPS_CTRLPAN = 0x40;
inline constexpr std::uint32_t DSBCAPS_CTRLVOLUME = 0x80;

inline constexpr std::uint32_t DSBPLAY_LOOPING = 0x1;

inline constexpr std::uint32_t DSBSTATUS_PLAYING = 0x1;
inline constexpr std::uint32_t DSBSTATUS_LOOPING = 0x4;

namespace platform {

class Mixer;

/// One voice of the mixer: samples, a play cursor, a volume and a pan. Any thread may call it.
class SoundBuffer {
public:
    /// Whether the mixer can play `format`: 8- or 16-bit PCM, mono or stereo.
    static bool supports(const WAVEFORMATEX& format);

    /// A silent, stopped buffer. The format must be supported and `bytes` hold at least one frame;
    /// a part of a frame at the end is dropped.
    SoundBuffer(std::shared_ptr<Mixer> mixer, const WAVEFORMATEX& format, std::uint32_t bytes);
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    const WAVEFORMATEX& format() const { return format_; }
    std::uint32_t size() const { return static_cast<std::uint32_t>(samples_.size()); }

    /// Copies `data` in at `offset`, wrapping at the end. At most `size()` bytes are taken.
    void Write(std::uint32_t offset, std::span<const std::uint8_t> data);

    /// Plays on from the cursor; on a playing buffer only the looping changes. A buffer that
    /// reaches its end without looping stops and rewinds.
    void Play(std::uint32_t flags = 0);
    /// Stops, keeping the cursor.
    void Stop();
    std::uint32_t GetStatus() const;
    /// The play cursor in bytes.
    std::uint32_t GetCurrentPosition() const;

    /// The amplitude becomes 10^(volume / 2000).
    void SetVolume(int volume);
    /// Lowers the far side: a negative pan the right, a positive one the left.
    void SetPan(int pan);

private:
    friend class Mixer;

    void add_to(std::span<float> stereo);
    void advance(std::uint64_t output_frames);
    float sample(std::uint32_t frame, int channel) const;

    const std::shared_ptr<Mixer> mixer_;
    const WAVEFORMATEX format_;
    const std::uint32_t frame_count_;

    // Guarded by the mixer's lock.
    std::vector<std::uint8_t> samples_;
    std::uint32_t frame_ = 0;
    std::uint32_t phase_ = 0; ///< the way to the next frame, in 1/Mixer::rate: exact, so no drift
    int volume_ = DSBVOLUME_MAX;
    int pan_ = 0;
    bool playing_ = false;
    bool looping_ = false;
};

} // namespace platform
