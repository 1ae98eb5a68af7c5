#pragma once

#include "effect/kit/kit.h"

// The heart that pops out of a charmed target.

namespace efEffect {

/// One pink heart that swells to three times its size as it fades, and a flash behind it.
void fx_heart_pop(const Vec3& position, float size);

} // namespace efEffect
