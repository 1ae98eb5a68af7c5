#pragma once

#include "effect/easing.h"
#include "platform/math/color.h"
#include "platform/math/matrix.h"

#include <memory>
#include <span>
#include <vector>

class D3DTexture;

/// A mesh of rings around the vertical axis, from the top down. The last vertex of each ring
/// repeats its first, at the far edge of the texture.
class C3DModel {
public:
    struct Vertex {
        D3DXVECTOR3 position;
        D3DCOLOR color = 0;
        D3DXVECTOR2 uv;
    };

    /// How a mesh breaks into flying triangles.
    struct Shards {
        float speed = 1;
        double life = 1;
        std::shared_ptr<D3DTexture> texture;
        int layer = 0;
        D3DXMATRIX positionMatrix;
        D3DXMATRIX uvMatrix;
    };

    // These fail, and leave no mesh, when a count is below 1 or the mesh would be too large.

    /// `rings` bands of `segments` quads, all at the origin.
    bool Create(int segments, int rings);
    /// One band from the height 1 down to 0.
    bool BuildCylinder(int segments, float topRadius, float bottomRadius);
    /// A part of the unit sphere, between two angles from its north pole.
    bool BuildArcBand(int segments, int rings, float startAngle, float endAngle);

    void SetColor(D3DCOLOR all);
    void SetRingColorsEased(const D3DXCOLOR& first, const D3DXCOLOR& last, Easing curve);
    /// The alphas may lie outside 0..255, to put the end of the gradient inside the mesh.
    void SetRingAlphaEased(int first, int last, Easing curve);

    void Shatter(const Shards& shards) const;
    /// Draws it unlit, under the device's transforms and texture.
    void DrawBuffers() const;

    std::span<const Vertex> vertices() const { return vertices_; }
    std::span<const std::uint16_t> indices() const { return indices_; }

    D3DCOLOR color = 0xFFFFFFFF; ///< Of new vertices.

    /// While above 0, each mesh that is asked for is refused and takes one from it: the device
    /// that has no room for one, as a test plays it.
    static inline int refusals = 0;

private:
    std::span<Vertex> Ring(int ring);
    void PlaceRing(int ring, float radius, float height);

    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
    int segments_ = 0;
    int rings_ = 0;
};
