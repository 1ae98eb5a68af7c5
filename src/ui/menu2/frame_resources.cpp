#include "ui/menu2/frame_resources.h"

#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/format.h"
#include "corex/log.h"
#include "device/graphics/texture.h"
#include "ui/menu2/drawing_state.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace menu2 {
namespace {

constexpr int picture_count = static_cast<int>(FramePicture::side_buttons) + 1;

std::optional<FrameMetrics> metrics;
std::array<std::shared_ptr<D3DTexture>, picture_count> pictures;

/// Far beyond any frame picture's measures: a number past it is no measure but damage.
constexpr std::int32_t largest_measure = 4096;

bool is_measure(std::int32_t value)
{
    return value >= -largest_measure && value <= largest_measure;
}

FrameMetrics read_metrics()
{
    FrameMetrics read;
    const std::u16string path = CreateFileName(file_row::data, u"mainFrame");
    const auto file = load_data_file(path);
    if (file && file->size() == sizeof read)
        std::memcpy(static_cast<void*>(&read), file->data(), sizeof read);
    else if (file)
        debug_printf(u"error: mainFrame size error. %d != %d", sizeof read, file->size());
    std::array<std::int32_t, sizeof read / 4> words;
    std::memcpy(words.data(), static_cast<const void*>(&read), sizeof read);
    if (!std::ranges::all_of(words, is_measure)) {
        debug_printf(u"error: %s: measures beyond %d; the frames are drawn without them", path,
                     largest_measure);
        return {};
    }
    return read;
}

std::shared_ptr<D3DTexture> load_picture(int number)
{
    const FullSizeTextures full_size;
    std::shared_ptr<D3DTexture> picture;
    D3DTexture::LoadFile(CreateFileName(file_row::picture, format_text(u"frame%d", number)),
                         picture);
    return picture && picture->texture ? picture : nullptr;
}

} // namespace

const FrameMetrics& GetFrameMetrics()
{
    if (!metrics)
        metrics = read_metrics();
    return *metrics;
}

std::shared_ptr<D3DTexture> GetFrameTexture(FramePicture picture)
{
    const int number = static_cast<int>(picture);
    if (!pictures[number] || !pictures[number]->texture)
        pictures[number] = load_picture(number);
    return pictures[number];
}

void LoadFrameResources()
{
    GetFrameMetrics();
    for (int number = 0; number < picture_count; ++number)
        GetFrameTexture(FramePicture{number});
}

void ReleaseFrameResources()
{
    metrics.reset();
    pictures = {};
}

} // namespace menu2
