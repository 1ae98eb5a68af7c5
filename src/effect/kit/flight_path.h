#pragma once

#include "effect/kit/space.h"
#include "platform/math/quaternion.h"

// The curved path of whatever flies from a start through a middle to an end: two quadratic halves
// that meet at the middle, where the path runs parallel to the line from start to end.

namespace efEffect {

struct FlightPath {
    Vec3 start{};
    Vec3 middle{};
    Vec3 end{};

    /// The point at the share `f` of the flight, from 0 to 1.
    Vec3 point(float f) const;
    /// The way it flies at `f`, of length 1.
    Vec3 direction(float f) const;
};

/// How a model that flies the path stands at `f`: its +y along the flight and turned about it by
/// `spin`, scaled by `size`, and pushed ahead along its own +y by `lead` of its units, of which a
/// fifth is left on arrival. `turn`, when given, stands for the turn onto the flight.
D3DXMATRIX flight_placement(const FlightPath& path, float f, float size, float lead, float spin,
                            const D3DXQUATERNION* turn = nullptr);

/// How far a flight of `flightTime` has come at `time`: at most 1, and 1 for a flight that takes
/// no time at all.
constexpr float flight_fraction(double time, double flightTime)
{
    return fraction(time, flightTime);
}

} // namespace efEffect
