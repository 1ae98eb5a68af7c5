#include "adv/backlog.h"

#include "adv/adv_sound.h"
#include "adv/layers.h"
#include "adv/message_text.h"
#include "adv/message_window.h"
#include "corex/app_settings.h"
#include "device/font/font.h"
#include "device/graphics/application.h"
#include "device/graphics/screen_quad.h"
#include "device/graphics/state_guards.h"
#include "device/input/input_snapshot.h"
#include "platform/host/host.h"

#include <algorithm>

BacklogViewer BacklogView;

namespace {

constexpr RECT kArea{120, 60, 1160, 636};
/// The text stands this far right of the area's edge, after the speaker mark.
constexpr int kTextIndent = 60;
constexpr int kRightMargin = 24;
constexpr float kEntryPadding = 6;
constexpr float kEntryGap = 12;
constexpr float kLineSpacing = 1.3f;

std::shared_ptr<D3DFont> viewer_font;

POINT design_pointer()
{
    if (!platform::has_host())
        return {-1, -1};
    const POINT pointer = platform::host().pointer_position();
    const D3DXVECTOR2 offset = ScreenOffset();
    const float scale = ScreenScale();
    return {static_cast<int>((pointer.x - offset.x) / scale),
            static_cast<int>((pointer.y - offset.y) / scale)};
}

const std::shared_ptr<D3DFont>& acquire_viewer_font()
{
    if (!viewer_font && D3DApp::GetDevice()) {
        FontDesc desc = DefaultMessageFont();
        desc.scale = ScreenScale();
        D3DFont::Acquire(viewer_font, desc);
    }
    return viewer_font;
}

/// A design pixel's share of a line, as the viewer's font sets it.
float line_height()
{
    const auto& font = acquire_viewer_font();
    return font ? font->height() * kLineSpacing / ScreenScale() : 32;
}

/// An entry's text broken into the lines that fit beside the speaker mark.
std::vector<std::u16string> wrapped_lines(std::u16string_view text)
{
    const auto& font = acquire_viewer_font();
    if (!font)
        return {std::u16string(text)};
    const float width = (kArea.right - kArea.left - kTextIndent - kRightMargin) * ScreenScale();
    const auto measure = [&](std::u16string_view piece, bool) {
        return static_cast<float>(font->Measure(piece).cx);
    };
    const MessageLayout layout = LayOutMessage(text, width, measure, 0xFFFFFFFF, false);
    std::vector<std::u16string> lines(static_cast<std::size_t>(std::max(layout.lines, 1)));
    for (const MessageGlyph& glyph : layout.glyphs) {
        std::u16string& line = lines[static_cast<std::size_t>(glyph.line)];
        // A wrapped line does not begin with the blank that it broke at.
        if (line.empty() && (glyph.text == u" " || glyph.text == u"\u3000"))
            continue;
        if (glyph.text != u"\n")
            line += glyph.text;
    }
    return lines;
}

/// One entry on the page: where it stands, in design pixels, and its lines.
struct ShownEntry {
    int index = 0;
    float top = 0;
    float bottom = 0;
    std::vector<std::u16string> lines;
};

/// The entries that fit, from the one `skipped` places before the newest at the bottom, upwards.
std::vector<ShownEntry> lay_out_page(int skipped)
{
    const auto& entries = Backlog::Instance().entries();
    const float line = line_height();
    std::vector<ShownEntry> shown;
    float bottom = static_cast<float>(kArea.bottom);
    for (int index = static_cast<int>(entries.size()) - 1 - skipped; index >= 0; --index) {
        const BacklogEntry& entry = entries[static_cast<std::size_t>(index)];
        ShownEntry placed{index, 0, bottom, wrapped_lines(entry.text)};
        const int rows = static_cast<int>(placed.lines.size()) + (entry.name.empty() ? 0 : 1);
        placed.top = bottom - kEntryPadding * 2 - rows * line;
        // The newest entry shows even when it alone is taller than the page.
        if (placed.top < kArea.top && !shown.empty())
            break;
        bottom = placed.top - kEntryGap;
        shown.push_back(std::move(placed));
    }
    std::reverse(shown.begin(), shown.end());
    return shown;
}

} // namespace

Backlog& Backlog::Instance()
{
    static Backlog backlog;
    return backlog;
}

