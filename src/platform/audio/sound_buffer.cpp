#include "platform/audio/sound_buffer.h"

#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

constexpr std::uint32_t highest_rate = 384000;

float amplitude(int volume)
{
    return volume <= DSBVOLUME_MIN ? 0.0f : std::pow(10.0f, static_cast<float>(volume) / 2000.0f);
}

} // namespace

bool SoundBuffer::supports(const WAVEFORMATEX& format)
{
    return format.wFormatTag == WAVE_FORMAT_PCM &&
           (format.nChannels == 1 || format.nChannels == 2) &&
           (format.wBitsPerSample == 8 || format.wBitsPerSample == 16) &&
           format.nBlockAlign == format.nChannels * format.wBitsPerSample / 8 &&
           format.nAvgBytesPerSec == format.nSamplesPerSec * format.nBlockAlign &&
           format.nSamplesPerSec > 0 && format.nSamplesPerSec <= highest_rate;
}

SoundBuffer::SoundBuffer(std::shared_ptr<Mixer> mixer, const WAVEFORMATEX& format,
                         std::uint32_t bytes)
    : mixer_(std::move(mixer)), format_(format), frame_count_(bytes / format.nBlockAlign),
      samples_(frame_count_ * format.nBlockAlign, silent_byte(format))
{
    const std::lock_guard lock(mixer_->mutex_);
    mixer_->buffers_.push_back(this);
}

SoundBuffer::~SoundBuffer()
{
    const std::lock_guard lock(mixer_->mutex_);
    std::erase(mixer_->buffers_, this);
}

void SoundBuffer::Write(std::uint32_t offset, std::span<const std::uint8_t> data)
{
    offset %= size();
    const std::size_t total = std::min<std::size_t>(data.size(), size());
    const std::size_t before_end = std::min<std::size_t>(total, size() - offset);

    const std::lock_guard lock(mixer_->mutex_);
    std::copy_n(data.begin(), before_end, samples_.begin() + offset);
    std::copy_n(data.begin() + before_end, total - before_end, samples_.begin());
}

void SoundBuffer::Play(std::uint32_t flags)
{
    const std::lock_guard lock(mixer_->mutex_);
    playing_ = true;
    looping_ = (flags & DSBPLAY_LOOPING) != 0;
}

void SoundBuffer::Stop()
{
    const std::lock_guard lock(mixer_->mutex_);
    playing_ = false;
}

std::uint32_t SoundBuffer::GetStatus() const
{
    const std::lock_guard lock(mixer_->mutex_);
    if (!playing_)
        return 0;
    return looping_ ? DSBSTATUS_PLAYING | DSBSTATUS_LOOPING : DSBSTATUS_PLAYING;
}

std::uint32_t SoundBuffer::GetCurrentPosition() const
{
    const std::lock_guard lock(mixer_->mutex_);
    return frame_ * format_.nBlockAlign;
}

void SoundBuffer::SetVolume(int volume)
{
    const std::lock_guard lock(mixer_->mutex_);
    volume_ = std::clamp(volume, DSBVOLUME_MIN, DSBVOLUME_MAX);
}

void SoundBuffer::SetPan(int pan)
{
    const std::lock_guard lock(mixer_->mutex_);
    pan_ = std::clamp(pan, DSBPAN_LEFT, DSBPAN_RIGHT);
}

/// Resamples by linear interpolation and adds the result to the interleaved `stereo`.
void SoundBuffer::add_to(std::span<float> stereo)
{
    const float gains[Mixer::channels] = {amplitude(volume_) * amplitude(std::min(0, -pan_)),
                                          amplitude(volume_) * amplitude(std::min(0, pan_))};
    for (std::size_t at = 0; playing_ && at < stereo.size(); at += Mixer::channels) {
        const std::uint32_t after_last = looping_ ? 0 : frame_;
        const std::uint32_t next = frame_ + 1 < frame_count_ ? frame_ + 1 : after_last;
        const float blend = static_cast<float>(phase_) / Mixer::rate;
        for (int side = 0; side < Mixer::channels; ++side) {
            const int channel = std::min(side, format_.nChannels - 1);
            const float from = sample(frame_, channel);
            stereo[at + side] += gains[side] * (from + blend * (sample(next, channel) - from));
        }
        advance(1);
    }
}

void SoundBuffer::advance(std::uint64_t output_frames)
{
    const std::uint64_t phase = phase_ + output_frames * format_.nSamplesPerSec;
    const std::uint64_t frame = frame_ + phase / Mixer::rate;
    phase_ = static_cast<std::uint32_t>(phase % Mixer::rate);
    if (frame < frame_count_)
        frame_ = static_cast<std::uint32_t>(frame);
    else if (looping_)
        frame_ = static_cast<std::uint32_t>(frame % frame_count_);
    else {
        playing_ = false;
        frame_ = 0;
        phase_ = 0;
    }
}

/// One sample on the 16-bit scale.
float SoundBuffer::sample(std::uint32_t frame, int channel) const
{
    const std::uint8_t* const bytes = samples_.data() + std::size_t{frame} * format_.nBlockAlign;
    if (format_.wBitsPerSample == 8)
        return static_cast<float>((bytes[channel] - silent_byte(format_)) * 256);
    std::int16_t value;
    std::memcpy(&value, bytes + channel * sizeof value, sizeof value);
    return value;
}

} // namespace platform
