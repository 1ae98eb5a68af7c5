#include "platform/mesh/bounds.h"

#include "platform/mesh/mesh.h"

#include <algorithm>

using platform::BoundingBox;
using platform::Mesh;

namespace {

/// How far along a ray it meets a triangle.
std::optional<float> distance_to(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c,
                                 const D3DXVECTOR3& origin, const D3DXVECTOR3& direction)
{
    const D3DXVECTOR3 ab = b - a;
    const D3DXVECTOR3 ac = c - a;
    const D3DXVECTOR3 across = D3DXVec3Cross(direction, ac);
    const float determinant = D3DXVec3Dot(ab, across);
    if (determinant == 0)
        return std::nullopt;

    const D3DXVECTOR3 from_a = origin - a;
    const D3DXVECTOR3 along = D3DXVec3Cross(from_a, ab);
    const float u = D3DXVec3Dot(from_a, across) / determinant;
    const float v = D3DXVec3Dot(direction, along) / determinant;
    const float distance = D3DXVec3Dot(ac, along) / determinant;
    const bool hit = u >= 0 && v >= 0 && u + v <= 1 && distance >= 0;
    return hit ? std::optional(distance) : std::nullopt;
}

} // namespace

BoundingBox D3DXComputeBoundingBox(std::span<const D3DXVECTOR3> points)
{
    BoundingBox box;
    for (const D3DXVECTOR3& point : points)
        box.widen(point);
    return box;
}

platform::BoundingSphere D3DXComputeBoundingSphere(std::span<const D3DXVECTOR3> points)
{
    platform::BoundingSphere sphere;
    if (points.empty())
        return sphere;
    for (const D3DXVECTOR3& point : points)
        sphere.centre += point;
    sphere.centre /= static_cast<float>(points.size());
    for (const D3DXVECTOR3& point : points)
        sphere.radius = std::max(sphere.radius, D3DXVec3Length(point - sphere.centre));
    return sphere;
}

BoundingBox ComputeMeshBounds(const Mesh& mesh, const D3DXMATRIX* matrix)
{
    BoundingBox box;
    const auto positions = mesh.positions();
    for (std::uint32_t i = 0; i < positions.size(); ++i)
        box.widen(matrix ? D3DXVec3TransformCoord(positions[i], *matrix) : positions[i]);
    return box;
}

BoundingBox ComputeIndexedBounds(const Mesh& mesh, std::span<const std::uint32_t> vertices)
{
    BoundingBox box;
    const auto positions = mesh.positions();
    for (const std::uint32_t vertex : vertices) {
        if (vertex < positions.size())
            box.widen(positions[vertex]);
    }
    return box;
}

std::vector<std::uint32_t> SubsetVertexList(const Mesh& mesh, std::uint32_t attribute)
{
    std::vector<std::uint32_t> vertices;
    for (const platform::Face& face : mesh.faces(attribute))
        vertices.insert(vertices.end(), face.begin(), face.end());
    std::ranges::sort(vertices);
    vertices.erase(std::unique(vertices.begin(), vertices.end()), vertices.end());
    return vertices;
}

bool D3DXBoxBoundProbe(const BoundingBox& box, const D3DXVECTOR3& origin,
                       const D3DXVECTOR3& direction)
{
    float enters = 0;
    float leaves = FLT_MAX;
    for (const auto axis : {&D3DXVECTOR3::x, &D3DXVECTOR3::y, &D3DXVECTOR3::z}) {
        const float to_min = box.min.*axis - origin.*axis;
        const float to_max = box.max.*axis - origin.*axis;
        const float speed = direction.*axis;
        if (speed != 0) {
            enters = std::max(enters, (speed > 0 ? to_min : to_max) / speed);
            leaves = std::min(leaves, (speed > 0 ? to_max : to_min) / speed);
        } else if (to_min > 0 || to_max < 0) {
            return false;
        }
    }
    return enters <= leaves;
}

std::optional<platform::RayHit> D3DXIntersectSubset(const Mesh& mesh, std::uint32_t attribute,
                                                    const D3DXVECTOR3& origin,
                                                    const D3DXVECTOR3& direction)
{
    std::optional<platform::RayHit> nearest;
    const auto at = mesh.positions();
    for (const platform::Face& face : mesh.faces(attribute)) {
        const auto distance = distance_to(at[face[0]], at[face[1]], at[face[2]], origin, direction);
        if (distance && (!nearest || *distance < nearest->distance))
            nearest = {static_cast<std::uint32_t>(&face - mesh.faces().data()), *distance};
    }
    return nearest;
}
