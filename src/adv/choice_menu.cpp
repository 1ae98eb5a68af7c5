#include "adv/choice_menu.h"

#include "adv/layers.h"
#include "adv/message_window.h"
#include "corex/app_settings.h"
#include "corex/files/data_files.h"
#include "device/font/font.h"
#include "device/graphics/application.h"
#include "device/graphics/screen_quad.h"
#include "device/graphics/state_guards.h"
#include "device/graphics/texture.h"
#include "device/input/input_snapshot.h"
#include "device/sound/sound_effects.h"
#include "platform/host/host.h"

#include <algorithm>
#include <cmath>

MenuLook MenuDefaultLook;
AdvMouseTrackingRecord AdvMouseTracking;

namespace {

std::vector<CMenu*>& live_menus()
{
    static std::vector<CMenu*> menus;
    return menus;
}

CMenu* active_menu = nullptr;
CSelectMenu* current_select = nullptr;
D3DXVECTOR2 next_menu_position{0.5f, 0.5f};

constexpr int kPadding = 18;
constexpr D3DCOLOR kRim = 0xFFF6C453;

POINT design_pointer()
{
    if (!platform::has_host())
        return {-100000, -100000};
    const POINT pointer = platform::host().pointer_position();
    const D3DXVECTOR2 offset = ScreenOffset();
    const float scale = ScreenScale();
    return {static_cast<int>((pointer.x - offset.x) / scale),
            static_cast<int>((pointer.y - offset.y) / scale)};
}

void fill(const RECT& rect, D3DCOLOR colour)
{
    const RECTF place = DesignToScreen(ToRectF(rect));
    D3D_ColorFill(&place, colour);
}

} // namespace

CMenu::CMenu()
{
    live_menus().push_back(this);
}

CMenu::~CMenu()
{
    std::erase(live_menus(), this);
    if (active_menu == this)
        active_menu = nullptr;
    if (current_select == this)
        current_select = nullptr;
}

const std::vector<CMenu*>& CMenu::Live()
{
    return live_menus();
}

bool CMenu::IsLive(const CMenu* menu)
{
    return std::ranges::find(live_menus(), menu) != live_menus().end();
}

CMenu* CMenu::Active()
{
    return active_menu;
}

CMenu* CMenu::Setup(D3DXVECTOR2 position, int width, int lineHeight, Callback call, void* data)
{
    position_ = position;
    width_ = width;
    // The line height comes in pixels of the screen, as the base font height is; the window is
    // laid out in the design's, so that it stands as tall on any screen.
    itemHeight = std::max(8, static_cast<int>(std::lround(lineHeight / ScreenScale())) + 10);
    callback = std::move(call);
    user = data;
    return this;
}

void CMenu::SetFrame(std::u16string_view path)
{
    frameTexture_.reset();
    if (!path.empty())
        D3DTexture::LoadFile(path, frameTexture_);
}

void CMenu::SetFont(const FontDesc& desc)
{
    fontDesc_ = desc;
    font_.reset();
}

void CMenu::AddItem(std::u16string_view text, std::uint32_t flags, D3DCOLOR colour)
{
    auto item = std::make_unique<Item>();
    item->text = text;
    item->flags = flags;
    item->colour = colour;
    item->value = static_cast<std::int32_t>(items.size());
    items.push_back(std::move(item));
}

void CMenu::Open()
{
    if (!font_ && D3DApp::GetDevice()) {
        FontDesc desc = fontDesc_.lf.lfHeight ? fontDesc_ : DefaultMessageFont();
        // The font's height is the screen's already; its scale makes it so only once.
        desc.lf.lfHeight = static_cast<int>(std::lround(desc.lf.lfHeight / ScreenScale()));
        desc.scale = ScreenScale();
        D3DFont::Acquire(font_, desc);
    }
    int widest = 240;
    const auto measure = [&](const std::u16string& text) {
        return font_ ? static_cast<int>(font_->Measure(text).cx / ScreenScale())
                     : static_cast<int>(text.size() * 14);
    };
    for (const auto& item : items)
        widest = std::max(widest, measure(item->text) + 2 * kPadding);
    // The caption heads the list and is written inside the same frame.
    if (!caption.empty())
        widest = std::max(widest, measure(caption) + 2 * kPadding);
    const int width = width_ > 0 ? width_ : std::min(1000, widest + 40);
    const int captionHeight = caption.empty() ? 0 : itemHeight;
    const int height = static_cast<int>(items.size()) * itemHeight + captionHeight + 2 * kPadding;
    const int cx = static_cast<int>(position_.x * 1280);
    const int cy = static_cast<int>(position_.y * 720);
    frame = {cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2};
    list = {frame.left + kPadding, frame.top + kPadding + captionHeight, frame.right - kPadding,
            frame.bottom - kPadding};
    opened = true;
    current = std::clamp(current, 0, std::max(0, static_cast<int>(items.size()) - 1));
    // The pointer chooses a row once it moves over the list; resting where it was when the list
    // opened, whether the player or the game put it there, it leaves the row that the keys have.
    AdvMouseTracking.pointer = design_pointer();
}

