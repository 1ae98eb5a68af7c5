#include "app/screenshot.h"

#include "app/notices.h"
#include "corex/app_settings.h"
#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/files/save_file.h"
#include "corex/format.h"
#include "device/graphics/application.h"
#include "platform/clock.h"
#include "platform/gfx/image.h"
#include "platform/gfx/texture.h"

namespace app {
namespace {

struct file_type_t {
    platform::ImageFileFormat format;
    const char16_t* extension;
};

/// In the order of `capture_format_t`.
constexpr file_type_t file_types[] = {
    {platform::ImageFileFormat::Bmp, u".bmp"},
    {platform::ImageFileFormat::Jpeg, u".jpg"},
    {platform::ImageFileFormat::Png, u".png"},
};

std::u16string unused_path(const char16_t* extension)
{
    const platform::calendar_time_t now = platform::local_time();
    for (int number = 1;; ++number) {
        const std::u16string name =
            format_text(u"image\\%04d%02d%02d_%02d%02d%02d_%02d%s", now.year, now.month, now.day,
                        now.hour, now.minute, now.second, number, extension);
        const std::u16string path = CreateFileNameByBase(user_file_row::document, name);
        if (!is_exist_data_file(path))
            return path;
    }
}

} // namespace

capture_format_t capture_format()
{
    const int stored = AppSettings.CaptureFormat;
    const bool known = stored >= 0 && stored < std::ssize(file_types);
    return known ? static_cast<capture_format_t>(stored) : capture_format_t::png;
}

void set_capture_format(capture_format_t format)
{
    AppSettings.CaptureFormat = static_cast<int>(format);
    AppSettings.CaptureFormat.store();
}

std::u16string save_screenshot()
{
    const file_type_t& type = file_types[static_cast<int>(capture_format())];
    const std::u16string path = unused_path(type.extension);
    const auto bytes = platform::EncodeImage(last_frame(), type.format);
    if (!bytes.empty() && SaveFile(path, bytes))
        return path;
    show_screenshot_failure(path);
    return {};
}

platform::Image last_frame()
{
    platform::Image frame = D3DApp::Device().GetBackBuffer()->Read();
    for (D3DCOLOR& pixel : frame.pixels)
        pixel |= 0xFF000000;
    frame.hasAlpha = false;
    return frame;
}

} // namespace app
