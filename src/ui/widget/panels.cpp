#include "ui/widget/panels.h"

#include "corex/numbers.h"
#include "ui/balloon.h"
#include "ui/menu2/bokeh.h"
#include "ui/menu2/drawing_state.h"
#include "ui/menu2/frame_appearance.h"

#include <algorithm>

namespace pellmar::widget {
namespace {

/// How far a balloon's backdrop reaches beyond its box.
constexpr int backdrop_margin = 12;

double opacity_in(const draw::context_t& context, double alpha)
{
    return std::min(alpha * context.opacity, 1.0);
}

} // namespace

bool screen_box_t::update(const draw::context_t& context, const RECTF& rect, std::uint32_t revision)
{
    if (placement_.update(context))
        seen_.forget();
    if (!seen_.catch_up(revision))
        return false;
    const D3DXVECTOR3& scale = placement_.scale;
    size = round_point({(rect.right - rect.left) * scale.x, (rect.bottom - rect.top) * scale.y});
    origin = round_point(D3DXVECTOR2(rect.left * scale.x, rect.top * scale.y) +
                         placement_.translation.xy());
    return true;
}

frame_box_t::frame_box_t(const RECTF& rect)
    : appearance(std::make_shared<menu2::CStandardFrameAppearance>())
{
    rect_ = rect;
    appearance->backdrop_on = frame_box_flag;
}

void frame_box_t::prepare(const draw::context_t& context)
{
    if (screen_.update(context, rect(), placement_revision))
        appearance->SetSize(screen_.size);
}

void frame_box_t::draw(const draw::context_t& context)
{
    const double opacity = opacity_in(context, alpha());
    if (!(opacity > 0.0))
        return;
    appearance->SetOpacity(static_cast<float>(opacity));
    const menu2::DrawingState state(false);
    appearance->RebuildAndDraw({.x = screen_.origin.x, .y = screen_.origin.y});
}

balloon_box_t::balloon_box_t(const RECTF& rect)
    : balloon_(CreateCustomBalloon(
          0, 0, 0, 0, {}, balloon_flag::hidden | balloon_flag::unconfined | balloon_flag::centred))
{
    rect_ = rect;
    if (balloon_)
        balloon_->hideTail = true;
}

balloon_box_t::~balloon_box_t() = default;

balloon_box_t& balloon_box_t::set_backdrop(bool on)
{
    change(backdrop_on_, on, placement_revision);
    if (!on)
        backdrop_.reset();
    return *this;
}

void balloon_box_t::prepare(const draw::context_t& context)
{
    if (!screen_.update(context, rect(), placement_revision) || !balloon_)
        return;
    const D3DXVECTOR2 centre = round_point(screen_.origin + screen_.size * 0.5f);
    const int width = real_to_int(screen_.size.x);
    const int height = real_to_int(screen_.size.y);
    balloon_->anchorX = real_to_int(centre.x);
    balloon_->anchorY = real_to_int(centre.y);
    balloon_->FitContent(width, height);

    const int half_width = static_cast<int>(width * 0.5 + backdrop_margin);
    const int half_height = static_cast<int>(height * 0.5 + backdrop_margin);
    backdrop_rect_ = RECT{-half_width, -half_height, half_width, half_height}.moved(
        balloon_->anchorX, balloon_->anchorY);
}

void balloon_box_t::draw(const draw::context_t& context)
{
    const double opacity = opacity_in(context, alpha());
    if (!(opacity > 0.0) || !balloon_)
        return;
    // The blur comes in twice as fast as the balloon, so that a half-clear balloon stands over
    // a backdrop blurred in full.
    if (backdrop_on_)
        menu2::bokeh_t::Attach(backdrop_, backdrop_rect_, static_cast<float>(2.0 * opacity));
    balloon_->frameColor = with_alpha(0xFFFFFF, real_to_int(opacity * 255));
    balloon_->Draw();
}

} // namespace pellmar::widget
