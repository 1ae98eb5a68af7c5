#pragma once

#include "effect/kit/kit.h"
#include "effect/shapes/beam.h"

// Strikes of light: a beam head races from a point to the ground, drawing a glowing ribbon and
// shedding falling sparks, and the ribbon fades after the hit.

namespace efEffect {

/// The colours of a strike: 1 red, 4 yellow, 5 purple, 7 blue; any other is green.
struct BeamScheme {
    D3DCOLOR beam;
    D3DCOLOR head;
    D3DCOLOR sparks; ///< RGB.
    D3DCOLOR streaks;
    D3DCOLOR flashFrom;
    D3DCOLOR flashTo;
    D3DCOLOR rings;
};
const BeamScheme& beam_scheme(int scheme);

struct ByakoArgs {
    Vec3 origin{};
    Vec3 target{};           ///< On the ground.
    double travelTime = 0.1; ///< 0 or less: it hits at once.
    float width = 1;
    int scheme = 0;
};

/// One beam head. It ends in the frame of its hit; its ribbon, a registered effect of its own,
/// fades out after it.
class CByako : public Recipe<ByakoArgs> {
public:
    static constexpr double fade_time = 0.3; ///< Of the head after the hit, and of trail points.
    static constexpr double spark_interval = 1.0 / 45;

    explicit CByako(const Args& args) : Recipe(args), head_(args.origin) {}

    bool Update(double dt) override;

    bool hit() const { return hit_; }
    const Vec3& head() const { return head_; }
    /// Null until the first update.
    CEffectBeam* beam() const { return beam_; }

private:
    void makeBeam();
    void sparks(double dt) const;

    bool hit_ = false;
    Vec3 head_;
    CEffectBeam* beam_ = nullptr;
    CBillboard* light_ = nullptr; ///< The beam's own.
};

/// Thirty red beams, two at a time, from the sky onto points around the target over two and a
/// half seconds, each landing with a glow and an explosion.
void fx_beast_strike(const Vec3& position, float size);
/// Streaks and flashes at the caster, two beams to the target in `travelTime`, and the impact.
void fx_beam_strike(const Vec3& from, const Vec3& to, float size, int scheme, double travelTime);
/// Rings and an explosion after `delay`.
void fx_beam_impact(const Vec3& target, int scheme, float size, double delay);

} // namespace efEffect
