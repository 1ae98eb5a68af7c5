#include "adv/message_window.h"

#include "adv/layers.h"
#include "adv/save_point.h"
#include "adv/sprite/scenario_sprite.h"
#include "corex/app_settings.h"
#include "corex/clock.h"
#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/registry.h"
#include "device/font/font.h"
#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "device/graphics/screen_quad.h"
#include "device/graphics/state_guards.h"
#include "device/graphics/texture.h"
#include "platform/gfx/device.h"
#include "platform/gfx/format.h"

#include <cmath>
#include <optional>

MessageWindows MessageWindowRecords;

namespace {

constexpr D3DCOLOR kWindowColour = 0xD826304F; // night, a little translucent
constexpr D3DCOLOR kReadColour = 0xFF8FC7E8;   // sky: a page that was read before
/// The density of the setting "WndColor" that gives the window its own.
constexpr std::uint32_t kDefaultDensity = 0x99;
constexpr D3DCOLOR kRimColour = 0xFFF6C453;    // amber
constexpr D3DCOLOR kShadowColour = 0xC01D1B2E; // ink
constexpr int kFaceSize = 150;
constexpr std::u16string_view kCursorSprite = u"zuvo";
/// Above the window, for its name plate.
constexpr float kPlateRoom = 24;
/// What the look of a settled window depends on.
std::u16string cache_key(const MessageWindowRecord& record)
{
    std::u16string key = record.text;
    key += record.pageRead ? u'r' : u'n';
    for (const std::u16string* part : {&record.name, &record.faceName, &record.frameName})
        key += u'\x1' + *part;
    key += u'\x1' + std::u16string(1, static_cast<char16_t>(record.font.lf.lfHeight));
    key += static_cast<char16_t>(record.colour >> 16);
    key += static_cast<char16_t>(record.colour & 0xFFFF);
    return key;
}

} // namespace

/// The lower window lies along the bottom of the screen, the upper one along its top. Four lines
/// of text, two of them with ruby, fit inside with a margin below.
MessageWindowLayout DefaultMessageLook(int index)
{
    MessageWindowLayout look;
    constexpr int height = 220;
    const int top = index == 0 ? 720 - 24 - height : 24;
    look.frame = {80, top, 1200, top + height};
    look.text = {140, top + 42, 1150, top + height - 6};
    look.namePlate = {230, top};
    look.face = {96, top + (height - kFaceSize) / 2};
    return look;
}

int MessageFontHeight()
{
    return static_cast<int>(AppSettings.BaseFontHeight * 1.1);
}

namespace {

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

namespace {

/// The player's choice of face and weight for messages, when one is stored.
std::optional<LOGFONTW> chosen_message_font;

} // namespace

void LoadMessageFont()
{
    LOGFONTW stored;
    chosen_message_font.reset();
    if (RegReadValue(u"main", u"MessageFont", stored) && !stored.face().empty())
        chosen_message_font = stored;
}

FontDesc DefaultMessageFont()
{
    FontDesc desc = GetLanguageFontDescA();
    if (chosen_message_font) {
        desc.lf.set_face(chosen_message_font->face());
        desc.lf.lfWeight = chosen_message_font->lfWeight;
    }
    desc.lf.lfHeight = MessageFontHeight();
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
        // The layout has taken the tags out: what is left is text, brackets and all.
        for (const auto& each : {fonts_->text, fonts_->ruby})
            if (each)
                each->drawFlags |= D3DFont::kNoMarkup;
        FontDesc name = desc;
        name.lf.lfWeight = FW_BOLD;
        D3DFont::Acquire(fonts_->name, name);
    }
    return ruby ? fonts_->ruby.get() : fonts_->text.get();
}

