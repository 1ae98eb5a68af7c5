#pragma once

#include "platform/math/matrix.h"

#include <cfloat>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

class Mesh;

/// A box along the axes. It starts empty, inside out, so that any point widens it.
struct BoundingBox {
    D3DXVECTOR3 min{FLT_MAX, FLT_MAX, FLT_MAX};
    D3DXVECTOR3 max{-FLT_MAX, -FLT_MAX, -FLT_MAX};

    bool empty() const { return min.x > max.x; }
    D3DXVECTOR3 centre() const { return (min + max) * 0.5f; }

    void widen(const D3DXVECTOR3& point)
    {
        min = D3DXVec3Minimize(point, min);
        max = D3DXVec3Maximize(point, max);
    }

    void widen(const BoundingBox& other)
    {
        min = D3DXVec3Minimize(other.min, min);
        max = D3DXVec3Maximize(other.max, max);
    }
};

struct BoundingSphere {
    D3DXVECTOR3 centre;
    float radius = 0;
};

struct RayHit {
    std::uint32_t face = 0;
    float distance = 0; ///< In lengths of the ray's direction.
};

} // namespace platform

platform::BoundingBox D3DXComputeBoundingBox(std::span<const D3DXVECTOR3> points);

/// The sphere about the mean of the points that holds them all.
platform::BoundingSphere D3DXComputeBoundingSphere(std::span<const D3DXVECTOR3> points);

/// The box of a mesh's vertices, each transformed first when there is a matrix.
platform::BoundingBox ComputeMeshBounds(const platform::Mesh& mesh,
                                        const D3DXMATRIX* matrix = nullptr);

/// The box of some of a mesh's vertices.
platform::BoundingBox ComputeIndexedBounds(const platform::Mesh& mesh,
                                           std::span<const std::uint32_t> vertices);

/// The vertices that the faces of a subset use, ascending.
std::vector<std::uint32_t> SubsetVertexList(const platform::Mesh& mesh, std::uint32_t attribute);

/// Whether a ray starts in or meets a box.
bool D3DXBoxBoundProbe(const platform::BoundingBox& box, const D3DXVECTOR3& origin,
                       const D3DXVECTOR3& direction);

/// The nearest face of a subset that a ray meets, from either side.
std::optional<platform::RayHit> D3DXIntersectSubset(const platform::Mesh& mesh,
                                                    std::uint32_t attribute,
                                                    const D3DXVECTOR3& origin,
                                                    const D3DXVECTOR3& direction);
