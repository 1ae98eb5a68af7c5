#pragma once

#include "effect/kit/kit.h"

// The sword wind technique: a thrust that sends a lance of light and a sheaf of wind sheets
// straight out from the wielder.

namespace efEffect {

struct SwordWindArgs {
    Vec3 position{};  ///< The wielder.
    Vec3 direction{}; ///< Of length 1.
    double duration = 0.15;
    float width = 6;
};

class CShingaryusen : public Recipe<SwordWindArgs> {
public:
    static constexpr int most_glows = 36;

    explicit CShingaryusen(const Args& args);

    bool Update(double dt) override;

    float Reach() const { return 5 * width; }

    int glows = 0; ///< Of the lance, so far.
    int sheets = 0;
};

/// The whole technique, facing `angle` (counted from z towards x).
void fx_shingaryusen(const Vec3& position, float angle);

} // namespace efEffect
