#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class Mesh;

inline constexpr std::uint32_t no_neighbour = 0xffffffff;

/// For every face the three faces across its edges, edge k running from corner k to the next.
/// Vertices in exactly the same place count as one.
std::vector<std::uint32_t> GenerateAdjacency(const Mesh& mesh);

} // namespace platform

/// Gives a mesh smooth normals, each face weighing as much as its angle at the vertex. With the
/// mesh's adjacency they are smooth across seams, too.
void D3DXComputeNormals(platform::Mesh& mesh, std::span<const std::uint32_t> adjacency = {});

/// Gives a mesh unit tangents, along which the first u grows, and binormals, along which v does.
/// False, with nothing changed, when it lacks normals or texture coordinates.
bool D3DXComputeTangent(platform::Mesh& mesh);
