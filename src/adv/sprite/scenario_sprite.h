#pragma once

#include "adv/sprite/sprite.h"

/// A sprite of the scenario's screens, which can be pointed at.
class CSprite : public ISprite {
public:
    /// A point list of the file, where it lies on the screen now.
    struct LinkPoint {
        enum Kind { kNone, kMark, kRectangle, kPolygon }; ///< By the number of points.

        Kind kind = kNone;
        std::vector<D3DXVECTOR2> points;

        bool IsArea() const { return kind == kRectangle || kind == kPolygon; }
        D3DXVECTOR2 Centre() const;
        bool Contains(const D3DXVECTOR2& point) const;
    };

    /// Null when the file cannot be loaded.
    static std::unique_ptr<CSprite> Create(std::u16string_view name);

    /// The rectangles and polygons among the point lists.
    std::vector<LinkPoint> LinkPoints() const;

    /// Whether a pixel of the screen is in a link point or, for a file without any, in what was
    /// last drawn.
    bool HitTest(const D3DXVECTOR2& point) const;

    /// Draws, over the frame, each of these sprites that is kShown and has not been drawn in it.
    static void DrawPending();

    /// It comes in through its layer's rule transition (`_trans`), which must then follow its
    /// cells, rather than draw a picture of the layer.
    bool inTransition = false;
};
