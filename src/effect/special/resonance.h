#pragma once

#include "effect/kit/kit.h"

// Waves that a resonance sends out in the colours of the rainbow, a quick white blink and a
// golden strike.

namespace efEffect {

struct ResonanceArgs {
    Vec3 position{};
    float size = 1;
};

/// Seven waves, one every 0.09 seconds, each a widening floor ring and a flaring band that step
/// from red to purple.
class CResonance : public Recipe<ResonanceArgs> {
public:
    static constexpr int wave_count = 7;

    explicit CResonance(const Args& args) : Recipe(args) {}

    bool Update(double dt) override;

    int wavesEmitted() const { return wavesEmitted_; }

private:
    void Wave() const;

    int wavesEmitted_ = 0;
};

/// Three quick white flashes, each with a fainter ring after it.
void fx_white_blink(const Vec3& position, float size);
/// A golden impact with crackling lightning, 0.1 seconds after `delay`.
void fx_gold_thunder_hit(const Vec3& position, float size, double delay);

} // namespace efEffect
