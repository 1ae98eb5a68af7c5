#pragma once

#include "device/sound/ds_sound.h"
#include "platform/audio/audio_output.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

/// The sound device: the mixer, open on the host's output, and the list of live sounds. Without
/// one, every creation fails with E_FAIL and the game runs silent. It belongs to the main thread.
class DirectSound {
public:
    /// Null when there is no sound.
    static DirectSound* instance();

    /// Opens the host's output, in place of a device opened before, and describes it in the log.
    static HRESULT Initialize();
    /// Frees every sound and closes the output. Call it before the host goes.
    static void Release();

    /// The devices that `Initialize` found: the one in use, or none.
    static std::span<const platform::AudioDeviceInfo> devices();

    /// A stopped sound of `bytes` bytes that begins with `samples` and is silent after them.
    static HRESULT CreateBuffer(DSSoundPtr& out, std::uint32_t flags, const WAVEFORMATEX& format,
                                std::span<const std::uint8_t> samples, std::uint32_t bytes);
    /// A stopped sound from a file; with `bytes`, exactly that long. `gain` scales its samples.
    static HRESULT CreateWaveBuffer(std::u16string_view path, DSSoundPtr& out,
                                    std::uint32_t flags = DSBCAPS_CTRLVOLUME,
                                    std::uint32_t bytes = 0, float gain = 1.0f);
    /// Plays a file once and forgets it.
    static HRESULT PlayWaveOnce(std::u16string_view path, int volume,
                                std::uint32_t flags = DSBCAPS_CTRLVOLUME, float gain = 1.0f);

    /// Every live sound, oldest first.
    static std::vector<DSSoundPtr> sounds();

    explicit DirectSound(platform::AudioOutput& output);
    DirectSound(const DirectSound&) = delete;
    DirectSound& operator=(const DirectSound&) = delete;
    ~DirectSound();

    platform::AudioOutput& output() const { return output_; }

    /// No sound is set louder than this from now on.
    int volumeCeiling = DSBVOLUME_MAX;

private:
    friend class DSSound;

    platform::AudioOutput& output_;
    std::shared_ptr<platform::Mixer> mixer_;
    std::vector<platform::AudioDeviceInfo> devices_;
    std::vector<DSSound*> sounds_;
    int nextId_ = 0;
};
