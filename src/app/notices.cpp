#include "app/notices.h"

#include "corex/code_page.h"
#include "corex/format.h"
#include "corex/language/ui_text.h"
#include "corex/product.h"
#include "device/graphics/dialog_box.h"
#include "platform/host/host.h"

namespace app {
namespace {

/// A text of the UI text file's section "notice", or else the English one.
template <class... Args>
std::u16string notice_text(std::u16string_view key, const char16_t* english, const Args&... args)
{
    const ui_text_table_t* table = find_ui_text_entry("notice", "");
    const char16_t* translated = table ? table->find(key) : nullptr;
    return format_text(translated ? translated : english, args...);
}

} // namespace

int show_notice(std::u16string_view text, std::uint32_t type, std::u16string_view caption)
{
    const std::u16string title = GetVersionStrings().title;
    EnableDialogBox(true);
    const int answer = platform::host().message_box(text, caption.empty() ? title : caption, type);
    EnableDialogBox(false);
    return answer;
}

void show_version()
{
    const version_strings_t names = GetVersionStrings();
    const program_version_t version = GetProgramFileInfo();
    show_notice(notice_text(u"version", u"%s\nVersion %d.%d.%d\n%s", names.product, version.major,
                            version.minor, version.revision, names.brand),
                MB_OK | MB_ICONINFORMATION);
}

void show_mode_failure()
{
    show_notice(notice_text(u"mode_failure", u"The screen mode could not be changed."),
                MB_OK | MB_ICONWARNING);
}

void show_screenshot_failure(std::u16string_view path)
{
    show_notice(notice_text(u"screenshot_failure", u"The screenshot could not be saved:\n%s", path),
                MB_OK | MB_ICONWARNING);
}

void show_upload_result(bool uploaded)
{
    if (uploaded)
        show_notice(notice_text(u"upload_done", u"The screenshot was uploaded."),
                    MB_OK | MB_ICONINFORMATION);
    else
        show_notice(notice_text(u"upload_failure", u"The screenshot could not be uploaded."),
                    MB_OK | MB_ICONWARNING);
}

void show_script_failure(std::string_view report)
{
    show_notice(utf8_to_wide(script_failure_text(report)), MB_OK | MB_ICONERROR);
}

void show_damaged_data(std::u16string_view report)
{
    show_notice(utf8_to_wide(damaged_data_text(report)), MB_OK | MB_ICONERROR);
}

std::string missing_data_text(std::string_view folder)
{
    return wide_to_utf8(notice_text(u"missing_data",
                                    u"The game's data (*.pak) was not found in this folder:\n%s",
                                    utf8_to_wide(folder)));
}

std::string graphics_failure_text(std::string_view reason)
{
    return wide_to_utf8(notice_text(u"graphics_failure", u"The graphics could not be started.\n%s",
                                    utf8_to_wide(reason)));
}

std::string damaged_data_text(std::u16string_view report)
{
    return wide_to_utf8(notice_text(u"damaged_data",
                                    u"The game's data is damaged, and it cannot go on.\n%s", report));
}

std::string script_failure_text(std::string_view report)
{
    return wide_to_utf8(notice_text(u"script_failure", u"The game's script cannot go on.\n%s",
                                    utf8_to_wide(report)));
}

} // namespace app
