#include "device/model/focus_body.h"

#include <algorithm>
#include <limits>

namespace {

using Polygon = std::vector<D3DXVECTOR3>;
using Body = std::vector<Polygon>; ///< A convex solid, by its faces.

/// Keeps the points that lie no further than `distance` along `normal`.
struct CuttingPlane {
    D3DXVECTOR3 normal;
    float distance;

    bool keeps(const D3DXVECTOR3& point) const { return D3DXVec3Dot(normal, point) <= distance; }

    std::optional<D3DXVECTOR3> crossing(const D3DXVECTOR3& a, const D3DXVECTOR3& b) const
    {
        const float t = (distance - D3DXVec3Dot(normal, a)) / D3DXVec3Dot(normal, b - a);
        return t >= 0 && t <= 1 ? std::optional(D3DXVec3Lerp(a, b, t)) : std::nullopt;
    }
};

Body frustum(const D3DXMATRIX& clip_to_world)
{
    static constexpr D3DXVECTOR3 corners[] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0},
                                              {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
    static constexpr int faces[][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {0, 3, 7, 4},
                                       {1, 5, 6, 2}, {4, 5, 1, 0}, {6, 7, 3, 2}};
    Body body;
    for (const auto& face : faces) {
        Polygon& polygon = body.emplace_back();
        for (const int corner : face)
            polygon.push_back(D3DXVec3TransformCoord(corners[corner], clip_to_world));
    }
    return body;
}

/// What is left of a polygon. `segment` gets the points where its outline crosses the plane.
Polygon CutPolygonWithPlane(const Polygon& polygon, const CuttingPlane& plane, Polygon& segment)
{
    Polygon kept;
    for (std::size_t i = 0; polygon.size() >= 3 && i < polygon.size(); ++i) {
        const D3DXVECTOR3& from = polygon[i];
        const D3DXVECTOR3& to = polygon[(i + 1) % polygon.size()];
        if (plane.keeps(from) != plane.keeps(to)) {
            if (const auto point = plane.crossing(from, to)) {
                kept.push_back(*point);
                segment.push_back(*point);
            }
        }
        if (plane.keeps(to))
            kept.push_back(to);
    }
    return kept;
}

bool same_point(const D3DXVECTOR3& searched, const D3DXVECTOR3& stored)
{
    const auto same = [](float a, float b) {
        constexpr float tolerance = 0.001f;
        return a == b || std::abs(a - b) <= std::max(std::abs(b) * tolerance, tolerance);
    };
    return same(searched.x, stored.x) && same(searched.y, stored.y) && same(searched.z, stored.z);
}

/// Moves the last segment that ends in `point` to the back, and returns its other end.
std::optional<D3DXVECTOR3> FindSegmentWithPoint(std::vector<Polygon>& segments,
                                                const D3DXVECTOR3& point)
{
    for (auto segment = segments.rbegin(); segment != segments.rend(); ++segment) {
        for (std::size_t end = 0; segment->size() == 2 && end < 2; ++end) {
            if (same_point(point, (*segment)[end])) {
                std::iter_swap(segment, segments.rbegin());
                return segments.back()[1 - end];
            }
        }
    }
    return std::nullopt;
}

/// Joins the segments of a cut into the face that closes it.
void CloseCutFace(Body& body, std::vector<Polygon> segments)
{
    // Faces that the plane missed go first, wherever they stand: one left in the list would cost
    // a real segment its turn.
    std::erase_if(segments, [](const Polygon& segment) { return segment.size() != 2; });
    if (segments.size() < 3)
        return;

    Polygon face = segments.back();
    for (segments.pop_back(); !segments.empty(); segments.pop_back()) {
        if (const auto next = FindSegmentWithPoint(segments, face.back()))
            face.push_back(*next);
    }
    face.pop_back(); // It has come round to the first point.
    body.push_back(std::move(face));
}

Body CutBodyWithPlane(const Body& body, const CuttingPlane& plane)
{
    Body kept;
    std::vector<Polygon> segments;
    for (const Polygon& polygon : body) {
        Polygon segment;
        if (Polygon rest = CutPolygonWithPlane(polygon, plane, segment); !rest.empty()) {
            kept.push_back(std::move(rest));
            segments.push_back(std::move(segment));
        }
    }
    CloseCutFace(kept, std::move(segments));
    return kept;
}

std::optional<D3DXVECTOR3> RayExitFromBox(const D3DXVECTOR3& origin, const D3DXVECTOR3& direction,
                                          const platform::BoundingBox& box)
{
    double enters = 0;
    double leaves = std::numeric_limits<double>::max();
    const auto passes = [&](double speed, double room) {
        if (speed == 0)
            return room >= 0;
        if (speed < 0)
            enters = std::max(enters, room / speed);
        else
            leaves = std::min(leaves, room / speed);
        return enters <= leaves;
    };
    for (const auto axis : {&D3DXVECTOR3::z, &D3DXVECTOR3::y, &D3DXVECTOR3::x}) {
        if (!passes(-(direction.*axis), origin.*axis - box.min.*axis) ||
            !passes(direction.*axis, box.max.*axis - origin.*axis))
            return std::nullopt;
    }
    return origin + direction * static_cast<float>(leaves);
}

} // namespace

std::vector<D3DXVECTOR3> BuildFocusBody(const D3DXMATRIX& view_projection,
                                        const platform::BoundingBox& scene,
                                        const D3DXVECTOR3& light_direction)
{
    const auto clip_to_world = D3DXMatrixInverse(view_projection);
    if (!clip_to_world)
        return {};

    // Scenes are built around the origin; for one that is not, these walls enclose more than it.
    const CuttingPlane walls[] = {
        {{0, -1, 0}, std::abs(scene.min.y)}, {{0, 1, 0}, std::abs(scene.max.y)},
        {{-1, 0, 0}, std::abs(scene.min.x)}, {{1, 0, 0}, std::abs(scene.max.x)},
        {{0, 0, 1}, std::abs(scene.max.z)},  {{0, 0, -1}, std::abs(scene.min.z)},
    };
    Body body = frustum(*clip_to_world);
    for (const CuttingPlane& wall : walls)
        body = CutBodyWithPlane(body, wall);

    std::vector<D3DXVECTOR3> points;
    for (const Polygon& polygon : body)
        points.insert(points.end(), polygon.begin(), polygon.end());
    for (std::size_t i = 0, visible = points.size(); i < visible; ++i) {
        if (const auto exit = RayExitFromBox(points[i], -light_direction, scene))
            points.push_back(*exit);
    }
    return points;
}
