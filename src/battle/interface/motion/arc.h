#pragma once

#include "platform/math/vector.h"

#include <array>
#include <cmath>
#include <utility>

// The curves that hops and throws follow.

namespace pellmar::Interface {

/// The parabola through three points: a height over time, or over the share of a jump that is
/// made. It is solved on abscissas shifted by whole units away from 0, which keeps the system
/// well conditioned for the usual points 0, 1/2 and 1.
template <class Real>
struct arc_t {
    Real a = 0;
    Real b = 0;
    Real c = 0;
    Real shift = 0;

    Real operator()(Real x) const
    {
        const Real s = x + shift;
        return a * s * s + b * s + c;
    }

    /// Three points with the same abscissa twice have no parabola; they give a flat arc at 0.
    static arc_t through(Real x0, Real y0, Real x1, Real y1, Real x2, Real y2)
    {
        arc_t arc;
        while (x0 + arc.shift == 0 || x1 + arc.shift == 0)
            arc.shift += 1;
        const std::array<Real, 3> xs{x0 + arc.shift, x1 + arc.shift, x2 + arc.shift};
        const std::array<Real, 3> ys{y0, y1, y2};
        std::array<std::array<Real, 4>, 3> rows{};
        for (int i = 0; i < 3; ++i)
            rows[i] = {xs[i] * xs[i], xs[i], 1, ys[i]};
        if (!eliminate(rows))
            return {};
        arc.a = rows[0][3];
        arc.b = rows[1][3];
        arc.c = rows[2][3];
        return arc;
    }

    /// Rises from 0 to `height` at the middle of [0, `length`], and is back at 0 at its end.
    static arc_t hop(Real height, Real length = 1)
    {
        return through(0, 0, length / 2, height, length, 0);
    }

private:
    /// Gauss-Jordan with partial pivoting; false for a singular system.
    static bool eliminate(std::array<std::array<Real, 4>, 3>& rows)
    {
        for (int column = 0; column < 3; ++column) {
            int pivot = column;
            for (int row = column + 1; row < 3; ++row)
                if (std::abs(rows[row][column]) > std::abs(rows[pivot][column]))
                    pivot = row;
            if (!(std::abs(rows[pivot][column]) > 0))
                return false;
            std::swap(rows[column], rows[pivot]);
            const Real divisor = rows[column][column];
            for (Real& value : rows[column])
                value /= divisor;
            for (int row = 0; row < 3; ++row) {
                if (row == column)
                    continue;
                const Real factor = rows[row][column];
                for (int k = 0; k < 4; ++k)
                    rows[row][k] -= factor * rows[column][k];
            }
        }
        return true;
    }
};

using float_arc_t = arc_t<float>;
using double_arc_t = arc_t<double>;

/// Component by component; a component that is the same at both ends stays exactly so.
inline D3DXVECTOR3 vec3_lerp(const D3DXVECTOR3& from, const D3DXVECTOR3& to, double t)
{
    const auto mix = [t](float a, float b) {
        return a == b ? a : static_cast<float>(a + (static_cast<double>(b) - a) * t);
    };
    return {mix(from.x, to.x), mix(from.y, to.y), mix(from.z, to.z)};
}

} // namespace pellmar::Interface