void Backlog::AddEntry(std::u16string_view text, std::u16string_view name, int,
                       std::u16string_view voice, int, std::u16string_view extra, int)
{
    BacklogEntry entry{std::u16string(text), std::u16string(name), {}, std::u16string(extra)};
    entry.voices = std::move(pendingVoices_);
    pendingVoices_.clear();
    if (!voice.empty())
        entry.voices.emplace_back(voice);
    entries_.push_back(std::move(entry));
    while (entries_.size() > kCapacity)
        entries_.pop_front();
}

void Backlog::Clear()
{
    entries_.clear();
    pendingVoices_.clear();
}

void BacklogViewer::Open()
{
    if (Backlog::Instance().entries().empty())
        return;
    open = true;
    top = 0;
    opened_at_ = design_pointer();
    pointed_ = false;
}

void BacklogViewer::Close()
{
    open = false;
    viewer_font.reset();
}

bool BacklogViewer::Update()
{
    if (!open)
        return false;
    const InputSnapshot& in = input_snapshot();
    const POINT pointer = design_pointer();
    pointed_ = pointed_ || pointer.x != opened_at_.x || pointer.y != opened_at_.y;
    const int count = static_cast<int>(Backlog::Instance().entries().size());
    const int wheel = in.mouse.wheel;
    const int last = std::max(0, count - 1);
    // The pad goes through it with its direction and leaves it with its cancel button.
    const bool older = wheel > 0 || in.keyFires(VK_UP) || in.stickFires(StickDirection::up);
    const bool newer = wheel < 0 || in.keyFires(VK_DOWN) || in.stickFires(StickDirection::down);
    if (older)
        top = std::min(last, top + 1);
    else if (newer && top == 0)
        Close();
    else if (newer)
        --top;
    if (in.keyPressed(VK_ESCAPE) || in.mousePressed(mouse_button::right) ||
        in.padPressed(pad_button::b))
        Close();
    else if (in.mousePressed(mouse_button::left))
        ReplayVoice(EntryAt(design_pointer()));
    return true;
}

int BacklogViewer::EntryAt(POINT point) const
{
    if (point.x < kArea.left || point.x >= kArea.right)
        return -1;
    for (const ShownEntry& entry : lay_out_page(top))
        if (point.y >= entry.top && point.y < entry.bottom)
            return entry.index;
    return -1;
}

void BacklogViewer::ReplayVoice(int entry)
{
    const auto& entries = Backlog::Instance().entries();
    if (entry < 0 || entry >= static_cast<int>(entries.size()))
        return;
    StopAllVoices();
    for (const std::u16string& voice : entries[entry].voices)
        PlayVoice(voice);
}

void BacklogViewer::Draw()
{
    if (!open || !D3DApp::GetDevice())
        return;
    const pellmar::graphic::state_guard_t state;
    const RECTF shade = DesignToScreen(RECTF{0, 0, 1280, 720});
    D3D_ColorFill(&shade, 0xE01D1B2E);
    const auto& font = acquire_viewer_font();
    if (!font)
        return;
    const auto& entries = Backlog::Instance().entries();
    const float line = line_height();
    const int hovered = pointed_ ? EntryAt(design_pointer()) : -1;
    const auto left = static_cast<float>(kArea.left);
    for (const ShownEntry& shown : lay_out_page(top)) {
        const BacklogEntry& entry = entries[static_cast<std::size_t>(shown.index)];
        if (shown.index == hovered) {
            const RECTF band = DesignToScreen(
                RECTF{left, shown.top, static_cast<float>(kArea.right), shown.bottom});
            D3D_ColorFill(&band, 0x402F8A8A);
        }
        float y = shown.top + kEntryPadding;
        const auto draw_line = [&](std::u16string_view text, D3DCOLOR colour) {
            const D3DXVECTOR2 at = DesignToScreen(D3DXVECTOR2{left + kTextIndent, y});
            font->color = colour;
            font->Draw(static_cast<int>(at.x), static_cast<int>(at.y), text);
            y += line;
        };
        if (!entry.name.empty())
            draw_line(entry.name, 0xFFF6C453);
        for (const std::u16string& text : shown.lines)
            draw_line(text, 0xFFFBF1D9);
        if (!entry.voices.empty()) {
            // A speaker mark: the entry's voice plays again when it is clicked.
            const float mark_top = shown.top + kEntryPadding + line * 0.5f;
            const RECTF mark = DesignToScreen(RECTF{left + 16, mark_top, left + 34, mark_top + 18});
            D3D_ColorFill(&mark, 0xFFF6C453);
        }
    }
}
