#pragma once

#include "platform/audio/audio_output.h"

namespace platform {

/// The desktop's default sound device. The mixer and each feeder run on threads of their own.
class SdlAudioOutput final : public AudioOutput {
public:
    ~SdlAudioOutput() override;

    std::optional<AudioDeviceInfo> open(std::shared_ptr<Mixer> mixer) override;
    void close() override;
    std::optional<AudioDeviceInfo> describe() const override;
    std::unique_ptr<Feeder> start_feeder(std::chrono::milliseconds period,
                                         std::function<void()> job) override;

private:
    std::shared_ptr<Mixer> mixer_;
    std::uint32_t device_ = 0;
};

} // namespace platform
