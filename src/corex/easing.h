#pragma once

#include <cstdint>

inline constexpr std::int32_t easing_curve_count = 32;

/// The weight that curve number `curve` gives at `t`, from 0 at 0 to 1 at 1. Data files name the
/// curves by number (see docs/formats.md); curve 0 and every number that names none return `t`.
double apply_easing(std::int32_t curve, double t);
