#pragma once

#include "platform/basic_types.h"

#include <memory>

class D3DEffect;
class D3DTexture;

/// The techniques of the "NormalMap" effect. The two plain ones draw what the texture stages say;
/// the others need a mesh with normals, and tangents that point to the top of its picture.
enum class FieldTechnique {
    DefaultMap,
    DefaultMap2,
    NormalMap,
    ParallaxMap,
    ReflectMap,
    WaterMap,
    UnderMap,
    WaterUnderMap,
};

/// The textures and values of one surface. Any texture may be null.
struct FieldSurface {
    const D3DTexture* base = nullptr;
    const D3DTexture* normal_map = nullptr;
    const D3DTexture* reflection = nullptr;
    const D3DTexture* cube = nullptr;
    const D3DTexture* under_water = nullptr;
    float wave = 0.06f;         ///< How far ripples shift the reflection, in screens.
    float under_wave = 0.02f;   ///< The same for the view under water.
    float height_scale = 0.03f; ///< The depth of parallax, in repeats of the texture.
};

/// Draws a field's materials with the "NormalMap" effect, under the device's own transforms, lights
/// and fog: select a technique, set the constants before each object, and end the technique.
class FieldEffectState {
public:
    /// Takes the effect, loading it unless it is loaded already.
    HRESULT Load();

    /// Begins the effect and its pass. E_FAIL, with nothing begun, for an unknown technique.
    HRESULT SelectFieldTechnique(FieldTechnique type);

    HRESULT SetFieldObjectConstants(const FieldSurface& surface);

    HRESULT EndFieldTechnique();

    std::shared_ptr<D3DEffect> effect;
    FieldTechnique technique = FieldTechnique::NormalMap;
};
