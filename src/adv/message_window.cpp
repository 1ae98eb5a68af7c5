#include "adv/message_window.h"

#include "adv/layers.h"
#include "corex/app_settings.h"
#include "corex/clock.h"
#include "corex/files/file_names.h"
#include "device/font/font.h"
#include "device/graphics/application.h"
#include "device/graphics/screen_quad.h"
#include "device/graphics/state_guards.h"
#include "device/graphics/texture.h"

#include <cmath>

MessageWindows MessageWindowRecords;

namespace {

constexpr D3DCOLOR kWindowColour = 0xD826304F; // night, a little translucent
constexpr D3DCOLOR kRimColour = 0xFFF6C453;    // amber
constexpr D3DCOLOR kShadowColour = 0xC01D1B2E; // ink
constexpr int kFaceSize = 150;

/// The lower window lies along the bottom of the screen, the upper one along its top.
MessageWindowLayout default_look(int index)
{
    MessageWindowLayout look;
    const int top = index == 0 ? 500 : 24;
    look.frame = {80, top, 1200, top + 196};
    look.text = {140, top + 44, 1150, top + 190};
    look.namePlate = {230, top};
    look.face = {96, top + 36};
    return look;
}

int message_font_height()
{
    return static_cast<int>(AppSettings.BaseFontHeight * 1.1);
}

void fill(const RECTF& design, D3DCOLOR colour)
{
    const RECTF screen = DesignToScreen(design);
    D3D_ColorFill(&screen, colour);
}

void draw_panel(const RECT& rect, D3DCOLOR colour, float opacity)
{
    const auto faded = [opacity](D3DCOLOR c) {
        return (c & 0xFFFFFF) | static_cast<D3DCOLOR>((c >> 24) * opacity) << 24;
    };
    const RECTF r = ToRectF(rect);
    fill(r, faded(colour));
    const float rim = 2;
    fill({r.left, r.top, r.right, r.top + rim}, faded(kRimColour));
    fill({r.left, r.bottom - rim, r.right, r.bottom}, faded(kRimColour));
    fill({r.left, r.top, r.left + rim, r.bottom}, faded(kRimColour));
    fill({r.right - rim, r.top, r.right, r.bottom}, faded(kRimColour));
}

D3DCOLOR faded(D3DCOLOR colour, float opacity)
{
    return (colour & 0xFFFFFF) | static_cast<D3DCOLOR>((colour >> 24) * opacity) << 24;
}

} // namespace

struct MessageWindows::Fonts {
    FontDesc desc;
    std::shared_ptr<D3DFont> text;
    std::shared_ptr<D3DFont> ruby;
    std::shared_ptr<D3DFont> name;
};

void MessageWindowRecord::Clear()
{
    pending.clear();
    text.clear();
    layout = {};
    shown = 0;
    waitAllowance = 0;
    cursorShown = false;
    pageEnded = false;
}

FontDesc DefaultMessageFont()
{
    FontDesc desc = GetLanguageFontDescA();
    desc.lf.lfHeight = message_font_height();
    return desc;
}

bool pick_message_font(int selector, FontDesc& out)
{
    switch (selector) {
    case 1: out = DefaultMessageFont(); return true;
    case 2: out = GetDefaultFontDescB(); return true;
    case 3: out = BuildLanguageFontDesc(); return true;
    default: return false;
    }
}

D3DFont* MessageWindows::Font(MessageWindowRecord& record, bool ruby)
{
    if (!D3DApp::GetDevice())
        return nullptr;
    FontDesc desc = record.font;
    if (desc.lf.lfHeight == 0)
        desc = DefaultMessageFont();
    desc.scale = ScreenScale();
    if (!fonts_ || !(fonts_->desc == desc)) {
        fonts_ = std::make_shared<Fonts>();
        fonts_->desc = desc;
        D3DFont::Acquire(fonts_->text, desc);
        FontDesc small = desc;
        small.lf.lfHeight = std::max(8, desc.lf.lfHeight / 2);
        D3DFont::Acquire(fonts_->ruby, small);
        FontDesc name = desc;
        name.lf.lfWeight = FW_BOLD;
        D3DFont::Acquire(fonts_->name, name);
    }
    return ruby ? fonts_->ruby.get() : fonts_->text.get();
}

