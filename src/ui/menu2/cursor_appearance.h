#pragma once

#include "platform/math/color.h"
#include "ui/menu2/advancable.h"
#include "ui/menu2/appearance.h"
#include "ui/menu2/grid_position.h"

#include <array>

namespace menu2 {

/// The highlight of a menu's current cell, whose top left corner is the origin.
class CCursorAppearance : public CAppearance {
public:
    explicit CCursorAppearance(D3DXVECTOR2 size) : size(size) {}

    virtual void SetSize(D3DXVECTOR2 value) { Change(size, value); }
    /// Call it after changing any of the fields below `size`.
    virtual void OnStateChanged() {}

    D3DXVECTOR2 size;
    bool whole_row = false; ///< The menu stretches it over all columns.
    bool steady = false;    ///< No pulsing.
    int state = 0;          ///< 0 focused, 1 in the top group, 2 below it.
    GridT cell{-1, -1};
};

/// A coloured box that pulses.
class CStandardCursorAppearance : public CCursorAppearance, public CAdvancable {
public:
    explicit CStandardCursorAppearance(D3DXVECTOR2 size = {});

    void Rebuild() override;
    void Draw(const STransform& transform) override;
    void OnStateChanged() override { time = 0.0; }
    void Advance(double dt) override { time += dt; }

    std::array<D3DCOLOR, 3> colours{0xFF0000A0, 0x000000A0, 0x000000A0}; ///< By `state`.
    std::uint32_t dest_blend;                                            ///< At first additive.
    double time = 0.0; ///< Since the state last changed.

protected:
    RECTF box_; ///< What `Rebuild` makes and `Draw` fills.
};

} // namespace menu2
