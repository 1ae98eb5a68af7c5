#include "ui/balloon.h"

#include "corex/app_settings.h"
#include "corex/files/file_names.h"
#include "device/font/font.h"
#include "device/graphics/guards.h"
#include "device/graphics/texture.h"
#include "ui/menu2/drawing_state.h"
#include "ui/walk_list.h"

#include <algorithm>

using pellmar::graphic::device_sampler_state_guard;

namespace {

using BalloonList = menu2::CBaseContainer<CBalloon>;

constexpr D3DCOLOR black = 0xFF000000;
constexpr D3DCOLOR title_color = 0xFF40C0FF;
constexpr int cells_across = 4;
constexpr int tail_column = 3;
constexpr int image_cells = 4;
constexpr double image_lift = 1.4; ///< From the balloon's bottom, in cells.
constexpr int line_gap_percent = 20;

/// Never destroyed, since balloons may outlive any other static.
BalloonList& balloons()
{
    static auto* const list = new BalloonList;
    return *list;
}

BalloonPtr make_balloon(POINT anchor, std::uint32_t flags)
{
    std::shared_ptr<D3DTexture> picture;
    D3DTexture::LoadFile(CreateFileName(file_row::picture, u"balloon"), picture);
    return picture ? std::make_unique<CBalloon>(std::move(picture), anchor, flags) : nullptr;
}

FontDesc default_font()
{
    FontDesc desc = GetLanguageFontDescB();
    desc.lf.lfHeight = AppSettings.BaseFontHeight;
    desc.lf.lfWeight = FW_BOLD;
    return desc;
}

/// Of a rectangle that is too large, the right and bottom edges stay inside.
RECT held_inside(RECT rect, const RECT& area)
{
    rect = rect.moved(std::max(area.left - rect.left, 0), std::max(area.top - rect.top, 0));
    return rect.moved(std::min(area.right - rect.right, 0), std::min(area.bottom - rect.bottom, 0));
}

} // namespace

CBalloon::CBalloon(std::shared_ptr<D3DTexture> frameTexture, POINT anchor, std::uint32_t flags)
    : frameTexture(std::move(frameTexture)), flags(flags), anchorX(anchor.x), anchorY(anchor.y)
{
    balloons().push_front(*this);
}

CBalloon::~CBalloon()
{
    balloons().remove(*this);
    Notify(BalloonPhase::destroyed);
}

bool CBalloon::Notify(BalloonPhase phase, POINT origin)
{
    return callback && callback(*this, phase, origin);
}

SIZE CBalloon::CellSize() const
{
    if (!frameTexture)
        return {};
    return {static_cast<int>(frameTexture->textureWidth / cells_across),
            static_cast<int>(frameTexture->textureHeight / cells_across)};
}

void CBalloon::Place()
{
    const int cell = CellSize().cy;
    const int height = rect.bottom;
    int top = anchorY - height / 2;
    if (!(flags & balloon_flag::centred)) {
        top = anchorY < height ? anchorY + cell + lineHeight : anchorY - height;
        top += hideTail ? cell : -cell;
    }
    rect = rect.moved(anchorX - rect.right / 2, top);
}

void CBalloon::FitContent(int width, int height)
{
    const SIZE cell = CellSize();
    const int frame_rows = flags & balloon_flag::centred ? 2 : 3;
    rect = {0, 0, width + 2 * cell.cx, height + frame_rows * cell.cy};
    Place();
}

void CBalloon::Draw()
{
    flags |= balloon_flag::drawn;
    if (Notify(BalloonPhase::before_draw))
        return;

    const texture_stage_guard texture;
    const pellmar::graphic::fvf_guard fvf;
    const sampler_filter_guard filter(D3DTEXF_POINT);
    const device_sampler_state_guard clamping[] = {{0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP},
                                                   {0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP}};
    const render_state_guard blending[] = {{D3DRS_ALPHABLENDENABLE, true},
                                           {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                                           {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}};
    const menu2::ScopedValue confined(
        rect, flags & balloon_flag::unconfined ? rect : held_inside(rect, AppSettings.view_rect));

    if (!(flags & balloon_flag::no_frame)) {
        DrawFrame();
        if (!hideTail)
            DrawTail();
    }
    if (contentGate >= 0.0)
        DrawContents();
    Notify(BalloonPhase::after_draw, ContentOrigin());
}

void CBalloon::DrawFrame() const
{
    const auto [cw, ch] = CellSize();
    const int xs[] = {rect.left, rect.left + cw, rect.right - cw, rect.right};
    const int ys[] = {rect.top, rect.top + ch, rect.bottom - ch, rect.bottom};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const RECT source = RECT{0, 0, cw, ch}.moved(column * cw, row * ch);
            const RECT piece{xs[column], ys[row], xs[column + 1], ys[row + 1]};
            D3DTexture::DrawRect(frameTexture.get(), piece, &source, frameColor);
        }
    }
}

