#pragma once

#include "platform/gfx/vertex_layout.h"
#include "platform/math/color.h"

#include <cstdint>
#include <span>

/// A vertex that is already on the screen, as particles and ribbons write them.
struct ScreenVertex {
    float x, y, z, rhw;
    D3DCOLOR diffuse;
    D3DCOLOR specular; ///< Its alpha is the fog's factor.
    float u, v;
};
static_assert(sizeof(ScreenVertex) == 32);

/// A vertex of the world, for quads that lie in it.
struct WorldVertex {
    float x, y, z;
    D3DCOLOR diffuse;
    D3DCOLOR specular;
    float u, v;
};
static_assert(sizeof(WorldVertex) == 28);

inline constexpr std::uint32_t screen_vertex_fvf =
    D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;
inline constexpr std::uint32_t world_vertex_fvf =
    D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;

/// The most vertices that any particle writes.
inline constexpr int max_particle_vertices = 4;

/// The most vertices of one draw of particles.
inline constexpr int batch_vertices = 1024;
inline constexpr int batch_quads = batch_vertices / 4;

#include "effect/particles/billboard.h"

inline std::uint32_t geometry_fvf(ParticleGeometry geometry)
{
    return geometry == ParticleGeometry::world_quad ? world_vertex_fvf : screen_vertex_fvf;
}

inline std::uint32_t geometry_stride(ParticleGeometry geometry)
{
    return geometry == ParticleGeometry::world_quad ? sizeof(WorldVertex) : sizeof(ScreenVertex);
}

/// Two triangles for each of `batch_quads` quads of four vertices.
std::span<const std::uint16_t> quad_indices();

inline int geometry_corners(ParticleGeometry geometry)
{
    return geometry == ParticleGeometry::screen_triangle ? 3 : 4;
}
