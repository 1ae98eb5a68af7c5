#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class Mixer;

/// What an open output plays through, for the log and the system report. Texts are UTF-8.
struct AudioDeviceInfo {
    std::string name;
    std::string hardware_id;
    std::array<std::uint16_t, 4> version{};
};

/// A job that keeps a streaming buffer filled. Destroying it waits for a run in progress.
class Feeder {
public:
    virtual ~Feeder() = default;
};

/// Where mixed sound goes. A host owns one; while it lives it is `AudioOutput::current()`.
class AudioOutput {
public:
    /// The newest living output; null when there is none.
    static AudioOutput* current();

    AudioOutput();
    virtual ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    /// Starts pulling from `mixer`. Nothing when the machine has no sound device.
    virtual std::optional<AudioDeviceInfo> open(std::shared_ptr<Mixer> mixer) = 0;
    virtual void close() = 0;
    /// What `open` would play through, without opening it: for the settings' report before the
    /// game has opened its sound. Nothing when the machine has no sound device.
    virtual std::optional<AudioDeviceInfo> describe() const = 0;

    /// Runs `job` once for every `period` of sound played, possibly on another thread.
    virtual std::unique_ptr<Feeder> start_feeder(std::chrono::milliseconds period,
                                                 std::function<void()> job) = 0;
};

} // namespace platform
