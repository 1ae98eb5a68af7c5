#pragma once

#include "platform/math/color.h"
#include "platform/math/vector.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class D3DFont;

namespace ui {

/// Gives a text a shadow or an outline by drawing it faintly at several offsets.
class outline_ring_t {
public:
    static const outline_ring_t& shadow();
    /// Eight points. Menu items use this one at every size.
    static const outline_ring_t& thin_large();
    static const outline_ring_t& thin_small();
    static const outline_ring_t& thick_large();
    static const outline_ring_t& thick_small();

    std::span<const D3DXVECTOR2> offsets() const { return offsets_; }

    /// The alpha of each copy under a text of that alpha. It falls faster than the text's, since
    /// the copies pile up.
    int sample_alpha(int text_alpha) const;

    struct style_t {
        D3DCOLOR color;      ///< Its alpha is not used.
        int text_alpha;      ///< 0..255
        float radius;        ///< Multiplies the offsets.
        std::uint32_t flags; ///< The font's drawing flags for the ring.
    };

    /// Draws the ring alone. The font's colours and flags are as before afterwards.
    void draw(D3DFont& font, int x, int y, std::u16string_view text, const style_t& style) const;

private:
    outline_ring_t(double strength, std::vector<D3DXVECTOR2> offsets);

    std::vector<D3DXVECTOR2> offsets_;
    double gain_;
    double exponent_;
};

} // namespace ui
