#include "device/sound/music_stream.h"

#include "device/sound/direct_sound.h"

#include <utility>

namespace {

/// A second and a half of CD-quality sound.
constexpr std::uint32_t ring_size = 0x40000;
constexpr std::uint32_t smallest_refill = 0x8000;
constexpr std::chrono::milliseconds refill_period{100};

} // namespace

std::unique_ptr<MusicStream> MusicStream::create(MusicReader reader)
{
    const bool refilled = reader.size() >= ring_size || reader.mode() == MusicMode::intro_and_loop;
    const std::uint32_t bytes = refilled ? ring_size : reader.size();
    DSSoundPtr ring;
    if (FAILED(DirectSound::CreateBuffer(ring, DSBCAPS_CTRLVOLUME, reader.format(), {}, bytes)))
        return nullptr;
    return std::make_unique<MusicStream>(std::move(reader), std::move(ring), bytes, refilled);
}

MusicStream::MusicStream(MusicReader reader, DSSoundPtr ring, std::uint32_t bytes, bool refilled)
    : reader_(std::move(reader)), ring_(std::move(ring)),
      playFlags_(refilled || reader_.mode() != MusicMode::once ? DSBPLAY_LOOPING : 0),
      scratch_(bytes)
{
    write(bytes);
    if (refilled)
        feeder_ =
            DirectSound::instance()->output().start_feeder(refill_period, [this] { refill(); });
}

void MusicStream::pause()
{
    interrupted_ = interrupted_ || ring_->isPlaying();
    ring_->Stop();
}

void MusicStream::resume()
{
    if (std::exchange(interrupted_, false))
        ring_->Play(playFlags_);
}

void MusicStream::refill()
{
    if (!ring_->isPlaying())
        return;
    const std::uint32_t played = (ring_->GetCurrentPosition() - writePosition_) % ring_size;
    if (played >= smallest_refill)
        write(played);
}

void MusicStream::write(std::uint32_t bytes)
{
    const auto samples = std::span(scratch_).first(bytes);
    reader_.read(samples);
    ring_->Write(writePosition_, samples);
    writePosition_ = (writePosition_ + bytes) % ring_size;
}