void CMenu::Activate()
{
    active_menu = this;
    AdvMouseTracking.pointer = design_pointer();
}

bool CMenu::GetItemRect(RECT& out, int index) const
{
    if (index >= static_cast<int>(items.size()))
        return false;
    if (index < 0)
        index = current;
    RECT rect{0, 0, list.right - list.left, itemHeight};
    rect = rect.moved(list.left, index * itemHeight - scroll + list.top);
    rect.top = std::max(list.top, std::min(list.bottom, rect.top));
    rect.bottom = std::max(list.top, std::min(list.bottom, rect.bottom));
    out = rect;
    return true;
}

int CMenu::CallCallback(int kind, int index)
{
    return callback ? callback(*this, *this, kind, index, user) : 0;
}

int CMenu::ItemAt(POINT point) const
{
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        RECT rect;
        if (GetItemRect(rect, i) && point.x >= rect.left && point.x < rect.right &&
            point.y >= rect.top && point.y < rect.bottom)
            return i;
    }
    return -1;
}

bool CMenu::Enabled(int index) const
{
    return index >= 0 && index < static_cast<int>(items.size()) &&
           !(items[index]->flags & kDisabled);
}

void CMenu::Move(int step)
{
    const int count = static_cast<int>(items.size());
    for (int tries = 0; tries < count; ++tries) {
        current = (current + step + count) % count;
        if (Enabled(current)) {
            pellmar::sound::play_se(pellmar::sound::cue::adjust);
            return;
        }
    }
}

void CMenu::Choose(int index)
{
    if (!Enabled(index)) {
        pellmar::sound::play_se(pellmar::sound::cue::refuse);
        return;
    }
    current = index;
    CallCallback(1, index);
}

bool CMenu::Update()
{
    if (!opened || items.empty())
        return false;
    const InputSnapshot& in = input_snapshot();
    const POINT pointer = design_pointer();
    const int hovered = ItemAt(pointer);
    const POINT last = AdvMouseTracking.pointer;
    if ((pointer.x != last.x || pointer.y != last.y) && hovered >= 0 && Enabled(hovered))
        current = hovered;
    AdvMouseTracking.pointer = pointer;
    if (in.keyFires(VK_UP) || in.stickFires(StickDirection::up))
        Move(-1);
    else if (in.keyFires(VK_DOWN) || in.stickFires(StickDirection::down))
        Move(1);
    const bool decided =
        in.keyPressed(VK_RETURN) || in.keyPressed(VK_SPACE) || in.padPressed(pad_button::a);
    if (message && (decided || in.mousePressed(mouse_button::left)))
        CallCallback(1, current);
    else if (in.mousePressed(mouse_button::left) && hovered >= 0)
        Choose(hovered);
    else if (decided)
        Choose(current);
    else if ((windowFlags & kCancelable) &&
             (in.keyPressed(VK_ESCAPE) || in.mousePressed(mouse_button::right) ||
              in.padPressed(pad_button::b)))
        CallCallback(2, -1);
    else
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (items[i]->shortcut && in.keyPressed(items[i]->shortcut))
                Choose(i);
    return true;
}

void CMenu::Draw()
{
    if (!opened || !D3DApp::GetDevice())
        return;
    const pellmar::graphic::state_guard_t state;
    const D3DTexture* const picture =
        frameTexture_ ? frameTexture_.get() : MenuDefaultLook.frames[0].get();
    if (picture && picture->texture) {
        const RECTF place = DesignToScreen(ToRectF(frame));
        D3DTexture::DrawQuad(picture, place);
    } else {
        fill(frame, MenuDefaultLook.colour);
        fill({frame.left, frame.top, frame.right, frame.top + 2}, kRim);
        fill({frame.left, frame.bottom - 2, frame.right, frame.bottom}, kRim);
        fill({frame.left, frame.top, frame.left + 2, frame.bottom}, kRim);
        fill({frame.right - 2, frame.top, frame.right, frame.bottom}, kRim);
    }
    if (!font_)
        return;
    const float scale = ScreenScale();
    const auto text_at = [&](int x, int top, std::u16string_view text, D3DCOLOR colour) {
        const D3DXVECTOR2 at = DesignToScreen(D3DXVECTOR2{
            static_cast<float>(x), top + (itemHeight - font_->height() / scale) / 2.0f});
        font_->color = 0xC01D1B2E;
        font_->Draw(static_cast<int>(at.x) + 2, static_cast<int>(at.y) + 2, text);
        font_->color = colour;
        font_->Draw(static_cast<int>(at.x), static_cast<int>(at.y), text);
    };
    if (!caption.empty())
        text_at(list.left, frame.top + kPadding, caption, 0xFFF6C453);
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        RECT rect;
        if (!GetItemRect(rect, i) || rect.bottom <= rect.top)
            continue;
        if (i == current && !message)
            fill(rect, 0x802F8A8A); // teal
        const Item& item = *items[i];
        const D3DCOLOR colour = (item.flags & kDisabled) ? 0xFF8A8FA0 : item.colour;
        text_at(rect.left + 8, rect.top, item.text, colour);
    }
}

