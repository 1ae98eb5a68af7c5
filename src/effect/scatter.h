#pragma once

/// A uniform float from `a` to `b` for scattering hit points. It has a generator of its own, so
/// where hits land does not depend on how many particles were made before.
float scatter_float_range(float a, float b);
