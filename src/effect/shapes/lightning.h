#pragma once

#include "effect/effect.h"
#include "effect/shapes/ribbon.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class D3DTexture;

/// A jagged ribbon along a curve, which jumps to a new shape at an interval. It lives until
/// someone ends it.
class CEffectThunder : public CEffect {
public:
    static constexpr int max_segments = 32;

    CEffectThunder(const D3DXVECTOR3& start, const D3DXVECTOR3& control, const D3DXVECTOR3& end,
                   float width, float jitter, double interval);

    bool Update(double dt) override;
    bool Draw() override;

    /// Makes a new shape.
    void Rebuild();
    /// The points of the ribbon that `Draw` draws, from the first drawn point to the last; none
    /// while there is nothing to draw.
    void Ribbon(std::vector<RibbonPoint>& ribbon);

    D3DXVECTOR3 start;
    D3DXVECTOR3 control; ///< The curve passes it half way.
    D3DXVECTOR3 end;
    float width;  ///< Half that of the ribbon.
    float jitter; ///< How far a point may stray from the curve.
    int segments = 0;
    double interval; ///< 0 keeps the shape.
    std::shared_ptr<D3DTexture> texture;
    D3DCOLOR coreColor = 0xFFFFA0FF;
    D3DCOLOR endColor = 0xFF603EFA; ///< Of the tips.
    float uLeft = 0;
    float uRight = 0.25f;
    float vFirst = 0;
    float vSecond = 0.25f;
    int firstIndex = 0; ///< The points that are drawn.
    int lastIndex = 0;
    bool taperEnds = false;
    bool zEnable = true;

private:
    int builtSegments_ = -1;
    std::array<D3DXVECTOR3, max_segments + 1> basePoints_;
    std::array<D3DXVECTOR3, max_segments + 1> points_;
};

struct BoltArgs {
    std::u16string_view texture{}; ///< A `CLightningVolt` without one chooses its own.
    D3DXVECTOR3 from{};
    std::optional<D3DXVECTOR3> via{}; ///< Half way unless given.
    D3DXVECTOR3 to{};
    float width = 1;
    float jitter = 0; ///< 0 suits it to the length and the width.
    int segments = 0; ///< Likewise.
    double life = 1;
    float tail = 0;     ///< Of a `CLightningRun`: how much of the bolt shows at once.
    bool taper = false; ///< A `CLightningRun` always does.
    bool depthTest = true;
};

/// A bolt that flickers, then freezes, while it fades.
class CLightningVolt : public CEffectThunder {
public:
    explicit CLightningVolt(const BoltArgs& bolt);

    bool Update(double dt) override;

    double life;
};

/// A stretch of lightning that runs from the start of its curve to the end.
class CLightningRun : public CEffectThunder {
public:
    explicit CLightningRun(const BoltArgs& bolt);

    bool Update(double dt) override;

    double life;
    float tail;
};

CLightningVolt& NewLightningVolt(const BoltArgs& bolt);
CLightningRun& NewLightningRun(const BoltArgs& bolt);

struct ThunderBallArgs {
    D3DXVECTOR3 centre{};
    bool blue = false; ///< Else orange.
    double life = 1;
    float scale = 1; ///< Of the bolts' width: the ball's spread, a small number.
    /// The ball's size: its bolts reach radius * radius / 18, and sparks and widths grow with it.
    float radius = 18;
};

/// A ball that crackles with short bolts and sparks.
CEffect& NewThunderBall(const ThunderBallArgs& ball);