void MessageWindows::Relayout(MessageWindowRecord& record)
{
    if (record.look.frame.right == 0)
        record.look = default_look(static_cast<int>(&record - records));
    const bool face = !record.faceName.empty();
    const float width = static_cast<float>(record.look.text.right - record.look.text.left -
                                           (face ? kFaceSize + 20 : 0));
    D3DFont* const font = Font(record);
    D3DFont* const ruby = Font(record, true);
    const int fallback = message_font_height();
    const auto measure = [&](std::u16string_view text, bool small) {
        D3DFont* const used = small ? ruby : font;
        if (!used)
            return static_cast<float>(text.size() * (small ? fallback / 2 : fallback) / 2);
        return used->Measure(text, D3DFont::kNoMarkup).cx / ScreenScale();
    };
    record.layout = LayOutMessage(record.text, width, measure, record.colour,
                                  AppSettings.MsgUseRuby != 0);
}

void MessageWindows::Flush()
{
    MessageWindowRecord& record = window();
    if (record.pending.empty())
        return;
    if (record.pageEnded) {
        record.text.clear();
        record.shown = 0;
        record.pageEnded = false;
    }
    for (const std::u16string& piece : record.pending)
        record.text += piece;
    record.pending.clear();
    record.visible = true;
    Relayout(record);
}

void MessageWindows::Advance(double seconds, int textSpeed)
{
    for (MessageWindowRecord& record : records) {
        const float target = record.visible && !hidden ? 1.0f : 0.0f;
        const float step = static_cast<float>(seconds / 0.15);
        record.fade = target > record.fade ? std::min(target, record.fade + step)
                                           : std::max(target, record.fade - step);
        const double each = SecondsPerCluster(textSpeed);
        if (each <= 0)
            record.shown = record.layout.clusters;
        else
            record.shown = std::min<double>(record.layout.clusters, record.shown + seconds / each);
    }
}

void MessageWindows::Complete()
{
    for (MessageWindowRecord& record : records)
        record.shown = record.layout.clusters;
}