void CBalloon::DrawTail() const
{
    const auto [cw, ch] = CellSize();
    const bool on_top = (flags & balloon_flag::tail_on_top) ||
                        (!(flags & balloon_flag::tail_at_bottom) && anchorY < rect.top);
    const RECT tail{0, 0, cw, 2 * ch};
    RECT source = tail.moved(tail_column * cw, 0);
    if (on_top)
        std::swap(source.top, source.bottom);
    const int top = on_top ? rect.top - ch - 1 : rect.bottom - ch;
    D3DTexture::DrawRect(frameTexture.get(), tail.moved(anchorX - cw / 2, top), &source,
                         frameColor);
}

POINT CBalloon::ContentOrigin() const
{
    const SIZE cell = CellSize();
    return {rect.left + (image ? 1 + image_cells : 1) * cell.cx, rect.top + cell.cy};
}

BalloonTextStates::BalloonTextStates()
    : states_{{D3DRS_ZENABLE, false},
              {D3DRS_ZWRITEENABLE, false},
              {D3DRS_ALPHATESTENABLE, true},
              {D3DRS_ALPHAFUNC, D3DCMP_GREATER},
              {D3DRS_ALPHAREF, 0}}
{
}

void CBalloon::DrawContents()
{
    const BalloonTextStates states;
    auto [x, y] = ContentOrigin();
    if (title) {
        DrawText(x, y, *title, title_color);
        y += lineHeight;
    }
    for (std::size_t begin = 0; begin < body.size();) {
        const std::size_t end = std::min(body.find(u'\n', begin), body.size());
        if (end > begin) {
            DrawText(x, y, std::u16string_view(body).substr(begin, end - begin), black);
            y += lineHeight;
        }
        begin = end + 1;
    }
    if (image) {
        const auto [cw, ch] = CellSize();
        const RECT place = RECT{0, -image_cells * ch, image_cells * cw, 0}.moved(
            rect.left + cw, rect.bottom - static_cast<int>(ch * image_lift));
        D3DTexture::DrawRect(image.get(), place);
    }
}

void CBalloon::DrawText(int x, int y, std::u16string_view text, D3DCOLOR color)
{
    if (!font || text.empty())
        return;
    const auto pass = [&](int offset, D3DCOLOR pass_color) {
        font->color = pass_color;
        font->carriedColor = 0;
        font->Draw(x + offset, y + offset, text);
    };
    if (color != black)
        pass(1, black);
    pass(0, color);
    // A faint second coat makes the strokes a little heavier.
    if (const int faint = alpha_of(color) / 4; faint > 0)
        pass(0, with_alpha(color, faint));
}

BalloonPtr CreateBalloon(int anchorX, int anchorY, std::u16string_view text, const FontDesc* desc,
                         std::uint32_t flags)
{
    BalloonPtr balloon = make_balloon({anchorX, anchorY}, flags);
    if (!balloon || FAILED(D3DFont::Acquire(balloon->font, desc ? *desc : default_font())))
        return nullptr;

    balloon->body = FormatBalloonText(text, flags);
    int lines = 1;
    const int text_width = balloon->font->Measure(balloon->body, &lines).cx;
    const int font_height = balloon->font->height();
    balloon->lineHeight = font_height * (100 + line_gap_percent) / 100;
    const int text_height = balloon->lineHeight * lines - font_height * line_gap_percent / 100;

    const SIZE cell = balloon->CellSize();
    balloon->rect = {0, 0, text_width + 2 * cell.cx, text_height + 2 * cell.cy};
    balloon->Place();
    return balloon;
}

BalloonPtr CreateCustomBalloon(int anchorX, int anchorY, int contentWidth, int contentHeight,
                               CBalloon::Callback callback, std::uint32_t flags)
{
    BalloonPtr balloon = make_balloon({anchorX, anchorY}, flags);
    if (!balloon)
        return nullptr;
    balloon->FitContent(contentWidth, contentHeight);
    balloon->callback = std::move(callback);
    if (balloon->callback && balloon->callback(*balloon, BalloonPhase::created, {}))
        return nullptr;
    return balloon;
}

std::u16string FormatBalloonText(std::u16string_view text, std::uint32_t flags)
{
    const bool slash_breaks = !(flags & balloon_flag::keep_slashes);
    std::u16string body;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!text.substr(i).starts_with(u"\r\n"))
            body += slash_breaks && text[i] == u'/' ? u'\n' : text[i];
    return body;
}

void ForEachBalloon(const std::function<void(CBalloon&)>& visit)
{
    balloons().for_each(BalloonList::Order::back_to_front, std::cref(visit));
}

void DrawBalloons()
{
    if (balloons().empty())
        return;
    const render_state_guard states[] = {{D3DRS_ZENABLE, false},
                                         {D3DRS_ZWRITEENABLE, true},
                                         {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
                                         {D3DRS_ALPHATESTENABLE, true},
                                         {D3DRS_ALPHAREF, 1},
                                         {D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL}};
    ForEachBalloon([](CBalloon& balloon) {
        if (!(balloon.flags & (balloon_flag::drawn | balloon_flag::hidden)))
            balloon.Draw();
    });
}
