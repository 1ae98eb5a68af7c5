#pragma once

#include "effect/kit/kit.h"

// A row of ice needles that burst out of the ground one after another.

namespace efEffect {

/// One needle every 0.05 seconds, each 1.5 sizes further along the direction, until the row has
/// its count; it ends when the last needle shatters.
class CIceNeedle2 : public Timeline {
public:
    static constexpr double needleLife = 0.5;
    static constexpr double interval = 0.05;

    CIceNeedle2(const Vec3& position, const Vec3& direction, int count, float needleSize);

    bool Update(double dt) override;

    int emitted() const { return emitted_; }

private:
    void place(int g, int step);

    Vec3 position_;
    Vec3 direction_;
    float needleSize_;
    int emitted_ = 0;
    int count_;
};

} // namespace efEffect
