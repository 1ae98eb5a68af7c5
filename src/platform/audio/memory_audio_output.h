#pragma once

#include "platform/audio/audio_output.h"

#include <vector>

namespace platform {

/// The headless host's output. Sound plays only within `advance`, and feeders run there too, at
/// exact sample counts: the same run always gives the same samples, however fast it goes.
class MemoryAudioOutput final : public AudioOutput {
public:
    std::optional<AudioDeviceInfo> open(std::shared_ptr<Mixer> mixer) override;
    void close() override;
    std::optional<AudioDeviceInfo> describe() const override;
    std::unique_ptr<Feeder> start_feeder(std::chrono::milliseconds period,
                                         std::function<void()> job) override;

    /// Plays `seconds` of sound. Call it whenever the virtual clock moves.
    void advance(double seconds);

    /// Keeps what is played from now on. Without this nothing is mixed; the cursors only move.
    void start_recording() { recording_ = true; }
    /// What was recorded: 44,100 Hz stereo, interleaved.
    const std::vector<std::int16_t>& recorded() const { return recorded_; }
    /// The same as the contents of a WAV file.
    std::vector<std::uint8_t> recorded_wav() const;

private:
    struct Job;

    void play(std::uint64_t frames);
    std::uint64_t next_job_frame() const;
    void run_due_jobs();

    std::shared_ptr<Mixer> mixer_;
    std::vector<std::weak_ptr<Job>> jobs_;
    std::vector<std::int16_t> recorded_;
    double elapsed_ = 0.0;
    std::uint64_t played_frames_ = 0;
    bool recording_ = false;
};

} // namespace platform
