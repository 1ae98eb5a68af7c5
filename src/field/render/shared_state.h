#pragma once

#include "device/model/field_effect.h"
#include "device/model/shadow_pass.h"
#include "field/field_map.h"
#include "platform/math/plane.h"

#include <optional>
#include <span>

/// What all field maps share.
struct FieldSharedState {
    bool has(std::uint32_t feature) const { return features & feature; }
    bool in_pass(std::uint32_t pass) const { return pass_mask & pass; }

    /// The `MaterialFlags` that some loaded model needs and that can be had.
    std::uint32_t features = 0;
    std::uint32_t pass_mask = 0;

    std::optional<ShadowState> shadow;
    std::optional<FieldEffectState> effect;

    std::shared_ptr<D3DTexture> background;
    std::shared_ptr<D3DTexture> sky;
    std::shared_ptr<D3DTexture> reflection;
    std::shared_ptr<D3DTexture> under_water;
    std::shared_ptr<D3DTexture> scene; ///< The frame before its glare.
    std::shared_ptr<D3DTexture> glare;        ///< The frame made small and soft.
    std::shared_ptr<D3DTexture> glare_smears; ///< Its smears, as small, to add in one layer.
    /// For `reflection` and `under_water`, which may be larger than the back buffer.
    std::shared_ptr<platform::Texture> mirror_depth;

    D3DXVECTOR3 water_point;
    D3DXVECTOR3 water_normal; ///< Zero while there is no water.
};

FieldSharedState& field_shared_state();

/// Tells the pass callback, if there is one. False when the scene is to end.
bool NotifyFieldPass(int event);

/// A mask without the `MaterialFlags` that need shaders, while those are switched off.
std::uint32_t SupportedFieldFeatures();

/// By how much the setting "FieldReduce" divides the sizes of the renderer's own textures.
std::uint32_t FieldReduceDivisor();

/// Makes, resizes or drops the shared textures and effects to suit the settings and the screen.
/// What cannot be had loses its feature. The models of `ground` bound the shadows.
void PrepareResources(const FieldSettings& settings, std::span<const CModel* const> ground);

/// Draws every group of materials for the present pass. False when the callback has ended it.
bool DrawScene();
