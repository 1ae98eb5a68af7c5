#include "platform/mesh/surface_vectors.h"

#include "platform/mesh/mesh.h"

#include <algorithm>
#include <bit>
#include <map>
#include <numeric>

using platform::Face;
using platform::Mesh;
using platform::VertexPart;

namespace {

constexpr int next_corner(int corner)
{
    return (corner + 1) % 3;
}

/// For every vertex, the first one in the same place.
std::vector<std::uint32_t> welded_vertices(const Mesh& mesh)
{
    using Place = std::array<std::uint32_t, 3>;
    std::map<Place, std::uint32_t> first_at;
    std::vector<std::uint32_t> welded;
    const auto positions = mesh.positions();
    for (std::uint32_t i = 0; i < positions.size(); ++i) {
        // Adding zero turns -0 into +0, so that equal places have equal bits.
        const auto place = std::bit_cast<Place>(positions[i] + D3DXVECTOR3());
        welded.push_back(first_at.try_emplace(place, i).first->second);
    }
    return welded;
}

/// Groups of vertices that share a normal.
class VertexGroups {
public:
    explicit VertexGroups(std::uint32_t count) : parent_(count)
    {
        std::iota(parent_.begin(), parent_.end(), 0);
    }

    std::uint32_t leader(std::uint32_t vertex)
    {
        while (parent_[vertex] != vertex)
            vertex = parent_[vertex] = parent_[parent_[vertex]];
        return vertex;
    }

    /// Joins the corners that two faces have in the same place.
    void join_across(const Face& a, const Face& b, const Mesh& mesh)
    {
        const auto positions = mesh.positions();
        for (const std::uint32_t ours : a) {
            for (const std::uint32_t theirs : b) {
                if (positions[ours] == positions[theirs])
                    parent_[leader(theirs)] = leader(ours);
            }
        }
    }

private:
    std::vector<std::uint32_t> parent_;
};

/// `direction` at length 1, without its share along `normal`.
D3DXVECTOR3 flattened(const D3DXVECTOR3& direction, const D3DXVECTOR3& normal)
{
    return D3DXVec3Normalize(direction - normal * D3DXVec3Dot(direction, normal));
}

} // namespace

std::vector<std::uint32_t> platform::GenerateAdjacency(const Mesh& mesh)
{
    const std::vector<std::uint32_t> welded = welded_vertices(mesh);
    const std::span<const Face> faces = mesh.faces();
    std::vector<std::uint32_t> adjacency(faces.size() * 3, no_neighbour);

    // A neighbour runs along the same edge the other way.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> open_edges;
    for (std::uint32_t edge = 0; edge < adjacency.size(); ++edge) {
        const std::uint32_t face = edge / 3;
        const std::uint32_t from = welded[faces[face][edge % 3]];
        const std::uint32_t to = welded[faces[face][next_corner(edge % 3)]];
        const auto twin = open_edges.find({to, from});
        if (twin != open_edges.end() && twin->second / 3 != face) {
            adjacency[edge] = twin->second / 3;
            adjacency[twin->second] = face;
            open_edges.erase(twin);
        } else if (from != to) {
            open_edges.try_emplace({from, to}, edge);
        }
    }
    return adjacency;
}

void D3DXComputeNormals(Mesh& mesh, std::span<const std::uint32_t> adjacency)
{
    const auto normals = mesh.edit_vectors(VertexPart::normal);
    const auto at = mesh.positions();
    const std::span<const Face> faces = mesh.faces();

    VertexGroups groups(at.size());
    for (std::size_t edge = 0; edge < std::min(adjacency.size(), faces.size() * 3); ++edge) {
        if (adjacency[edge] < faces.size())
            groups.join_across(faces[edge / 3], faces[adjacency[edge]], mesh);
    }

    std::vector<D3DXVECTOR3> sums(at.size());
    for (const Face& face : faces) {
        for (int corner = 0; corner < 3; ++corner) {
            const D3DXVECTOR3 ahead = at[face[next_corner(corner)]] - at[face[corner]];
            const D3DXVECTOR3 behind = at[face[next_corner(corner + 1)]] - at[face[corner]];
            const D3DXVECTOR3 across = D3DXVec3Cross(ahead, behind);
            const float angle = std::atan2(D3DXVec3Length(across), D3DXVec3Dot(ahead, behind));
            sums[groups.leader(face[corner])] += D3DXVec3Normalize(across) * angle;
        }
    }
    for (std::uint32_t i = 0; i < normals.size(); ++i)
        normals[i] = D3DXVec3Normalize(sums[groups.leader(i)]);
}

bool D3DXComputeTangent(Mesh& mesh)
{
    if (!mesh.has(VertexPart::normal) || !mesh.has(VertexPart::tex_coord0))
        return false;
    mesh.add(VertexPart::tangent);
    mesh.add(VertexPart::binormal);

    const auto at = mesh.positions();
    const auto uv = mesh.tex_coords();
    std::vector<D3DXVECTOR3> along_u(at.size());
    std::vector<D3DXVECTOR3> along_v(at.size());
    for (const Face& face : mesh.faces()) {
        const D3DXVECTOR3 edge1 = at[face[1]] - at[face[0]];
        const D3DXVECTOR3 edge2 = at[face[2]] - at[face[0]];
        const D3DXVECTOR2 step1 = uv[face[1]] - uv[face[0]];
        const D3DXVECTOR2 step2 = uv[face[2]] - uv[face[0]];
        const float area = step1.x * step2.y - step2.x * step1.y;
        if (area == 0)
            continue;
        for (const std::uint32_t vertex : face) {
            along_u[vertex] += D3DXVec3Normalize((edge1 * step2.y - edge2 * step1.y) / area);
            along_v[vertex] += D3DXVec3Normalize((edge2 * step1.x - edge1 * step2.x) / area);
        }
    }

    const auto normals = mesh.normals();
    const auto tangents = mesh.edit_vectors(VertexPart::tangent);
    const auto binormals = mesh.edit_vectors(VertexPart::binormal);
    for (std::uint32_t i = 0; i < at.size(); ++i) {
        const D3DXVECTOR3 normal = D3DXVec3Normalize(normals[i]);
        tangents[i] = flattened(along_u[i], normal);
        binormals[i] = flattened(along_v[i], normal);
    }
    return true;
}
