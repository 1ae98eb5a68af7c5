#include "adv/backlog.h"

#include "adv/adv_sound.h"
#include "adv/layers.h"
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

constexpr int kEntryHeight = 96;
constexpr int kShown = 6;
constexpr RECT kArea{120, 60, 1160, 60 + kEntryHeight* kShown};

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
    const int count = static_cast<int>(Backlog::Instance().entries().size());
    const int wheel = in.mouse.wheel;
    const int last = std::max(0, count - kShown);
    if (wheel > 0 || in.keyFires(VK_UP))
        top = std::min(last, top + 1);
    else if ((wheel < 0 || in.keyFires(VK_DOWN)) && top == 0)
        Close();
    else if (wheel < 0 || in.keyFires(VK_DOWN))
        --top;
    if (in.keyPressed(VK_ESCAPE) || in.mousePressed(mouse_button::right))
        Close();
    else if (in.mousePressed(mouse_button::left))
        ReplayVoice(EntryAt(design_pointer()));
    return true;
}

int BacklogViewer::EntryAt(POINT point) const
{
    if (point.x < kArea.left || point.x >= kArea.right || point.y < kArea.top ||
        point.y >= kArea.bottom)
        return -1;
    const int count = static_cast<int>(Backlog::Instance().entries().size());
    const int shown = std::min(kShown, count);
    const int row = (point.y - kArea.top) / kEntryHeight;
    const int index = count - shown - top + row;
    return row < shown && index >= 0 && index < count ? index : -1;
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
    if (!viewer_font) {
        FontDesc desc = DefaultMessageFont();
        desc.scale = ScreenScale();
        D3DFont::Acquire(viewer_font, desc);
    }
    if (!viewer_font)
        return;
    const auto& entries = Backlog::Instance().entries();
    const int count = static_cast<int>(entries.size());
    const int shown = std::min(kShown, count);
    const int hovered = EntryAt(design_pointer());
    for (int row = 0; row < shown; ++row) {
        const int index = count - shown - top + row;
        if (index < 0)
            continue;
        const BacklogEntry& entry = entries[index];
        const float y = static_cast<float>(kArea.top + row * kEntryHeight);
        if (index == hovered) {
            const RECTF band =
                DesignToScreen(RECTF{static_cast<float>(kArea.left), y,
                                     static_cast<float>(kArea.right), y + kEntryHeight - 6});
            D3D_ColorFill(&band, 0x402F8A8A);
        }
        const D3DXVECTOR2 at =
            DesignToScreen(D3DXVECTOR2{static_cast<float>(kArea.left + 60), y + 6});
        if (!entry.name.empty()) {
            viewer_font->color = 0xFFF6C453;
            viewer_font->Draw(static_cast<int>(at.x), static_cast<int>(at.y), entry.name);
        }
        viewer_font->color = 0xFFFBF1D9;
        const float lineStep = viewer_font->height() * 1.3f;
        viewer_font->Draw(static_cast<int>(at.x), static_cast<int>(at.y + lineStep), entry.text);
        if (!entry.voices.empty()) {
            // A speaker mark: the entry's voice plays again when it is clicked.
            const RECTF mark = DesignToScreen(RECTF{static_cast<float>(kArea.left + 16), y + 44,
                                                    static_cast<float>(kArea.left + 34), y + 62});
            D3D_ColorFill(&mark, 0xFFF6C453);
        }
    }
}
