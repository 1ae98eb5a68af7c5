#pragma once

#include <array>

/// Turns a progress, mostly from 0 to 1, into a weight. No curve clamps what it is given.
using Easing = float (*)(double x);

// From 0 up to 1.
float ease_linear(double x);
float ease_sin_quarter(double x);
float ease_cos_half(double x);
float ease_sqrt(double x);
float ease_root4(double x);
float ease_root8(double x);
float ease_root16(double x);
float ease_one(double x);
float ease_square(double x);
float ease_cube(double x);
float ease_quartic(double x);

// Up to 1 at the middle, and back.
float ease_tri(double x);
float ease_sin_half(double x);
float ease_cos_full(double x);
float ease_tri_sqrt(double x);
float ease_tri_root4(double x);
float ease_tri_root8(double x);
float ease_tri_root16(double x);
float ease_tri_one(double x);
float ease_tri_square(double x);
float ease_tri_cube(double x);
float ease_tri_quartic(double x);

// One, two, four and ten humps of a sine.
float ease_abs_sin_half(double x);
float ease_abs_sin_full(double x);
float ease_abs_sin_double(double x);
float ease_flicker(double x);

/// `x` or 0, by a fresh random bit.
float ease_random_flicker(double x);

/// The curves that data names by number; curve n is entry n - 1.
inline constexpr std::array<Easing, 22> EasingCurves = {
    ease_linear,    ease_sin_quarter, ease_cos_half,   ease_sqrt,     ease_root4,
    ease_root8,     ease_root16,      ease_one,        ease_square,   ease_cube,
    ease_quartic,   ease_tri,         ease_sin_half,   ease_cos_full, ease_tri_sqrt,
    ease_tri_root4, ease_tri_root8,   ease_tri_root16, ease_tri_one,  ease_tri_square,
    ease_tri_cube,  ease_tri_quartic,
};
