#pragma once

#include "effect/catalogue/request.h"
#include "effect/kit/kit.h"

class CEffectBeam;

// Life drawn from one point to another: glowing heads on ribbons that swing out and curve in,
// and the column of motes that rises where life is given back.

namespace efEffect {

/// The colours of a drain's ribbon, head light and sparks.
enum class DrainColors { blue, purple, green };

struct DrainArgs {
    Vec3 source{};
    Vec3 target{};
    float size = 1;
    DrainColors colors = DrainColors::purple;
    double speed = 1; ///< Of its own clock.
};

/// One head that leaves the source on an upward bend, turns onto the target within a second of
/// its own clock, and ends where it arrives; its ribbon, an effect of its own, fades after it.
class CDrain : public Recipe<DrainArgs> {
public:
    explicit CDrain(const Args& args);

    bool Update(double dt) override;

    const Vec3& head() const { return head_; }
    bool arrived() const { return arrived_; }

private:
    void BuildBeam();
    void Spark() const;

    bool arrived_ = false;
    double fadeTime = 0.3; ///< Of the ribbon's points, and of the head light after the arrival.
    Vec3 head_;
    Vec3 bend_;
    CEffectBeam* beam_ = nullptr; ///< Not owned: it is registered.
    CBillboard* headLight_ = nullptr; ///< Owned by the beam.
    D3DCOLOR beamColour;
    D3DCOLOR headColour;
    D3DCOLOR sparkColour;
};

/// Three heads, a tenth of a second apart.
void fx_drain(const Vec3& source, const Vec3& target, float size, DrainColors colors);
void fx_drain_delayed(const Vec3& source, const Vec3& target, float size, DrainColors colors,
                      double delay);
/// Six quick heads from a point beside the position that the first two parameters and the angle
/// give.
void fx_drain_from_side(const EffectRequest& request);

/// 120 motes that rise one after another over a disc of radius `radius`.
void fx_rising_motes(const Vec3& position, D3DCOLOR color, float radius, int layer);

} // namespace efEffect
