#pragma once

#include "ui/menu2/appearance.h"

#include <array>

namespace menu2 {

class CButtonAppearance : public CAppearance {
public:
    virtual RECTF GetRect(const STransform& transform) const = 0;

    virtual bool HitTest(D3DXVECTOR2 point, const STransform& transform) const
    {
        return Contains(GetRect(transform), point);
    }
};

/// An arrow of "frame4" or "frame5", centred on the origin.
class CStandardButtonAppearance : public CButtonAppearance {
public:
    enum Kind : int { up, left, down, right };

    /// Any other kind draws nothing.
    explicit CStandardButtonAppearance(int kind);

    void Rebuild() override {}
    void Draw(const STransform& transform) override;
    RECTF GetRect(const STransform& transform) const override;

    int state = 0; ///< 0 at rest, 1 pushed in, 2 lifted.

private:
    std::array<CImageAppearance, 3> pictures_;
};

} // namespace menu2
