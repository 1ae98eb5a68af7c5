#include "kit/sound.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include <vorbis/vorbisenc.h>

namespace sample {
namespace {

using file_bytes_t = std::vector<std::uint8_t>;

float clipped(float sample)
{
    return std::isnan(sample) ? 0 : std::clamp(sample, -1.0f, 1.0f);
}

template <class T>
void put(file_bytes_t& out, T value)
{
    for (std::size_t i = 0; i < sizeof value; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> 8 * i));
}

void put_tag(file_bytes_t& out, std::string_view tag)
{
    for (const char letter : tag)
        out.push_back(letter);
}

class vorbis_encoder_t {
public:
    vorbis_encoder_t(int channels, int rate, float quality)
    {
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, channels, rate, quality) != 0)
            throw std::runtime_error("Vorbis has no mode for this rate and quality");
        vorbis_analysis_init(&state_, &info_);
        vorbis_block_init(&state_, &block_);
        ogg_stream_init(&stream_, stream_serial);
        write_headers();
    }

    vorbis_encoder_t(const vorbis_encoder_t&) = delete;
    vorbis_encoder_t& operator=(const vorbis_encoder_t&) = delete;

    ~vorbis_encoder_t()
    {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&state_);
        vorbis_info_clear(&info_);
    }

    void write(const float* samples, int frames)
    {
        float** buffers = vorbis_analysis_buffer(&state_, frames);
        for (int i = 0; i < frames * info_.channels; ++i)
            buffers[i % info_.channels][i / info_.channels] = clipped(samples[i]);
        encode(frames);
    }

    file_bytes_t finish()
    {
        encode(0);
        take_pages(ogg_stream_flush);
        return std::move(file_);
    }

private:
    /// Fixed, so that the same sound gives the same file.
    static constexpr int stream_serial = 1;

    void write_headers()
    {
        vorbis_comment comment;
        vorbis_comment_init(&comment);
        ogg_packet headers[3];
        vorbis_analysis_headerout(&state_, &comment, &headers[0], &headers[1], &headers[2]);
        for (ogg_packet& header : headers)
            ogg_stream_packetin(&stream_, &header);
        take_pages(ogg_stream_flush);
        vorbis_comment_clear(&comment);
    }

    void encode(int frames)
    {
        vorbis_analysis_wrote(&state_, frames);
        while (vorbis_analysis_blockout(&state_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            for (ogg_packet packet; vorbis_bitrate_flushpacket(&state_, &packet) == 1;)
                ogg_stream_packetin(&stream_, &packet);
            take_pages(ogg_stream_pageout);
        }
    }

    void take_pages(int (*next_page)(ogg_stream_state*, ogg_page*))
    {
        for (ogg_page page; next_page(&stream_, &page) != 0;) {
            file_.insert(file_.end(), page.header, page.header + page.header_len);
            file_.insert(file_.end(), page.body, page.body + page.body_len);
        }
    }

    vorbis_info info_;
    vorbis_dsp_state state_;
    vorbis_block block_;
    ogg_stream_state stream_;
    file_bytes_t file_;
};

} // namespace

std::vector<std::uint8_t> encode_wav(const sound_t& sound)
{
    constexpr std::uint32_t format_size = 16;
    constexpr std::uint32_t header_size_after_length = 36;
    constexpr std::uint16_t format_pcm = 1;
    constexpr std::uint16_t sample_size = sizeof(std::int16_t);
    const std::uint32_t data_size = sound.samples.size() * sample_size;

    file_bytes_t wav;
    put_tag(wav, "RIFF");
    put(wav, header_size_after_length + data_size);
    put_tag(wav, "WAVEfmt ");
    put(wav, format_size);
    put(wav, format_pcm);
    put<std::uint16_t>(wav, sound.channels);
    put<std::uint32_t>(wav, sound.rate);
    put<std::uint32_t>(wav, sound.rate * sound.channels * sample_size);
    put<std::uint16_t>(wav, sound.channels * sample_size);
    put<std::uint16_t>(wav, sample_size * 8);
    put_tag(wav, "data");
    put(wav, data_size);
    for (const float sample : sound.samples)
        put(wav, static_cast<std::int16_t>(std::lround(clipped(sample) * INT16_MAX)));
    return wav;
}

std::vector<std::uint8_t> encode_ogg(const sound_t& sound, float quality)
{
    constexpr std::size_t frames_at_once = 1024;

    vorbis_encoder_t encoder(sound.channels, sound.rate, quality);
    for (std::size_t frame = 0; frame < sound.frames(); frame += frames_at_once) {
        encoder.write(&sound.samples[frame * sound.channels],
                      static_cast<int>(std::min(frames_at_once, sound.frames() - frame)));
    }
    return encoder.finish();
}

} // namespace sample
