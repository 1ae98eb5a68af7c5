#include "app/crash_guard.h"

#include "corex/app_settings.h"
#include "corex/language/ui_text.h"
#include "platform/host/host.h"

#include <utility>

namespace app::crash_guard {
namespace {

constexpr char16_t notice_caption[] = u"Notice";
constexpr char16_t english_notice_text[] =
    u"The game did not end properly last time.\n"
    u"If this keeps happening, try other display settings or a newer graphics driver.";

/// In the player's language, from the UI text file's section "notice".
const char16_t* notice_text()
{
    const ui_text_table_t* table = find_ui_text_entry("notice", "");
    const char16_t* translated = table ? table->find(u"did_not_end") : nullptr;
    return translated ? translated : english_notice_text;
}

bool armed = false;

bool is_set(Setting& mark)
{
    return mark.load() && mark != 0;
}

void set(Setting& mark, bool value)
{
    if (static_cast<bool>(mark) == value)
        return;
    mark = value;
    mark.store_always();
}

/// The end of a run that went well must be known to the next, even on a full disk.
void clear_for_good(Setting& mark)
{
    mark = 0;
    mark.store_from_reserve();
}

} // namespace

bool last_run_ended_badly()
{
    return is_set(AppSettings.SafetyQuit);
}

bool check_last_run(bool ask)
{
    if (!is_set(AppSettings.SafetyQuit))
        return true;
    if (is_set(AppSettings.SafetyPause)) {
        AppSettings.PauseInactive = 1;
        AppSettings.PauseInactive.store_always();
    }
    return !ask || platform::host().message_box(notice_text(), notice_caption,
                                                MB_OKCANCEL | MB_ICONWARNING) == IDOK;
}

void arm()
{
    armed = true;
    set(AppSettings.SafetyQuit, true);
    set(AppSettings.SafetyPause, false);
}

void disarm()
{
    // A run that was given up at the notice leaves the marks for the next.
    if (!std::exchange(armed, false))
        return;
    clear_for_good(AppSettings.SafetyQuit);
    set(AppSettings.SafetyPause, false);
}

void note_background_play(bool running)
{
    if (armed)
        set(AppSettings.SafetyPause, running);
}

} // namespace app::crash_guard
