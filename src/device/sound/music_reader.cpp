#include "device/sound/music_reader.h"

#include "corex/log.h"
#include "platform/audio/sound_buffer.h"
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <array>

namespace {

std::optional<platform::WavInfo> read_header(data_stream_t& file)
{
    std::array<std::uint8_t, platform::wav_header_size> header;
    return platform::read_wav_header(std::span(header).first(file.read(header)));
}

} // namespace

std::u16string MusicLoopPath(std::u16string_view intro)
{
    std::u16string path(intro);
    if (const std::size_t dot = path.rfind(u'.'); dot != path.npos && dot > 0)
        ++path[dot - 1];
    return path;
}

std::optional<MusicReader> MusicReader::open(std::u16string_view path, MusicMode mode)
{
    auto first = openTrack(path);
    if (!first)
        return std::nullopt;
    MusicReader reader(std::move(*first), mode);
    if (mode == MusicMode::intro_and_loop)
        reader.loop_ = openTrack(MusicLoopPath(path));
    return reader;
}

std::optional<MusicReader::Track> MusicReader::openTrack(std::u16string_view path)
{
    auto file = open_data_file(path);
    if (!file)
        return std::nullopt;
    const auto header = read_header(*file);
    if (!header || !platform::SoundBuffer::supports(header->format) ||
        header->data_size < header->format.nBlockAlign) {
        debug_printf(u"%S:WAV Error(%s): %S", "dslib", path, "The file holds no playable samples.");
        return std::nullopt;
    }
    // Half a frame at the end would swap the channels, or the bytes of every sample, at each loop.
    const std::uint32_t size = header->data_size - header->data_size % header->format.nBlockAlign;
    return Track{std::move(file), header->format, size};
}

MusicReader::MusicReader(Track first, MusicMode mode)
    : current_(std::move(first)), format_(current_.format), mode_(mode)
{
}

void MusicReader::read(std::span<std::uint8_t> out)
{
    std::ranges::fill(out, platform::silent_byte(format_));
    while (!out.empty()) {
        // A piece's end is followed at once by its next round, or by its loop file: an intro
        // shorter than the ring goes on into its loop without the ring's rest of silence between.
        if (position_ == current_.size) {
            if (mode_ == MusicMode::once)
                return;
            startOver();
        }
        const std::size_t count = std::min<std::size_t>(out.size(), current_.size - position_);
        current_.file->read(out.first(count));
        position_ += static_cast<std::uint32_t>(count);
        out = out.subspan(count);
    }
}

void MusicReader::startOver()
{
    position_ = 0;
    if (loop_) {
        current_ = std::move(*loop_);
        loop_.reset();
        return;
    }
    current_.file->rewind();
    read_header(*current_.file);
}
