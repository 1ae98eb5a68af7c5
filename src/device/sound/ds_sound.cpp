#include "device/sound/ds_sound.h"

#include "corex/hresult_text.h"
#include "device/sound/direct_sound.h"

#include <algorithm>
#include <limits>
#include <mutex>

namespace {

constexpr std::uint32_t end_check_milliseconds = 1000;
constexpr int fade_steps = 100;

/// Keeps a buffer from being freed while the music's feeder is using it.
constinit std::mutex sound_lock;

} // namespace

DSSound::DSSound(DirectSound& owner, std::unique_ptr<platform::SoundBuffer> buffer, int id,
                 std::uint32_t flags)
    : owner_(&owner), buffer_(std::move(buffer)), id_(id), creationFlags_(flags)
{
    buffer_->SetVolume(owner.volumeCeiling);
    owner.sounds_.push_back(this);
}

DSSound::~DSSound()
{
    Free();
}

template <class Action>
HRESULT DSSound::withBuffer(Action action) const
{
    const std::lock_guard lock(sound_lock);
    if (!buffer_)
        return DSERR_INVALIDCALL;
    action(*buffer_);
    return S_OK;
}

HRESULT DSSound::SetVolume(int volume)
{
    if (volume == volume_)
        return S_OK;
    volume_ = volume;
    return withBuffer([this](auto& buffer) {
        buffer.SetVolume(std::min({volume_, volumeLimit, owner_->volumeCeiling}));
    });
}

HRESULT DSSound::SetPan(int pan)
{
    return withBuffer([pan](auto& buffer) { buffer.SetPan(pan); });
}

void DSSound::FadeVolume(int target, std::uint32_t milliseconds)
{
    if (isFreed())
        return;
    fadeStepsLeft_ = fade_steps;
    fadeStep_ = static_cast<int>((std::int64_t{target} - volume_) / fade_steps);
    fadeTarget_ = target;
    timer_.start(milliseconds / fade_steps, [this] { fadeTick(); });
}

void DSSound::fadeTick()
{
    if (--fadeStepsLeft_ > 0) {
        SetVolume(volume_ + fadeStep_);
        return;
    }
    SetVolume(fadeTarget_);
    timer_.stop();
}

HRESULT DSSound::Play(std::uint32_t flags)
{
    return withBuffer([flags](auto& buffer) { buffer.Play(flags); });
}

HRESULT DSSound::Stop()
{
    return withBuffer([](auto& buffer) { buffer.Stop(); });
}

HRESULT DSSound::PlayAndDelete()
{
    return playUntilStopped("DSSound::PlayAndDelete", [this] { Free(); });
}

HRESULT DSSound::PlayAndRelease()
{
    return playUntilStopped("DSSound::PlayAndRelease", [this] {
        timer_.stop();
        const DSSoundPtr maybe_last = std::move(playingItself_);
    });
}

HRESULT DSSound::playUntilStopped(const char* operation, std::function<void()> whenStopped)
{
    const HRESULT result = log_if_failed(operation, Play());
    if (FAILED(result))
        return result;
    playingItself_ = shared_from_this();
    timer_.start(end_check_milliseconds, [this, whenStopped = std::move(whenStopped)] {
        if (!isPlaying())
            whenStopped();
    });
    return result;
}

std::uint32_t DSSound::GetStatus() const
{
    std::uint32_t status = 0;
    withBuffer([&](auto& buffer) { status = buffer.GetStatus(); });
    return status;
}

std::uint32_t DSSound::GetCurrentPosition() const
{
    std::uint32_t position = 0;
    log_if_failed("DSSound::GetCurrentPosition",
                  withBuffer([&](auto& buffer) { position = buffer.GetCurrentPosition(); }));
    return position;
}

double DSSound::GetDuration() const
{
    double seconds = 0.0;
    withBuffer([&](auto& buffer) {
        seconds = static_cast<double>(buffer.size()) / buffer.format().nAvgBytesPerSec;
    });
    return seconds;
}

double DSSound::GetRemainingTime() const
{
    const std::uint32_t status = GetStatus();
    if (status & DSBSTATUS_LOOPING)
        return std::numeric_limits<double>::infinity();
    if (!(status & DSBSTATUS_PLAYING))
        return GetDuration();

    double seconds = 0.0;
    withBuffer([&](auto& buffer) {
        seconds = static_cast<double>(buffer.size() - buffer.GetCurrentPosition()) /
                  buffer.format().nAvgBytesPerSec;
    });
    return seconds;
}

HRESULT DSSound::Write(std::uint32_t offset, std::span<const std::uint8_t> samples)
{
    return withBuffer([&](auto& buffer) { buffer.Write(offset, samples); });
}

void DSSound::Free()
{
    const DSSoundPtr maybe_last = std::move(playingItself_);
    timer_.stop();
    name_.clear();

    const std::lock_guard lock(sound_lock);
    buffer_.reset();
    if (owner_)
        std::erase(owner_->sounds_, this);
    owner_ = nullptr;
}

bool DSSound::isFreed() const
{
    const std::lock_guard lock(sound_lock);
    return !buffer_;
}
