#include "scroll_bar.h"

#include "corex/numbers.h"
#include "ui/menu2/grid_menu.h"
#include "ui/menu2/widgets.h"

namespace playtest {
namespace {

/// The middle of a stretch along the bar, when it is at least a pixel long.
std::optional<int> middle(float from, float to)
{
    if (to - from < 1.0f)
        return std::nullopt;
    return real_to_int((from + to) / 2);
}

} // namespace

std::optional<scroll_bar_t> front_scroll_bar()
{
    auto* menu = dynamic_cast<menu2::CMenu2*>(menu2::CWidgets::Instance().GetFront());
    if (!menu || !menu->IsBarVisible(menu2::CMenu2::vertical_bar))
        return std::nullopt;
    const auto& bar = menu->bars[menu2::CMenu2::vertical_bar];
    if (!bar.appearance)
        return std::nullopt;
    const RECTF whole = bar.appearance->GetBarRect(bar.transform);
    const RECTF above = bar.appearance->GetBeforeThumbRect(bar.transform);
    const RECTF below = bar.appearance->GetAfterThumbRect(bar.transform);
    return scroll_bar_t{real_to_int((whole.left + whole.right) / 2), middle(above.top, above.bottom),
                        middle(below.top, below.bottom)};
}

} // namespace playtest
