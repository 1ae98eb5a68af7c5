#pragma once

#include "ui/widget/drawing.h"

#include <memory>

// Backgrounds for other widgets. Their borders lie outside their rectangles.

class CBalloon;

namespace menu2 {
class bokeh_t;
class CStandardFrameAppearance;
} // namespace menu2

namespace pellmar::widget {

/// Frame boxes and widget menus that are made while this is on blur what lies behind them.
inline bool frame_box_flag = false;

/// A rectangle in whole screen pixels that follows a widget's rectangle and its context.
class screen_box_t {
public:
    /// True when it was worked out anew.
    bool update(const draw::context_t& context, const RECTF& rect, std::uint32_t revision);

    D3DXVECTOR2 origin;
    D3DXVECTOR2 size;

private:
    placement_t placement_;
    seen_t seen_;
};

/// The frame of the menus.
class frame_box_t : public node_t,
                    public writable_rect_t<frame_box_t>,
                    public writable_alpha_t<frame_box_t> {
public:
    explicit frame_box_t(const RECTF& rect = {});

    void prepare(const draw::context_t& context) override;
    void draw(const draw::context_t& context) override;

    const screen_box_t& screen() const { return screen_; }

    const std::shared_ptr<menu2::CStandardFrameAppearance> appearance;

private:
    screen_box_t screen_;
};

/// A text balloon without its tail.
class balloon_box_t : public node_t,
                      public writable_rect_t<balloon_box_t>,
                      public writable_alpha_t<balloon_box_t> {
public:
    explicit balloon_box_t(const RECTF& rect = {});
    ~balloon_box_t() override;

    /// Whether it blurs what lies behind it.
    balloon_box_t& set_backdrop(bool on);

    void prepare(const draw::context_t& context) override;
    void draw(const draw::context_t& context) override;

    const screen_box_t& screen() const { return screen_; }

private:
    screen_box_t screen_;
    std::unique_ptr<CBalloon> balloon_;
    RECT backdrop_rect_;
    std::shared_ptr<menu2::bokeh_t> backdrop_;
    bool backdrop_on_ = false;
};

} // namespace pellmar::widget
