#include "effect/kit/flight_path.h"

#include "effect/particles/variants.h"

namespace efEffect {

namespace {

Vec3 bezier(const Vec3& from, const Vec3& control, const Vec3& to, float s)
{
    const float r = 1 - s;
    return from * (r * r) + control * (2 * r * s) + to * (s * s);
}

struct Half {
    Vec3 from;
    Vec3 control;
    Vec3 to;
    float s;
};

Half half_at(const FlightPath& path, float f)
{
    const Vec3 bow = (path.end - path.start) * 0.25f;
    if (f < 0.5f)
        return {path.start, path.middle - bow, path.middle, 2 * f};
    return {path.middle, path.middle + bow, path.end, 2 * f - 1};
}

} // namespace

Vec3 FlightPath::point(float f) const
{
    const Half half = half_at(*this, f);
    return bezier(half.from, half.control, half.to, half.s);
}

Vec3 FlightPath::direction(float f) const
{
    const Half half = half_at(*this, f);
    const Vec3 here = bezier(half.from, half.control, half.to, half.s);
    const Vec3 ahead = bezier(half.from, half.control, half.to, half.s + 0.1f);
    return normalized(ahead - here);
}

D3DXMATRIX flight_placement(const FlightPath& path, float f, float size, float lead, float spin,
                            const D3DXQUATERNION* turn)
{
    const D3DXQUATERNION onto =
        turn ? D3DXQuaternionMultiply(D3DXQuaternionRotationAxis(up(1), spin), *turn)
             : axis_rotation(path.direction(f), true, spin);
    return D3DXMatrixTranslation(0, lead * (1 - 0.8f * f), 0) *
           D3DXMatrixScaling(size, size, size) * D3DXMatrixRotationQuaternion(onto) *
           D3DXMatrixTranslation(path.point(f));
}

} // namespace efEffect
