#pragma once

#include "device/model/mesh_container.h"

/// A node of a model's hierarchy: a part, a bone, or just a named place.
struct D3DObjectFrame {
    std::string name;
    D3DXMATRIX transform; ///< Relative to the parent. Animations write it.
    D3DXMATRIX combined;  ///< In the world, as of the model's last update.
    std::vector<std::unique_ptr<D3DMeshContainer>> containers;
    std::vector<std::unique_ptr<D3DObjectFrame>> children;

    /// A deep copy, whose bones are not linked yet.
    std::unique_ptr<D3DObjectFrame> Clone() const;

    /// Makes the combined matrices of this frame and all below it.
    void Combine(const D3DXMATRIX& parent);

    /// Visits this frame and all below it in drawing order, until `visit` answers false: the
    /// children of a frame one after another, then what lies below them, the last child's first.
    /// True when all were visited.
    template <class Visit>
    bool Walk(Visit&& visit)
    {
        return visit(*this) && WalkChildren(visit);
    }

    /// The first frame of exactly that name, or null.
    D3DObjectFrame* Find(std::string_view frame_name);

    /// The first frame whose name ends so, ignoring case, or null.
    D3DObjectFrame* FindBySuffix(std::string_view suffix);

private:
    template <class Visit>
    bool WalkChildren(Visit& visit)
    {
        return std::ranges::all_of(children, [&](auto& child) { return visit(*child); }) &&
               std::all_of(children.rbegin(), children.rend(),
                           [&](auto& child) { return child->WalkChildren(visit); });
    }
};

/// Points the bones of every skinned mesh at their frames. E_FAIL when a bone has none; its name
/// is then left in `missing_bone`.
HRESULT LinkBoneMatrices(D3DObjectFrame& root, std::string* missing_bone = nullptr);

namespace D3DMesh {

/// Sets the device's world transform for a container: its frame's combined matrix, or the identity
/// when it is skinned and so in world space already. Returns the matrix.
D3DXMATRIX SetWorldTransform(const D3DObjectFrame& frame, const D3DMeshContainer& container);

/// Draws the meshes of a frame and all below it, skinning them first, up to the first failure.
HRESULT Draw(D3DObjectFrame& root);

} // namespace D3DMesh
