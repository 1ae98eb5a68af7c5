#pragma once

#include "ui/widget/drawing.h"

#include <limits>

// The widgets without a picture.

namespace pellmar::widget {

/// A smooth line. Its width is in screen pixels, whatever the context's scale.
class line_segment_t : public node_t,
                       public writable_color_t<line_segment_t>,
                       public writable_width_t<line_segment_t> {
public:
    line_segment_t(D3DXVECTOR2 from, D3DXVECTOR2 to, D3DCOLOR color, float width = 1.0f,
                   double alpha = 1.0);

    void draw(const draw::context_t& context) override;

    D3DXVECTOR2 from;
    D3DXVECTOR2 to;
};

class solid_box_t : public node_t,
                    public writable_rect_t<solid_box_t>,
                    public writable_color_t<solid_box_t> {
public:
    solid_box_t(const RECTF& rect, D3DCOLOR color, double alpha = 1.0);

    void draw(const draw::context_t& context) override;
};

/// A box filled as far as its value lies in its range, which is 0 to 1 at first.
class solid_gauge_t : public node_t,
                      public writable_rect_t<solid_gauge_t>,
                      public writable_color_t<solid_gauge_t>,
                      public writable_value_t<solid_gauge_t>,
                      public writable_range_t<solid_gauge_t>,
                      public writable_dir_t<solid_gauge_t> {
public:
    solid_gauge_t(const RECTF& rect, directional_t direction, D3DCOLOR color, double alpha = 1.0);

    void draw(const draw::context_t& context) override;
};

/// A box whose colour turns into another in a band along one edge.
class gradation_box_t : public node_t,
                        public writable_rect_t<gradation_box_t>,
                        public writable_dir_t<gradation_box_t>,
                        public writable_alpha_t<gradation_box_t> {
public:
    static constexpr float whole_box = std::numeric_limits<float>::quiet_NaN();

    gradation_box_t(const RECTF& rect, directional_t edge, D3DCOLOR body_color, D3DCOLOR edge_color,
                    double alpha = 1.0, float band = whole_box);

    /// Lays the corners out anew when the rectangle or the edge has changed. A direction that
    /// names no edge leaves them where they were.
    void prepare(const draw::context_t& context) override;
    void draw(const draw::context_t& context) override;

    D3DCOLOR body_color;
    D3DCOLOR edge_color;
    float band; ///< Its thickness.

private:
    /// Four corners of the body, the first and the last of them on the band; then the two of
    /// the edge.
    std::array<D3DXVECTOR2, 6> corners_{};
    seen_t seen_placement_;
    seen_t seen_edge_;
};

} // namespace pellmar::widget
