#include "platform/audio/memory_audio_output.h"

#include "platform/audio/mixer.h"
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

struct MemoryAudioOutput::Job {
    std::function<void()> run;
    std::uint64_t period; ///< in frames
    std::uint64_t due;
};

std::optional<AudioDeviceInfo> MemoryAudioOutput::open(std::shared_ptr<Mixer> mixer)
{
    mixer_ = std::move(mixer);
    return describe();
}

std::optional<AudioDeviceInfo> MemoryAudioOutput::describe() const
{
    return AudioDeviceInfo{.name = "Memory", .hardware_id = {}, .version = {}};
}

void MemoryAudioOutput::close()
{
    mixer_.reset();
}

std::unique_ptr<Feeder> MemoryAudioOutput::start_feeder(std::chrono::milliseconds period,
                                                        std::function<void()> job)
{
    struct JobOwner final : Feeder {
        std::shared_ptr<Job> job;
    };

    const std::uint64_t frames = std::max<std::uint64_t>(1, period.count() * Mixer::rate / 1000);
    auto owner = std::make_unique<JobOwner>();
    owner->job = std::make_shared<Job>(Job{std::move(job), frames, played_frames_ + frames});
    std::erase_if(jobs_, [](const auto& entry) { return entry.expired(); });
    jobs_.push_back(owner->job);
    return owner;
}

void MemoryAudioOutput::advance(double seconds)
{
    elapsed_ += std::max(0.0, seconds);
    const auto goal = static_cast<std::uint64_t>(std::llround(elapsed_ * Mixer::rate));
    while (played_frames_ < goal) {
        play(std::min(goal, next_job_frame()) - played_frames_);
        run_due_jobs();
    }
}

std::vector<std::uint8_t> MemoryAudioOutput::recorded_wav() const
{
    return make_wav(recorded_, Mixer::channels, Mixer::rate);
}

void MemoryAudioOutput::play(std::uint64_t frames)
{
    played_frames_ += frames;
    if (recording_)
        recorded_.resize(recorded_.size() + frames * Mixer::channels);
    if (!mixer_)
        return;
    if (recording_)
        mixer_->mix(std::span(recorded_).last(frames * Mixer::channels));
    else
        mixer_->skip(frames);
}

std::uint64_t MemoryAudioOutput::next_job_frame() const
{
    std::uint64_t next = std::numeric_limits<std::uint64_t>::max();
    for (const auto& entry : jobs_)
        if (const auto job = entry.lock())
            next = std::min(next, job->due);
    return next;
}

void MemoryAudioOutput::run_due_jobs()
{
    for (const auto& entry : std::vector(jobs_)) {
        const auto job = entry.lock();
        if (!job || job->due > played_frames_)
            continue;
        job->due += job->period;
        job->run();
    }
}

} // namespace platform
