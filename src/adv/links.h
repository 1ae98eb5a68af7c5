#pragma once

// Links: sprite layers that the player can pick, each showing one animation per state (0 idle,
// 1 hovered, 2 pressed, 3 chosen, 4 disabled).

#include "platform/basic_types.h"

#include <array>
#include <string>
#include <vector>

struct TouchArea;

struct LinkRecord {
    std::u16string layer;
    std::int32_t code = 0;
    std::array<std::string, 5> states;
};

extern std::vector<LinkRecord> AdvLinks;

void AdvCmd_setlink(std::u16string_view layer, int code, const std::string_view* states);
/// Waits for a pick (`wait`), or only activates the links. The pick goes into "Code".
void AdvCmd_startlink(bool wait, std::u16string_view focus, std::u16string_view resultName);
bool HasLink(std::u16string_view name);
/// Removes every link, and the hover looks it gave its sprites.
void ClearLinks();
/// Hovering and picking; answers whether the input was taken.
bool UpdateLinks();

/// The touch area (`_stand_touch`) of a shown standing picture under the pointer, the topmost
/// first; null when there is none.
const TouchArea* TouchAreaUnderPointer();

/// Moves the pointer onto the next (`step` 1) or the previous (-1) touch area of the shown standing
/// pictures, so that the keys and the pad reach what a click does; false when none is shown.
bool PointAtTouchArea(int step);
/// Whether the pointer still stands where `PointAtTouchArea` put it, on a touch area. Asking uses
/// the pointing up: a touch by the keys is one press, and the next turns the page.
bool TakeTouchPointedByKeys();
