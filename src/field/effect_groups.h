#pragma once

#include "field/material.h"

// The groups of the effect system that a field draws among its own passes, and the pass event
// that follows the field's group of each material blend.

namespace field_passes {

namespace effect_group {
inline constexpr int cut_out = 0;
inline constexpr int on_ground = 1;
inline constexpr int blended = 2;
inline constexpr int add_on_ground = 4;
inline constexpr int add = 5;
inline constexpr int subtract = 6;
inline constexpr int unlit = 7;
inline constexpr int screen = 8;
} // namespace effect_group

/// The pass event that comes after the field has drawn its `group`.
constexpr int after(MaterialBlend group)
{
    return static_cast<int>(group);
}

} // namespace field_passes
