#pragma once

#include "effect/kit/kit.h"

// Tornadoes: a standing column of wind, and a column of wisps that travels.

namespace efEffect {

struct TornadoArgs {
    Vec3 base{}; ///< The foot of the column.
    float width = 1;
    float height = 1;
};

/// Winds a spiral of wind sheets up the column, segment by segment, and keeps throwing streaks
/// from its middle.
class CTornado : public Recipe<TornadoArgs> {
public:
    static constexpr double speed = 1.5;

    explicit CTornado(const Args& args);

    bool Update(double dt) override;

    int segmentsMade = 0;
    const int segmentCount; ///< Six to a unit of height.

private:
    void Segment();
};

struct MoveTornadoArgs {
    Vec3 position{};
    double speed = 1;
    double startTime = 0; ///< Negative to wait.
    float direction = 0;  ///< Along x: how far it travels, in fifteens.
    float size = 1;
};

/// All its wisps are out at once; an unseen carrier travels along with them and reports the room
/// that the column takes.
class CMoveTornado : public Recipe<MoveTornadoArgs> {
public:
    static constexpr D3DCOLOR color = 0xA06464C8;

    explicit CMoveTornado(const Args& args);

    bool Update(double dt) override;
    /// The middle of the carrier's rectangle, three fifths of it either way.
    void CollectRects(std::vector<RECTF>& rects) const override;

    Carrier carrier;
};

/// One wisp of a travelling column.
struct TornadoWispArgs {
    Vec3 position{};
    float size = 1;
    float endSize = 1;
    float radius = 0;
    float azimuth = 0;
    float drift = 0; ///< Along x, over its life.
    double life = 1;
};
Particle fx_tornado_wisp(const TornadoWispArgs& args);

/// Circles about the start while it drifts along x: each of (azimuth, drift, radius) goes from
/// `p1` to `p2`.
bool orbit_drift_tween(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at,
                       const Tween3& tween);

} // namespace efEffect
