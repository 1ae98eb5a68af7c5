#pragma once

#include "effect/kit/kit.h"

// The big blast of bombs and beams, and the fire blasts made of the same stuff.

namespace efEffect {

/// Domes that swell from the centre with sliding textures, a disc, three turning cylinders and a
/// glow, made at its first update; then three quarters of a second of dust. `scheme` tints it.
class CExplosion : public Timeline {
public:
    /// A `glowStrength` of 0 or less leaves the glow out. A negative `time` set afterwards delays
    /// the whole blast.
    CExplosion(const Vec3& position, bool soundOn, float glowStrength, int scheme, float size);

    bool Update(double dt) override;

    /// The five colours of a scheme; any scheme without colours of its own is green.
    static std::array<D3DCOLOR, 5> colours(int scheme);

private:
    void open(const std::array<D3DCOLOR, 5>& c) const;

    Vec3 position_;
    float size_;
    bool soundOn_;
    float glowStrength_;
    int scheme_;
    bool started_ = false;
};

/// Twenty drops of `texture` that fly out of a point, half of them at half the size.
void fx_burst_spray(Texture texture, D3DCOLOR color, const Vec3& point, float size);
/// Twenty sparks that fly out of a point, half of them at half the size.
void fx_fire_spark_burst(const Vec3& point, float size);
/// Twenty tongues of flame, each up to a fifth larger or smaller than `size`.
void fx_flame_burst(const Vec3& point, float size, double life, double startTime);
/// A ring, two flashes and an orange explosion of the request's scale.
void fx_explosion_burst(const Vec3& point, float size);
/// A star, streaks, rings, sparks and flames.
void fx_fire_blast(const Vec3& point, float size);
/// The same with a ring of spikes, and louder.
void fx_fire_blast_strong(const Vec3& point, float size);

} // namespace efEffect
