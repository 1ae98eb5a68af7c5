#include "adv/message_box.h"

#include "adv/backlog.h"
#include "adv/choice_menu.h"
#include "adv/message_text.h"
#include "adv/message_window.h"
#include "adv/system_flags.h"
#include "corex/app_settings.h"

#include <memory>

namespace {

constexpr D3DCOLOR kHighlight = 0xFF0090FF;
constexpr D3DCOLOR kApart = 0xFFF6C453;
constexpr std::uint32_t kStyleFlag = 128;
/// The box's x comes in pixels of the design screen; a window is placed by fractions of it.
constexpr float kDesignWidth = 1280;

std::unique_ptr<CMenu> box;
bool box_read = false;

std::vector<std::u16string> lines_of(std::u16string_view text)
{
    std::vector<std::u16string> lines(1);
    int depth = 0; // A "/" between braces is a reading's, not a new line.
    for (std::size_t at = 0; at < text.size(); ++at) {
        depth += text[at] == u'{' ? 1 : text[at] == u'}' && depth > 0 ? -1 : 0;
        if (text[at] == u'\r' || text[at] == u'\n') {
            // A carriage return, a line feed or the two together end a line.
            lines.emplace_back();
            if (text.substr(at, 2) == u"\r\n")
                ++at;
        } else if (text[at] == u'/' && depth == 0) {
            lines.emplace_back();
        } else {
            lines.back() += text[at];
        }
    }
    return lines;
}

/// The line without the parts from "{" to "}", as the backlog keeps it.
std::u16string without_braces(std::u16string_view line)
{
    std::u16string kept;
    int depth = 0;
    for (const char16_t unit : line) {
        if (unit == u'{')
            ++depth;
        else if (unit == u'}' && depth > 0)
            --depth;
        else if (depth == 0)
            kept += unit;
    }
    return kept;
}

} // namespace

void AdvCmd_Message(float x, std::u16string_view text, bool style, const FontDesc* font)
{
    CloseMessageBox();
    box = std::make_unique<CMenu>();
    const int lineHeight = static_cast<int>(AppSettings.BaseFontHeight * 1.2);
    box->Setup(
        {x / kDesignWidth, 0.5f}, 0, lineHeight,
        [](CMenu&, CMenu&, int, int, void*) {
            box_read = true;
            return 1;
        },
        nullptr);
    box->SetFont(font ? *font : DefaultMessageFont());
    box->windowFlags = style ? kStyleFlag : CMenu::kCancelable;
    box->message = true;
    std::u16string logged;
    for (const std::u16string& line : lines_of(text)) {
        const bool highlighted = line.starts_with(u"*");
        const bool apart = line.starts_with(u"+");
        const std::u16string shown = highlighted || apart ? line.substr(1) : line;
        box->AddItem(shown, 0, highlighted ? kHighlight : apart ? kApart : 0xFFFBF1D9);
        logged += (logged.empty() ? u"" : u"\n") + without_braces(shown);
    }
    if (!GetSystemFlag(system_flag::disable_log))
        Backlog::Instance().AddEntry(logged, u"", 0, u"", 0, u"", 0);
    box->Open();
    box->Activate();
}

bool IsMessageBoxShown()
{
    return box != nullptr;
}

bool UpdateMessageBox()
{
    if (!box)
        return false;
    box_read = false;
    box->Update();
    // The box goes once its update is over, never inside it.
    if (box_read)
        CloseMessageBox();
    return true;
}

void CloseMessageBox()
{
    box.reset();
    box_read = false;
}
