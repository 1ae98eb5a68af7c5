#pragma once

#include "effect/kit/kit.h"

// What a cutting strike throws out where it lands.

namespace efEffect {

/// Two dozen spark streaks that fly out of `position`, each up to 0.2 seconds late: white for a
/// colour of 0, else of the colour's RGB.
void fx_spark_burst(const Vec3& position, D3DCOLOR color, float size);

} // namespace efEffect
