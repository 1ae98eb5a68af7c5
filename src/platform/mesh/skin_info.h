#pragma once

#include "platform/math/matrix.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

class Mesh;

/// How bones move the vertices of a mesh. It never changes, so copies of a model share one and
/// any thread may use it.
class SkinInfo {
public:
    struct Bone {
        std::string name;  ///< Of the frame it follows.
        D3DXMATRIX offset; ///< From the mesh's space into the bone's, in the bind pose.
    };

    struct Influence {
        std::uint32_t vertex = 0;
        std::uint32_t bone = 0;
        float weight = 0;
    };

    /// Every influence must name one of the bones.
    SkinInfo(std::vector<Bone> bones, std::vector<Influence> influences);

    const std::vector<Bone>& bones() const { return bones_; }

    /// Makes `posed`, a copy of `bind_pose`, that mesh as moved by one transform a bone. Normals,
    /// tangents and binormals turn along and keep length 1; all other parts are copied, as are
    /// vertices that no bone moves. False when there are too few transforms or the meshes differ
    /// in size.
    bool UpdateSkinnedMesh(std::span<const D3DXMATRIX> transforms, const Mesh& bind_pose,
                           Mesh& posed) const;

private:
    std::vector<Bone> bones_;
    std::vector<Influence> influences_; ///< By vertex.
};

} // namespace platform
