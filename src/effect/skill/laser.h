#pragma once

#include "effect/kit/kit.h"

// A long beam fired from a point along a facing, with a muzzle flash and a pulsing ring at its
// origin; and a musical note that bobs and pulses near a point.

namespace efEffect {

struct LaserArgs {
    Vec3 position{}; ///< Where the beam starts.
    float angle = 0; ///< The facing: the beam runs along (sin, 0, cos).
    float length = 200;
    float width = 1;
    double duration = 2;
};

/// The beam snaps open, holds until 90 % of its duration and closes; a flash and a ring every
/// 0.05 seconds until then.
class CLaser : public Recipe<LaserArgs> {
public:
    static constexpr double interval = 0.05;

    explicit CLaser(const Args& args);

    bool Update(double dt) override;

    Vec3 direction() const { return facing(angle); }
    int emitted() const { return emitted_; }

private:
    void pulse() const;

    int emitted_ = 0;
};

/// One note of a sheet of four by four, counted row by row, that moves up or down and back twice
/// while it pulses.
void fx_musical_note(const Vec3& point, unsigned cell, float size);
/// A note at random in a half disc on the near side of the point, between one and two sizes above
/// it; a negative cell picks one of the first twelve.
void fx_musical_note_near(const Vec3& point, int cell, float size);

} // namespace efEffect