void MessageWindows::Draw(bool autoMode, bool skipMode, bool linkWait)
{
    if (!D3DApp::GetDevice())
        return;
    const pellmar::graphic::state_guard_t state;
    for (MessageWindowRecord& record : records) {
        if (record.fade <= 0)
            continue;
        const float opacity = record.fade;
        if (!frame_ && !record.frameName.empty())
            D3DTexture::LoadFile(CreateFileName(file_row::picture, record.frameName), frame_);
        if (frame_ && frame_->texture) {
            const RECTF place = DesignToScreen(ToRectF(record.look.frame));
            D3DTexture::DrawQuad(frame_.get(), place, nullptr, faded(0xFFFFFFFF, opacity));
        } else {
            draw_panel(record.look.frame, kWindowColour, opacity);
        }
        const int index = static_cast<int>(&record - records);
        if (const CLayer* face = AdvLayers.Find(index ? u"_face1" : u"_face0"))
            DrawLayer(*face, opacity);
        D3DFont* const font = Font(record);
        if (!font)
            continue;
        const float scale = ScreenScale();
        if (!record.name.empty() && record.name[0] != u'*') {
            D3DFont* const nameFont = fonts_->name.get();
            const SIZE size = nameFont->Measure(record.name);
            const float w = size.cx / scale + 40;
            const RECT plate{static_cast<int>(record.look.namePlate.x - w / 2),
                             record.look.namePlate.y - 22,
                             static_cast<int>(record.look.namePlate.x + w / 2),
                             record.look.namePlate.y + 20};
            draw_panel(plate, 0xF07B4B7A, opacity); // plum
            const D3DXVECTOR2 at = DesignToScreen(D3DXVECTOR2{
                static_cast<float>(plate.left + 20),
                static_cast<float>(plate.top) + (42 - size.cy / scale) / 2});
            nameFont->color = faded(0xFFFBF1D9, opacity);
            nameFont->Draw(static_cast<int>(at.x), static_cast<int>(at.y), record.name);
        }
        const bool face = !record.faceName.empty();
        const float left = static_cast<float>(record.look.text.left + (face ? kFaceSize + 20 : 0));
        const float lineHeight = font->height() / scale * 1.45f;
        D3DFont* const ruby = fonts_->ruby.get();
        float endX = left;
        float endY = static_cast<float>(record.look.text.top);
        for (const MessageGlyph& glyph : record.layout.glyphs) {
            if (glyph.order >= record.shown)
                break;
            const float y = record.look.text.top + glyph.line * lineHeight -
                            (glyph.ruby ? font->height() / scale * 0.42f : 0);
            D3DFont* const used = glyph.ruby ? ruby : font;
            const D3DXVECTOR2 at = DesignToScreen(D3DXVECTOR2{left + glyph.x, y});
            used->color = faded(kShadowColour, opacity);
            used->Draw(static_cast<int>(at.x + 2), static_cast<int>(at.y + 2), glyph.text);
            used->color = faded(glyph.colour, opacity);
            used->Draw(static_cast<int>(at.x), static_cast<int>(at.y), glyph.text);
            if (!glyph.ruby) {
                endX = left + glyph.x + used->Measure(glyph.text, D3DFont::kNoMarkup).cx / scale;
                endY = record.look.text.top + glyph.line * lineHeight;
            }
        }
        if (record.cursorShown && record.complete() && !linkWait) {
            // The wait cursor: a bobbing triangle, a ring in automatic mode, a double arrow in
            // skip mode.
            const double now = GetElapsedSeconds();
            const float bob = static_cast<float>(std::sin(now * 6) * 3);
            const float x = endX + 10;
            const float y = endY + lineHeight * 0.3f + bob;
            const D3DCOLOR amber = faded(kRimColour, opacity);
            if (skipMode) {
                fill({x, y, x + 6, y + 12}, amber);
                fill({x + 9, y, x + 15, y + 12}, amber);
            } else if (autoMode) {
                fill({x, y, x + 12, y + 3}, amber);
                fill({x, y + 9, x + 12, y + 12}, amber);
                fill({x, y, x + 3, y + 12}, amber);
                fill({x + 9, y, x + 12, y + 12}, amber);
            } else {
                for (int row = 0; row < 6; ++row)
                    fill({x + row, y + row * 2.0f, x + 12 - row, y + row * 2.0f + 2}, amber);
            }
        }
    }
}

void MessageWindows::Release()
{
    fonts_.reset();
    frame_.reset();
    for (MessageWindowRecord& record : records) {
        record.Clear();
        record.visible = false;
        record.fade = 0;
        record.name.clear();
        record.faceName.clear();
        record.look = {};
    }
    hidden = false;
    current = 0;
}

void MessageWindows::ReleaseFrames()
{
    frame_.reset();
    for (MessageWindowRecord& record : records)
        record.nameWidth = -1;
}

void SetFacePicture(std::u16string_view name)
{
    MessageWindowRecord& record = MessageWindowRecords.window();
    const std::u16string layerName = MessageWindowRecords.current ? u"_face1" : u"_face0";
    AdvLayers.Remove(layerName.c_str());
    record.faceName.clear();
    if (!name.empty() && name[0] != u'*') {
        const std::u16string path = CreateFileName(file_row::picture, u"face\\" + std::u16string(name));
        if (CLayer* layer = CreatePictureLayer(LayerKind::picture, layerName, path, 1000, 1, 1, false)) {
            if (record.look.frame.right == 0)
                record.look = default_look(MessageWindowRecords.current);
            layer->position = {static_cast<float>(record.look.face.x),
                               static_cast<float>(record.look.face.y)};
            layer->size = {kFaceSize, kFaceSize};
            record.faceName = name;
        }
    }
    MessageWindowRecords.Relayout(record);
}
