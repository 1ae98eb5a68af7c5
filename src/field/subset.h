#pragma once

#include "field/model.h"

#include <array>
#include <span>

class CXFileExtend;
class D3DMeshContainer;
class D3DTexture;
struct D3DMeshMaterial;
struct D3DObjectFrame;

/// The faces of one mesh that share a material, and how they are drawn.
struct SubsetDraw {
    D3DMeshMaterial& material() const;
    bool has(std::uint32_t flags) const { return settings.flags & flags; }
    bool matches(const CModel::Selection& selection) const;
    /// The mesh's place in the world, as of the last pose.
    D3DXMATRIX world_matrix() const;

    /// Draws the subset at each of `worlds` for the pass that the renderer is in.
    HRESULT Draw(const CModel& model, std::span<const D3DXMATRIX> worlds);

    /// Fades a see-through subset out while it lies between the focus and the eye, and back in.
    void UpdateFade(const CModel& model, double seconds);

    D3DObjectFrame* frame;
    D3DMeshContainer* container;
    std::uint32_t material_index;
    std::vector<std::uint32_t> vertices;
    platform::BoundingBox box; ///< In the mesh's own space.

    SCommonMaterialExtend settings;
    MaterialBlend blend = MaterialBlend::copy; ///< That of `settings`, but `alpha` while faded.
    float fade_alpha = 1;
    std::vector<std::shared_ptr<D3DTexture>> animation;
    std::shared_ptr<D3DTexture> cube_texture;
    D3DXVECTOR3 light_direction; ///< What its normals were last turned to.
};

/// What the models of one object share. The object owns it.
struct ModelExtension {
    /// Brings `highest_layers` up to date.
    void CountLayers();

    std::vector<SubsetDraw> subsets; ///< In drawing order; none is empty.
    platform::BoundingBox box;
    D3DXVECTOR3 centre;
    float radius = 0;
    std::array<int, kMaterialBlendCount> highest_layers;
    bool moves = false; ///< There is an animation, a skin or a fade to advance.
};

/// What a load takes from the material text, and what it learns for the renderer.
struct ModelLoadContext {
    /// The subsets that reflect or show what lies under water.
    struct Water {
        int count = 0;
        D3DXVECTOR3 centre_sum;
        platform::BoundingBox box;
        D3DXVECTOR3 most_upward_normal{0, -FLT_MAX, 0};
    };

    const CXFileExtend* text = nullptr;
    std::uint32_t features = 0;
    Water water;
};

/// Finds a subset's settings, loads its further textures and gives its mesh the vertex parts that
/// they need.
void PrepareSubset(SubsetDraw& subset, ModelLoadContext& context);

/// The file of an animation's frame: "sea07.png" counts on from 7, and "sea.png" from "sea0.png".
std::u16string AnimationFrameName(std::u16string_view first_file, int frame);

/// Loads a file from the folder of a material's own texture; null when it cannot be read.
std::shared_ptr<D3DTexture> LoadBesideTexture(const D3DMeshMaterial& material,
                                              std::u16string_view name);
