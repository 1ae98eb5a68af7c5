#pragma once

#include "effect/kit/kit.h"

// The dark member of the elemental hits: spikes of "hit2", purple rings and a puff of motes.

namespace efEffect {

void fx_dark_impact(const Vec3& position, float size);

} // namespace efEffect
