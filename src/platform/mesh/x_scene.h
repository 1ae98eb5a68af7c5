#pragma once

#include "platform/mesh/animation_set.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/skin_info.h"
#include "platform/mesh/x_file.h"

// What the objects of an X file mean. All of these throw `XFileError` for a damaged one.

namespace platform {

struct XMesh {
    const XObject* source = nullptr; ///< For its name, and for children of the program's own.
    Mesh mesh;
    std::vector<D3DXMATERIAL> materials;
    std::shared_ptr<const SkinInfo> skin; ///< Null for a rigid mesh.

    /// The file's vertices come first; these are the originals of those that follow.
    std::vector<std::uint32_t> copied_from;
};

struct XFrame {
    std::string name;
    D3DXMATRIX transform;
    std::vector<XMesh> meshes;
    std::vector<XFrame> children;
};

/// Polygons become triangles, and a vertex with several normals becomes several vertices.
XMesh read_mesh(const XObject& mesh);

/// The file's one top-level frame, or else a nameless frame that holds its frames and meshes.
XFrame read_frames(const XFile& file);

/// What a set does not key of a frame that it moves stays as in the frame's own transform.
std::vector<AnimationSet> read_animation_sets(const XFile& file, const XFrame& root);

} // namespace platform

/// Reads all the meshes of an X file as one, placed by their frames, with positions only and the
/// materials one after another. A face without a material gets the attribute 0xFFFFFFFF. For a
/// damaged file it answers E_FAIL, changes nothing and says why in `fault`.
HRESULT D3DXLoadMeshFromXInMemory(std::span<const std::uint8_t> bytes, platform::Mesh& mesh,
                                  std::vector<D3DXMATERIAL>& materials, std::string& fault);
