#pragma once

#include "effect/kit/kit.h"

#include <array>

// A finishing blow in two acts: light gathers into a point, then bursts out of it.

namespace efEffect {

/// What tells one finishing blow of this kind from another.
struct WorldEndLook {
    D3DCOLOR colour;      ///< Its alpha is not used.
    D3DCOLOR flashColour; ///< Of the last ring and the screen's fade; its alpha is not used.
    std::array<double, 3> shockRings; ///< When the rings that collapse into the centre start.
    double flashLife;
    double flashDelay;
    bool burst;          ///< A glow that swells with the flash.
    bool smokeCloud;     ///< A cloud of dark flames over the centre.
    Cue blastCues[3];
    double cueDelay;
};

/// The world end: pale sparks, glows and rising streaks, then rings, bands, flares and a white
/// flash.
extern const WorldEndLook world_end_pale;
/// The same in dark blue, whose last ring and fade are black.
extern const WorldEndLook world_end_dark;
/// The last curse: the dark twin with its own rings, a longer flash and a cloud of dark flames.
extern const WorldEndLook last_curse;

/// Runs on its own clock at twice the real time: it gathers until 3, blasts from there and ends at
/// 6.5. Each update does at most one step of the blast, so a long frame can pass one by.
class CWorldEnd : public Timeline {
public:
    CWorldEnd(const Vec3& position, const WorldEndLook& look, float size);

    bool Update(double dt) override;

    int phase() const { return phase_; }

private:
    void gather(double span);
    void shock_ring() const;
    void flash() const;

    const WorldEndLook* look_;
    int phase_ = 0;
    double gatherTime = 3.0; ///< When the gathering ends, on its own clock.
    Vec3 position_;
    float size_;
};

/// The last curse is the world end with its own look.
using CLastCurse = CWorldEnd;

} // namespace efEffect
