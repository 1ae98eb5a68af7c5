#include "ui/menu2/help_balloon.h"

#include "corex/app_settings.h"
#include "corex/numbers.h"
#include "device/graphics/screen_quad.h"
#include "ui/balloon.h"
#include "ui/menu2/drawing_state.h"
#include "ui/menu2/widgets.h"

#include <algorithm>

namespace menu2 {
namespace {

std::uint32_t flags_for(const BalloonStyle& style)
{
    using Tail = BalloonStyle::Tail;
    return balloon_flag::hidden | (style.plain ? 0 : balloon_flag::keep_slashes) |
           (style.tail == Tail::on_top ? balloon_flag::tail_on_top : 0) |
           (style.tail == Tail::at_bottom ? balloon_flag::tail_at_bottom : 0);
}

} // namespace

CHelpBalloon::CHelpBalloon() = default;
CHelpBalloon::~CHelpBalloon() = default;

std::uint32_t CHelpBalloon::Request(std::u16string_view text, D3DXVECTOR2 anchor,
                                    const BalloonStyle& style)
{
    Drop();
    if (!AppSettings.BalloonEnable || text.empty())
        return 0;
    waiting_ = Waiting{std::u16string(text), anchor, style, AppSettings.BalloonTime / 1000.0};
    last_id_ = std::max(last_id_ + 1, 1u);
    return last_id_;
}

void CHelpBalloon::Release(std::uint32_t id)
{
    if (id != 0 && id == last_id_)
        Drop();
}

void CHelpBalloon::Drop()
{
    waiting_.reset();
    balloon_.reset();
}

void CHelpBalloon::Update(double dt)
{
    if (!AppSettings.BalloonEnable)
        Drop();
    if (!waiting_)
        return;
    waiting_->delay -= dt;
    if (waiting_->delay > 0.0)
        return;
    Show(*waiting_);
    waiting_.reset();
}

void CHelpBalloon::Show(const Waiting& request)
{
    const FullSizeTextures full_size;
    FontDesc font = GetFontDescForRole(request.style.font_role);
    font.lf.lfHeight = AppSettings.BaseFontHeight;
    balloon_ = CreateBalloon(real_to_int(round_add_half(request.anchor.x)),
                             real_to_int(round_add_half(request.anchor.y)), request.text, &font,
                             flags_for(request.style));
}

void CHelpBalloon::Draw() const
{
    if (!balloon_)
        return;
    const BalloonTextStates states;
    const ScopedValue depth(screen_quad_depth, 0.0f);
    balloon_->Draw();
}

void balloon_handle_t::Release()
{
    CWidgets::Instance().balloon.Release(std::exchange(balloon_id, 0));
}

void balloon_handle_t::Reset()
{
    Release();
    *this = {};
}

} // namespace menu2
