#include "corex/easing.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

using curve_t = double (*)(double);

template <int Exponent>
double power(double t)
{
    return std::pow(t, Exponent);
}

template <int Degree>
double root(double t)
{
    return std::pow(t, 1.0 / Degree);
}

double linear(double t)
{
    return t;
}

double square_root(double t)
{
    return std::sqrt(t);
}

double sine(double t)
{
    return 1 - std::cos(t * std::numbers::pi / 2);
}

double circle(double t)
{
    return 1 - std::sqrt(std::fmax(1 - t * t, 0));
}

double smoothstep(double t)
{
    return t * t * (3 - 2 * t);
}

double exponential(double t)
{
    return (std::exp2(10 * t) - 1) / 1023;
}

/// Draws back by a tenth before it starts.
double back(double t)
{
    constexpr double overshoot = 1.70158;
    return t * t * ((overshoot + 1) * t - overshoot);
}

/// Three growing hops, then the rise to 1. Each arc is half as wide as the next.
double bounce(double t)
{
    constexpr double whole = 11;
    const double x = t * whole;
    const double middle = x < 1 ? 0.5 : x < 3 ? 2 : x < 7 ? 5 : whole;
    const double half_width = x < 1 ? 0.5 : x < 3 ? 1 : x < 7 ? 2 : 4;
    return (half_width * half_width - (x - middle) * (x - middle)) / 16;
}

/// The curve mirrored, so that it starts fast and ends slowly.
template <curve_t In>
double out(double t)
{
    return 1 - In(1 - t);
}

/// The curve for the first half and its mirror for the second.
template <curve_t In>
double in_out(double t)
{
    return t < 0.5 ? In(2 * t) / 2 : 1 - In(2 - 2 * t) / 2;
}

// clang-format off
constexpr std::array<curve_t, easing_curve_count> curves = {
    linear,
    power<2>,    out<power<2>>,    in_out<power<2>>,
    power<3>,    out<power<3>>,    in_out<power<3>>,
    power<4>,    out<power<4>>,    in_out<power<4>>,
    power<5>,    out<power<5>>,    in_out<power<5>>,
    sine,        out<sine>,        in_out<sine>,
    circle,      out<circle>,      in_out<circle>,
    smoothstep,
    square_root, root<3>,          root<4>,
    exponential, out<exponential>, in_out<exponential>,
    back,        out<back>,        in_out<back>,
    bounce,      out<bounce>,      in_out<bounce>,
};
// clang-format on

} // namespace

double apply_easing(std::int32_t curve, double t)
{
    return curve > 0 && curve < easing_curve_count ? curves[curve](t) : t;
}
