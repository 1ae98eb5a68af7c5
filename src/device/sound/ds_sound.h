#pragma once

#include "device/sound/tick_timer.h"
#include "platform/audio/sound_buffer.h"
#include "platform/basic_types.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

inline constexpr HRESULT DSERR_INVALIDCALL = make_hresult(0x88780032);
inline constexpr HRESULT DSERR_BADFORMAT = make_hresult(0x88780064);
inline constexpr HRESULT DSERR_NODRIVER = make_hresult(0x88780078);

class DirectSound;
class DSSound;

/// A sound stops when its last holder lets go of it, unless it was set to play itself out.
using DSSoundPtr = std::shared_ptr<DSSound>;

/// One playable sound, made by `DirectSound`. Once it is freed, whoever still holds it has a silent
/// shell whose operations fail with DSERR_INVALIDCALL.
///
/// `GetStatus`, `GetCurrentPosition` and `Write` may be called from any thread.
class DSSound : public std::enable_shared_from_this<DSSound> {
public:
    DSSound(DirectSound& owner, std::unique_ptr<platform::SoundBuffer> buffer, int id,
            std::uint32_t flags);
    ~DSSound();

    int id() const { return id_; }
    std::uint32_t creationFlags() const { return creationFlags_; }
    const std::u16string& name() const { return name_; }
    void SetName(std::u16string_view name) { name_ = name; }

    /// The volume last asked for. What is heard is also held to `volumeLimit` and the device's
    /// ceiling.
    int volume() const { return volume_; }
    /// Does nothing when the volume is already that, even if a limit has changed since.
    HRESULT SetVolume(int volume);
    HRESULT SetPan(int pan);
    /// Moves to `target` in 100 steps. It replaces the timer of `PlayAndDelete` or
    /// `PlayAndRelease`: such a sound then stays until it is freed.
    void FadeVolume(int target, std::uint32_t milliseconds);

    /// Plays on from the cursor; `flags` may be DSBPLAY_LOOPING.
    HRESULT Play(std::uint32_t flags = 0);
    /// Stops, keeping the cursor.
    HRESULT Stop();
    /// Plays once, and is freed afterwards whoever holds it.
    HRESULT PlayAndDelete();
    /// Plays once, holding on to itself until it has finished.
    HRESULT PlayAndRelease();

    /// DSBSTATUS_* flags.
    std::uint32_t GetStatus() const;
    bool isPlaying() const { return (GetStatus() & DSBSTATUS_PLAYING) != 0; }
    /// The play cursor in bytes.
    std::uint32_t GetCurrentPosition() const;
    /// In seconds.
    double GetDuration() const;
    /// In seconds: the whole duration while stopped, infinity while looping.
    double GetRemainingTime() const;

    /// Replaces samples from `offset` on, wrapping at the end.
    HRESULT Write(std::uint32_t offset, std::span<const std::uint8_t> samples);

    /// Silences it for good and takes it off the device's list.
    void Free();
    bool isFreed() const;

    int volumeLimit = DSBVOLUME_MAX;
    // For the owner. The scenario engine marks its sounds and voices, with their own volumes.
    static constexpr int sound_category = 1;
    static constexpr int voice_category = 2;
    int category = 0;
    int volumePercent = 0;

private:
    template <class Action>
    HRESULT withBuffer(Action action) const;
    HRESULT playUntilStopped(const char* operation, std::function<void()> whenStopped);
    void fadeTick();

    DirectSound* owner_;
    std::unique_ptr<platform::SoundBuffer> buffer_;
    const int id_;
    const std::uint32_t creationFlags_;
    std::u16string name_;
    int volume_ = DSBVOLUME_MAX;

    TickTimer timer_; ///< Either waits for the end or fades.
    DSSoundPtr playingItself_;
    int fadeStepsLeft_ = 0;
    int fadeStep_ = 0;
    int fadeTarget_ = 0;
};
