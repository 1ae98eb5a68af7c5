#pragma once

#include "corex/files/data_stream.h"
#include "device/sound/music.h"
#include "platform/audio/wave_format.h"

#include <optional>
#include <string>

/// A piece of music as an endless run of samples: its file, followed by whatever its mode asks for.
class MusicReader {
public:
    /// Nothing when the file is missing or holds no samples.
    static std::optional<MusicReader> open(std::u16string_view path, MusicMode mode);

    /// The first file's. A loop file is taken to have the same.
    const WAVEFORMATEX& format() const { return format_; }
    /// Bytes of samples in the file that is being read.
    std::uint32_t size() const { return current_.size; }
    MusicMode mode() const { return mode_; }

    /// Fills all of `out`. What a file lacks, and all after the end of a piece played once, is
    /// silent.
    void read(std::span<std::uint8_t> out);

private:
    struct Track {
        std::unique_ptr<data_stream_t> file;
        WAVEFORMATEX format;
        std::uint32_t size = 0;
    };

    static std::optional<Track> openTrack(std::u16string_view path);
    MusicReader(Track first, MusicMode mode);
    void startOver();

    Track current_;
    std::optional<Track> loop_;
    WAVEFORMATEX format_;
    MusicMode mode_;
    std::uint32_t position_ = 0;
};

/// The loop file of an intro: the character before the extension goes up by one.
std::u16string MusicLoopPath(std::u16string_view intro);