void MessageWindows::Relayout(MessageWindowRecord& record)
{
    if (record.look.frame.right == 0)
        record.look = DefaultMessageLook(static_cast<int>(&record - records));
    const bool face = !record.faceName.empty();
    const float width = static_cast<float>(record.look.text.right - record.look.text.left -
                                           (face ? kFaceSize + 20 : 0));
    D3DFont* const font = Font(record);
    D3DFont* const ruby = Font(record, true);
    const int fallback = MessageFontHeight();
    const auto measure = [&](std::u16string_view text, bool small) {
        D3DFont* const used = small ? ruby : font;
        if (!used)
            return static_cast<float>(text.size() * (small ? fallback / 2 : fallback) / 2);
        return used->Measure(text, D3DFont::kNoMarkup).cx / ScreenScale();
    };
    const bool readColour =
        record.pageRead && AppSettings.MsgAlreadyColor != 0 && record.colour == 0xFFFBF1D9;
    record.layout =
        LayOutMessage(record.text, width, measure, readColour ? kReadColour : record.colour,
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
    // A replay passes its pages by unseen: only the last is laid out, when it ends.
    if (!IsReplaying())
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

D3DXVECTOR2 MessageWindows::DrawContent(MessageWindowRecord& record, float opacity)
{
    {
        if (!frame_ && !record.frameName.empty())
            D3DTexture::LoadFile(CreateFileName(file_row::picture, record.frameName), frame_);
        if (frame_ && frame_->texture) {
            const RECTF place = DesignToScreen(ToRectF(record.look.frame));
            D3DTexture::DrawQuad(frame_.get(), place, nullptr, faded(0xFFFFFFFF, opacity));
        } else {
            draw_panel(record.look.frame, window_colour_, opacity);
        }
        const int index = static_cast<int>(&record - records);
        if (const CLayer* face = AdvLayers.Find(index ? u"_face1" : u"_face0"))
            DrawLayer(*face, opacity);
        D3DFont* const font = Font(record);
        if (!font)
            return {};
        const float scale = ScreenScale();
        if (!record.name.empty() && record.name[0] != u'*') {
            D3DFont* const nameFont = fonts_->name.get();
            const SIZE size = nameFont->Measure(record.name);
            const float w = size.cx / scale + 40;
            const RECT plate{
                static_cast<int>(record.look.namePlate.x - w / 2), record.look.namePlate.y - 22,
                static_cast<int>(record.look.namePlate.x + w / 2), record.look.namePlate.y + 20};
            draw_panel(plate, 0xF07B4B7A, opacity); // plum
            const D3DXVECTOR2 at = DesignToScreen(
                D3DXVECTOR2{static_cast<float>(plate.left + 20),
                            static_cast<float>(plate.top) + (42 - size.cy / scale) / 2});
            nameFont->color = faded(0xFFFBF1D9, opacity);
            nameFont->Draw(static_cast<int>(at.x), static_cast<int>(at.y), record.name);
        }
        const bool face = !record.faceName.empty();
        const float left = static_cast<float>(record.look.text.left + (face ? kFaceSize + 20 : 0));
        const float fontHeight = font->height() / scale;
        const std::vector<float> lineTops = MessageLineTops(record.layout);
        const auto lineTop = [&](int line) {
            const bool known = line >= 0 && line < static_cast<int>(lineTops.size());
            return record.look.text.top +
                   (known ? lineTops[static_cast<std::size_t>(line)] : line * kMessageLinePitch) *
                       fontHeight;
        };
        D3DFont* const ruby = fonts_->ruby.get();
        float endX = left;
        float endY = static_cast<float>(record.look.text.top);
        // Clusters that follow one another in a line and a colour are drawn as one run.
        struct Run {
            D3DFont* font;
            float x;
            float y;
            D3DCOLOR colour;
            std::u16string text;
            float end;
        };
        std::vector<Run> runs;
        // The run that base text, and the one that ruby, would go on with.
        std::optional<std::size_t> open[2];
        for (const MessageGlyph& glyph : record.layout.glyphs) {
            if (glyph.order >= record.shown)
                break;
            const float y = lineTop(glyph.line) - (glyph.ruby ? fontHeight * kMessageRubyRise : 0);
            D3DFont* const used = glyph.ruby ? ruby : font;
            const float width = used->Measure(glyph.text, D3DFont::kNoMarkup).cx / scale;
            const float x = left + glyph.x;
            std::optional<std::size_t>& last = open[glyph.ruby ? 1 : 0];
            Run* const run = last ? &runs[*last] : nullptr;
            if (run && run->y == y && run->colour == glyph.colour &&
                std::abs(run->end - x) < 0.5f) {
                run->text += glyph.text;
                run->end = x + width;
            } else {
                last = runs.size();
                runs.push_back({used, x, y, glyph.colour, glyph.text, x + width});
            }
            if (!glyph.ruby) {
                endX = x + width;
                endY = lineTop(glyph.line);
            }
        }
        for (const bool shadow : {true, false}) {
            for (const Run& run : runs) {
                const D3DXVECTOR2 at = DesignToScreen(D3DXVECTOR2{run.x, run.y});
                const int offset = shadow ? 2 : 0;
                run.font->color = faded(shadow ? kShadowColour : run.colour, opacity);
                run.font->Draw(static_cast<int>(at.x) + offset, static_cast<int>(at.y) + offset,
                               run.text);
            }
        }
        return {endX, endY};
    }
}

CSprite* MessageWindows::CursorSprite()
{
    if (!cursorSpriteSought_) {
        cursorSpriteSought_ = true;
        // A game without the sprite has the drawn cursor below, which is no fault to report.
        if (is_exist_data_file(CreateFileName(file_row::sprite, kCursorSprite)))
            cursorSprite_ = CSprite::Create(kCursorSprite);
        if (cursorSprite_ && !cursorSprite_->data->animations.empty())
            cursorSprite_->Play(&cursorSprite_->data->animations.front(), 0,
                                SpriteFlags::kPlaying | SpriteFlags::kLoop);
    }
    return cursorSprite_.get();
}

void MessageWindows::DrawCursor(D3DXVECTOR2 end, float opacity, bool autoMode, bool skipMode)
{
    const float lineHeight =
        fonts_ && fonts_->text ? fonts_->text->height() / ScreenScale() * kMessageLinePitch : 39;
    const float endX = end.x;
    const float endY = end.y;
    if (CSprite* sprite = CursorSprite()) {
        const D3DXVECTOR2 at = DesignToScreen(D3DXVECTOR2{endX + 16, endY + lineHeight * 0.5f});
        sprite->position.x = at.x;
        sprite->position.y = at.y;
        sprite->scale = {ScreenScale(), ScreenScale(), 1};
        sprite->color = faded(0xFFFFFFFF, opacity);
        sprite->DrawScreen();
        return;
    }
    {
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

D3DXVECTOR2 MessageWindows::DrawCached(MessageWindowRecord& record)
{
    WindowCache& cache = caches_[&record - records];
    if (!record.complete() || record.fade < 1) {
        cache.key.clear();
        return DrawContent(record, record.fade);
    }
    // The window with its plate above it, in whole pixels of the screen.
    const RECTF design = ToRectF(record.look.frame);
    const RECTF screen =
        DesignToScreen(RECTF{design.left, design.top - kPlateRoom, design.right, design.bottom});
    const RECT pixels{
        static_cast<int>(std::floor(screen.left)), static_cast<int>(std::floor(screen.top)),
        static_cast<int>(std::ceil(screen.right)), static_cast<int>(std::ceil(screen.bottom))};
    const std::u16string key = cache_key(record);
    platform::GraphicsDevice& device = *D3DApp::GetDevice();
    if (key != cache.key || !cache.texture || cache.size.cx != pixels.width() ||
        cache.size.cy != pixels.height()) {
        cache.key.clear();
        if (!cache.texture || cache.size.cx != pixels.width() || cache.size.cy != pixels.height()) {
            cache.texture.reset();
            cache.size = {pixels.width(), pixels.height()};
            if (FAILED(D3DTexture::CreateNew(cache.texture, cache.size.cx, cache.size.cy,
                                             D3DFMT_A8R8G8B8)))
                cache.texture.reset();
        }
        if (!cache.texture)
            return DrawContent(record, record.fade);
        const auto target = device.GetRenderTarget();
        D3D_SetRenderTarget(cache.texture.get());
        device.Clear(D3DCLEAR_TARGET, 0, 1.0f, 0);
        {
            // What is drawn here is kept premultiplied, so that it blends as it would have.
            const render_state_guard alpha[] = {{D3DRS_SEPARATEALPHABLENDENABLE, true},
                                                {D3DRS_SRCBLENDALPHA, D3DBLEND_ONE},
                                                {D3DRS_DESTBLENDALPHA, D3DBLEND_INVSRCALPHA}};
            const ScopedDrawShift shift(
                {static_cast<float>(pixels.left), static_cast<float>(pixels.top)});
            cache.end = DrawContent(record, 1);
        }
        device.SetRenderTarget(target);
        cache.key = key;
    }
    const render_state_guard premultiplied[] = {{D3DRS_SRCBLEND, D3DBLEND_ONE},
                                                {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}};
    const RECTF place = ToRectF(pixels);
    const RECTF source{0, 0, static_cast<float>(cache.size.cx), static_cast<float>(cache.size.cy)};
    D3DTexture::DrawQuad(cache.texture.get(), place, &source, 0xFFFFFFFF);
    return cache.end;
}

void MessageWindows::Draw(bool autoMode, bool skipMode, bool linkWait, CursorPlace cursor)
{
    if (!D3DApp::GetDevice())
        return;
    const pellmar::graphic::state_guard_t state;
    for (MessageWindowRecord& record : records) {
        if (record.fade <= 0)
            continue;
        const D3DXVECTOR2 end = DrawCached(record);
        if (cursor == CursorPlace::none || !record.cursorShown || !record.complete() || linkWait)
            continue;
        // In the corner it stands one line above the text area's foot, by its right edge.
        const RECT& text = record.look.text;
        const D3DXVECTOR2 corner{static_cast<float>(text.right) - 22,
                                 static_cast<float>(text.bottom) - 39};
        DrawCursor(cursor == CursorPlace::corner ? corner : end, record.fade, autoMode, skipMode);
    }
}

void MessageWindows::Release()
{
    fonts_.reset();
    cursorSprite_.reset();
    cursorSpriteSought_ = false;
    for (WindowCache& cache : caches_)
        cache = {};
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

void MessageWindows::ApplyColour(D3DCOLOR setting)
{
    // The setting tints the window's own night blue, and its density scales the window's.
    D3DCOLOR colour = 0;
    for (int shift = 0; shift < 24; shift += 8)
        colour |= (((kWindowColour >> shift) & 0xFF) * ((setting >> shift) & 0xFF) / 255) << shift;
    const std::uint32_t density =
        std::min<std::uint32_t>(255, (kWindowColour >> 24) * (setting >> 24) / kDefaultDensity);
    window_colour_ = colour | density << 24;
    for (WindowCache& cache : caches_)
        cache.key.clear();
}

void MessageWindows::ReleaseFrames()
{
    frame_.reset();
    for (WindowCache& cache : caches_)
        cache = {};
    for (MessageWindowRecord& record : records)
        record.nameWidth = -1;
}

void ApplyMessageWindowColor()
{
    MessageWindowRecords.ApplyColour(static_cast<D3DCOLOR>(AppSettings.WndColor));
}

void SetFacePicture(std::u16string_view name)
{
    MessageWindowRecord& record = MessageWindowRecords.window();
    const std::u16string layerName = MessageWindowRecords.current ? u"_face1" : u"_face0";
    AdvLayers.Remove(layerName.c_str());
    record.faceName.clear();
    if (!name.empty() && name[0] != u'*') {
        const std::u16string path =
            CreateFileName(file_row::picture, u"face\\" + std::u16string(name));
        if (CLayer* layer =
                CreatePictureLayer(LayerKind::picture, layerName, path, 1000, 1, 1, false)) {
            if (record.look.frame.right == 0)
                record.look = DefaultMessageLook(MessageWindowRecords.current);
            layer->position = {static_cast<float>(record.look.face.x),
                               static_cast<float>(record.look.face.y)};
            layer->size = {kFaceSize, kFaceSize};
            record.faceName = name;
        }
    }
    MessageWindowRecords.Relayout(record);
}
