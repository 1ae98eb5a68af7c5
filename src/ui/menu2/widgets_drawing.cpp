// How the registry draws. Frames are translucent, so each group is cut out of those below it.

#include "device/graphics/application.h"
#include "ui/menu2/drawing_state.h"
#include "ui/menu2/widgets.h"

#include <algorithm>
#include <optional>

namespace menu2 {
namespace {

/// 0 when the device has no stencil.
std::uint32_t largest_stencil_value()
{
    const auto& depth = D3DApp::Device().GetDepthStencilSurface();
    switch (depth ? depth->format() : D3DFMT_UNKNOWN) {
    case D3DFMT_D15S1: return 1;
    case D3DFMT_D24X4S4: return 15;
    case D3DFMT_D24S8: return 255;
    default: return 0;
    }
}

/// Counts the changes of group along a walk.
class GroupCounter {
public:
    std::uint32_t Pass(const CWidget& widget)
    {
        return std::exchange(last_, widget.group) != widget.group ? ++count_ : count_;
    }

private:
    std::optional<std::uint32_t> last_;
    std::uint32_t count_ = 0;
};

} // namespace

void CWidgets::DrawAll()
{
    if (!list_.empty()) {
        const DrawingState state(false);
        const std::uint32_t groups = CountDrawnGroups();
        if (const std::uint32_t stencil_max = largest_stencil_value(); stencil_max && groups > 1)
            DrawMasked(groups, stencil_max);
        else
            DrawPlain();
    }
    balloon.Draw();
}

bool CWidgets::IsToBeDrawn(const CWidget& widget) const
{
    return widget.draw_mark != DrawMark::drawing && widget.IsVisible() && widget.group >= min_group;
}

std::uint32_t CWidgets::CountDrawnGroups()
{
    Sort();
    GroupCounter counter;
    std::uint32_t groups = 0;
    for (std::size_t i = 0; i < list_.size(); ++i)
        if (IsToBeDrawn(list_[i]))
            groups = counter.Pass(list_[i]);
    return groups;
}

void CWidgets::DrawPlain()
{
    Walk(Order::back_to_front, [&](CWidget& widget) {
        if (IsToBeDrawn(widget))
            widget.DrawMarked(false);
        return true;
    });
}

/// First every widget writes its group's rank into the stencil; then each draws only where no
/// higher rank lies. The states are those of the caller's `DrawingState`, which puts them back.
void CWidgets::DrawMasked(std::uint32_t groups, std::uint32_t stencil_max)
{
    platform::GraphicsDevice& device = D3DApp::Device();
    const std::uint32_t below_lowest_rank = stencil_max > groups ? stencil_max - groups : 1;
    const auto draw_pass = [&](bool mask_pass) {
        GroupCounter counter;
        Walk(Order::back_to_front, [&](CWidget& widget) {
            if (!IsToBeDrawn(widget))
                return true;
            const std::uint32_t rank =
                std::min(below_lowest_rank + counter.Pass(widget), stencil_max - 1);
            const bool on_top = widget.IsInTopGroup();
            device.SetRenderState(D3DRS_STENCILREF, on_top ? stencil_max : rank);
            device.SetRenderState(D3DRS_STENCILFUNC,
                                  mask_pass || on_top ? D3DCMP_ALWAYS : D3DCMP_GREATEREQUAL);
            widget.DrawMarked(mask_pass);
            return true;
        });
    };

    device.SetRenderState(D3DRS_ALPHATESTENABLE, true);
    device.SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    device.SetRenderState(D3DRS_STENCILENABLE, true);
    device.Clear(D3DCLEAR_STENCIL, 0);
    {
        // Every pixel fails the depth test: it marks the stencil, and leaves the colour alone.
        const render_state_guard marking[] = {{D3DRS_ZFUNC, D3DCMP_NEVER},
                                              {D3DRS_STENCILZFAIL, D3DSTENCILOP_REPLACE}};
        draw_pass(true);
    }
    draw_pass(false);
    device.Clear(D3DCLEAR_STENCIL, 0);
}

} // namespace menu2
