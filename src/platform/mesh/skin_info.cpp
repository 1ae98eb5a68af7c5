#include "platform/mesh/skin_info.h"

#include "platform/mesh/mesh.h"

#include <algorithm>

namespace platform {
namespace {

constexpr D3DXMATRIX zero_matrix{._11 = 0, ._22 = 0, ._33 = 0, ._44 = 0};

void add_weighted(D3DXMATRIX& sum, const D3DXMATRIX& matrix, float weight)
{
    for (int i = 0; i < 16; ++i)
        sum.data()[i] += matrix.data()[i] * weight;
}

} // namespace

SkinInfo::SkinInfo(std::vector<Bone> bones, std::vector<Influence> influences)
    : bones_(std::move(bones)), influences_(std::move(influences))
{
    std::erase_if(influences_, [](const Influence& influence) { return influence.weight == 0; });
    std::ranges::stable_sort(influences_, {}, &Influence::vertex);
}

bool SkinInfo::UpdateSkinnedMesh(std::span<const D3DXMATRIX> transforms, const Mesh& bind_pose,
                                 Mesh& posed) const
{
    const std::uint32_t count = bind_pose.GetNumVertices();
    if (transforms.size() < bones_.size() || posed.GetNumVertices() != count)
        return false;
    posed.copy_vertices(bind_pose);

    const auto present = [&](VertexPart part) {
        return posed.has(part) ? posed.edit_vectors(part) : VertexChannel<D3DXVECTOR3>();
    };
    const auto positions = present(VertexPart::position);
    const VertexChannel<D3DXVECTOR3> directions[] = {
        present(VertexPart::normal), present(VertexPart::tangent), present(VertexPart::binormal)};

    for (auto next = influences_.begin(); next != influences_.end() && next->vertex < count;) {
        const std::uint32_t vertex = next->vertex;
        D3DXMATRIX blend = zero_matrix;
        for (; next != influences_.end() && next->vertex == vertex; ++next)
            add_weighted(blend, transforms[next->bone], next->weight);

        positions[vertex] = D3DXVec3Transform(positions[vertex], blend).xyz();
        for (const auto& channel : directions) {
            if (!channel.empty())
                channel[vertex] =
                    D3DXVec3Normalize(D3DXVec3TransformNormal(channel[vertex], blend));
        }
    }
    return true;
}

} // namespace platform
