#include "app/screenshot.h"

#include "adv/system_flags.h"
#include "app/notices.h"
#include "core/online.h"
#include "corex/app_settings.h"
#include "corex/code_page.h"
#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/files/save_file.h"
#include "corex/format.h"
#include "device/graphics/application.h"
#include "platform/clock.h"
#include "platform/gfx/image.h"
#include "platform/gfx/texture.h"
#include "platform/http.h"

namespace app {
namespace {

struct file_type_t {
    platform::ImageFileFormat format;
    const char16_t* extension;
    const char* content_type;
};

/// In the order of `capture_format_t`.
constexpr file_type_t file_types[] = {
    {platform::ImageFileFormat::Bmp, u".bmp", "image/bmp"},
    {platform::ImageFileFormat::Jpeg, u".jpg", "image/jpeg"},
    {platform::ImageFileFormat::Png, u".png", "image/png"},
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
    return saved_screenshot().path;
}

saved_screenshot_t saved_screenshot()
{
    const file_type_t& type = file_types[static_cast<int>(capture_format())];
    saved_screenshot_t saved{unused_path(type.extension), type.content_type,
                             platform::EncodeImage(last_frame(), type.format)};
    if (saved.bytes.empty() || !SaveFile(saved.path, saved.bytes)) {
        show_screenshot_failure(saved.path);
        return {};
    }
    return saved;
}

bool can_upload_screenshot()
{
    return GetSystemFlag(system_flag::ss_upload_enable) && AppSettings.ConnectNetwork &&
           !upload_server_url().empty();
}

void save_and_upload_screenshot()
{
    saved_screenshot_t saved = saved_screenshot();
    if (saved.path.empty() || !can_upload_screenshot())
        return;
    const std::u16string_view name =
        std::u16string_view(saved.path).substr(saved.path.find_last_of(u"\\/") + 1);
    const screenshot_upload_t picture{wide_to_utf8(name), saved.content_type,
                                      std::move(saved.bytes)};
    show_upload_result(UploadScreenshot(picture, {}));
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
