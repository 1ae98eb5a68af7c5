#pragma once

#include "platform/mesh/mesh.h"
#include "platform/mesh/skin_info.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class D3DTexture;

/// What one subset of a mesh is drawn with. Any of the textures may be null.
struct D3DMeshMaterial {
    D3DMATERIAL9 MatD3D;
    std::string name;
    /// The file that it names for its picture, as the model names it; kept when that file is
    /// missing.
    std::string texture_file;
    std::shared_ptr<D3DTexture> texture;
    bool marked = false; ///< The texture's file name begins with "@".

    // The field renderer fills these.
    std::shared_ptr<D3DTexture> extra_texture;
    std::shared_ptr<D3DTexture> normal_map;
};

/// A mesh of a model with its materials. A skinned one has two: the bind pose as loaded, and the
/// working mesh that skinning makes of it in world space.
class D3DMeshContainer {
public:
    static constexpr int opaque = 255;

    D3DMeshContainer(std::string name, platform::Mesh mesh,
                     std::shared_ptr<const platform::SkinInfo> skin = nullptr);

    /// A copy with vertices of its own and the same textures. Its bones are not linked yet.
    std::unique_ptr<D3DMeshContainer> Clone() const;

    /// Takes a file's materials, and loads their textures from the folder of `base_path`. A
    /// texture named "wall#stone.png" is the file wall.png on a material called stone.
    void SetMaterials(std::u16string_view base_path, std::span<const D3DXMATERIAL> from_file);

    /// Names the materials, unless there are more or fewer names than materials. An empty name
    /// leaves the one a material has.
    HRESULT SetMaterialNames(std::span<const std::string> names);

    const platform::SkinInfo* skin() const { return skin_.get(); }

    // For a skinned mesh these two wait for the skinning workers.

    /// The mesh that is drawn.
    const platform::Mesh& mesh() const;
    /// The mesh to change: the bind pose of a skinned one, whose next skinning shows the change
    /// even when the pose stays.
    platform::Mesh& source_mesh();

    std::span<const D3DXATTRIBUTERANGE> attribute_table() const
    {
        return mesh_.GetAttributeTable();
    }

    /// Fades the mesh by scaling the alpha of its vertex colours, which it is given if need be.
    /// `alpha` is held to 0..255.
    void SetAlpha(int alpha) { SetColor(with_alpha(0xffffff, std::clamp(alpha, 0, opaque))); }
    /// The same for all four channels.
    void SetColor(D3DCOLOR color);
    int alpha() const { return alpha_of(color_); }

    /// The vertex colours before any fading. The mesh gets white ones if it has none.
    const std::vector<D3DCOLOR>& base_colors();

    /// Sets a material and its texture on the device and draws its subset.
    HRESULT DrawSubset(std::uint32_t material) const;

    std::string name;
    std::vector<D3DMeshMaterial> materials;

    /// For every bone, the combined matrix of its frame.
    std::vector<const D3DXMATRIX*> bone_matrices;

private:
    friend class SkinningJob;

    D3DMeshContainer(const D3DMeshContainer&) = default;

    void wait_for_skinning() const;

    platform::Mesh mesh_;
    std::optional<platform::Mesh> bind_pose_;
    /// The bone transforms that `mesh_` was last skinned with; empty when it is to be skinned
    /// again whatever the pose (the bind pose changed, or it never was).
    std::vector<D3DXMATRIX> skinned_pose_;
    std::shared_ptr<const platform::SkinInfo> skin_;
    D3DCOLOR color_ = 0xffffffff;
    std::vector<D3DCOLOR> base_colors_;
};