CSelectMenu::CSelectMenu()
{
    windowFlags = kChoices;
}

void CSelectMenu::AddChoice(std::u16string_view text, std::int32_t value, std::uint32_t flags,
                            D3DCOLOR colour, std::u16string_view extra, char16_t shortcut)
{
    AddItem(text, flags, colour == 0xFFFFFFFF ? 0xFFFBF1D9 : colour);
    Item& item = *items.back();
    item.value = value;
    item.extra = extra;
    if (shortcut >= u'a' && shortcut <= u'z')
        shortcut = static_cast<char16_t>(shortcut - 32);
    item.shortcut = shortcut;
}

void CSelectMenu::Run(int cursor, bool cancelable)
{
    windowFlags = kChoices | (cancelable ? kCancelable : 0);
    current = std::max(0, cursor);
    chosen = -1;
    finished = false;
    callback = [](CMenu&, CMenu& self, int kind, int index, void*) {
        auto& menu = static_cast<CSelectMenu&>(self);
        menu.chosen = kind == 1 ? index : -1;
        menu.finished = true;
        return 1;
    };
    Open();
    KeepAboveMessageWindow();
    if (!Enabled(current))
        Move(1);
    Activate();
}

/// A long list would cover the question that the message window asks: it goes up until it
/// ends above the window, as far as the top of the screen allows.
void CSelectMenu::KeepAboveMessageWindow()
{
    const MessageWindowRecord& window = MessageWindowRecords.window();
    if (!window.visible || window.look.frame.right == 0)
        return;
    constexpr int gap = 30; // room for the name plate on the window's edge
    constexpr int top_margin = 8;
    const int floor = window.look.frame.top - gap;
    // One too long to end above it even from the top of the screen draws its rows closer, as
    // far as its letters allow.
    const int room = floor - top_margin;
    if (font_ && frame.bottom - frame.top > room) {
        const int rows = static_cast<int>(items.size()) + (caption.empty() ? 0 : 1);
        const int letters = static_cast<int>(std::ceil(font_->height() / ScreenScale())) + 2;
        const int squeezed = std::max(letters, (room - 2 * kPadding) / std::max(rows, 1));
        if (squeezed < itemHeight) {
            itemHeight = squeezed;
            Open();
        }
    }
    const int rise = std::min(frame.bottom - floor, frame.top - top_margin);
    if (rise <= 0)
        return;
    frame = frame.moved(0, -rise);
    list = list.moved(0, -rise);
}

void SetMenuDefaultFrame(std::u16string_view path)
{
    const std::size_t dot = path.rfind(u'.');
    const std::u16string_view stem = dot == path.npos ? path : path.substr(0, dot);
    const std::u16string_view extension = dot == path.npos ? u"" : path.substr(dot);
    for (int i = 0; i < 5; ++i) {
        MenuDefaultLook.frames[i].reset();
        const std::u16string name =
            std::u16string(stem) + static_cast<char16_t>(u'0' + i) + std::u16string(extension);
        if (is_exist_data_file(name))
            D3DTexture::LoadFile(name, MenuDefaultLook.frames[i]);
    }
}

CSelectMenu* NewSelectMenu(const FontDesc* desc)
{
    RemoveSelectMenu();
    auto* menu = new CSelectMenu;
    menu->SetFont(desc ? *desc : DefaultMessageFont());
    const int lineHeight = static_cast<int>(AppSettings.BaseFontHeight * 1.2);
    const D3DXVECTOR2 at = next_menu_position.x != 0.5f || next_menu_position.y != 0.5f
                               ? next_menu_position
                               : MenuDefaultLook.position;
    menu->Setup(at, 0, lineHeight, nullptr, nullptr);
    next_menu_position = {0.5f, 0.5f};
    current_select = menu;
    return menu;
}

void RemoveSelectMenu()
{
    if (current_select && CMenu::IsLive(current_select))
        delete current_select;
    current_select = nullptr;
}

CSelectMenu* CurrentSelectMenu()
{
    return current_select && CMenu::IsLive(current_select) ? current_select : nullptr;
}

void DestroyAllMenus()
{
    while (!live_menus().empty())
        delete live_menus().back();
}
