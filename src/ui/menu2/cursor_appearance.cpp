#include "ui/menu2/cursor_appearance.h"

#include "device/graphics/guards.h"
#include "device/graphics/screen_quad.h"
#include "ui/menu2/quads.h"

#include <algorithm>
#include <cmath>

namespace menu2 {

CStandardCursorAppearance::CStandardCursorAppearance(D3DXVECTOR2 size)
    : CCursorAppearance(size), dest_blend(D3DBLEND_ONE)
{
}

void CStandardCursorAppearance::Rebuild()
{
    box_ = SnappedRect({}, size);
}

void CStandardCursorAppearance::Draw(const STransform& transform)
{
    D3DCOLOR colour = colours[std::clamp<int>(state, 0, colours.size() - 1)];
    if (!steady)
        colour = Faded(colour, static_cast<float>(std::abs(std::cos(2 * time))));
    colour = Faded(colour, transform.alpha);
    if (alpha_of(colour) == 0)
        return;

    const render_state_guard blend(D3DRS_DESTBLEND, dest_blend);
    const RECTF box = transform.Map(box_);
    D3D_ColorFill(&box, colour);
}

} // namespace menu2
