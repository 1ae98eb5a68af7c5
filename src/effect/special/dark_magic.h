#pragma once

#include "effect/kit/kit.h"

// Dark magic: a purple core that gathers falling motes and leaves black holes behind, and the
// dark member of the elemental hits.

namespace efEffect {

struct DarkMagicArgs {
    Vec3 position{};
    float size = 1;
    bool loud = false;  ///< Two more sounds at the end.
    int holeCount = 0;  ///< Small black holes over a disc that faces the screen.
    bool outerRing = false; ///< A white ring at the end, and four more sounds.
    double duration = 1;    ///< Of the gathering.
};

/// Gathers for its duration, then flashes, scatters its small holes and leaves a large one.
class CDarkMagic : public Recipe<DarkMagicArgs> {
public:
    explicit CDarkMagic(const Args& args);

    bool Update(double dt) override;

private:
    void Gather() const;
    void End() const;
};

/// Spikes of "hit2", purple rings and a puff of motes.
void fx_dark_impact(const Vec3& position, float size);

} // namespace efEffect
