#pragma once

#include "effect/kit/kit.h"

// A black hole: a crackling blue ball in a purple whirl that swallows the light about it.

namespace efEffect {

struct BlackHoleArgs {
    Vec3 position{};
    float size = 1;
    double duration = 1;
    double startTime = 0; ///< Negative holds it back.
};

/// Opens at a hundredth of a second and lives as long as its reach, which grows to its size.
class CBlackHole : public Recipe<BlackHoleArgs> {
public:
    static constexpr double opens_at = 0.01;

    explicit CBlackHole(const Args& args);

    bool Update(double dt) override;
    void CollectRects(std::vector<RECTF>& rects) const override { reach_.collect(rects); }

private:
    void Open() const;

    Carrier reach_;
    bool opened_ = false;
};

} // namespace efEffect
