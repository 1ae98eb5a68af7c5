#pragma once

#include "effect/kit/kit.h"

// The sonic wind blast: a charge of streaks, a burst, two rings that open, and a swirl of sheets.

namespace efEffect {

struct WindSonicArgs {
    Vec3 position{};
    bool trail = false; ///< Adds the swirl of sheets, and a third sound to each ring.
    float alpha = 1;    ///< Of the charge, the rings and the swirl, from 0 to 1.
    double startDelay = 0;
    float scale = 1;
};

class CWindSonic : public Recipe<WindSonicArgs> {
public:
    static constexpr double phase = 0.3; ///< Of the charge.
    static constexpr int most_streaks = 24;

    explicit CWindSonic(const Args& args);

    bool Update(double dt) override;

    int streaks = 0;
    int stage = 0; ///< 0 before the burst, 1 after it, 3 at the end.

private:
    /// A colour of the blast, its alpha `share` / 255 of the blast's own.
    D3DCOLOR Tinted(D3DCOLOR rgb, int share) const;
    void Burst() const;
    void Ring() const;
    void Swirl(int beats) const;

    unsigned alphaByte_;
};

CWindSonic& make_wind_sonic(const Vec3& position, float scale);
CWindSonic& make_wind_sonic_trail(const Vec3& position, float scale);

} // namespace efEffect
