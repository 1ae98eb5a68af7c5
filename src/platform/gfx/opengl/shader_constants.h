#pragma once

#include "platform/gfx/device_state.h"

#include <array>
#include <cstdint>

namespace platform::gl {

// The uniform blocks of shader_library.cpp, laid out as std140 has it.

struct TransformConstants {
    D3DXMATRIX world;
    D3DXMATRIX worldView;
    D3DXMATRIX worldViewProjection;
    D3DXMATRIX normalToView;
    std::array<D3DXMATRIX, kBlendStageCount> stageMatrix;
    D3DXPLANE userClipPlane;
    D3DXVECTOR4 pixelToClip;

    bool operator==(const TransformConstants&) const = default;
};

struct LightingConstants {
    struct Light {
        D3DXCOLOR diffuse;
        D3DXCOLOR specular;
        D3DXCOLOR ambient;
        D3DXVECTOR4 place;
        D3DXVECTOR4 direction;
        D3DXVECTOR4 attenuation;
        D3DXVECTOR4 cone;

        bool operator==(const Light&) const = default;
    };

    D3DXCOLOR materialDiffuse;
    D3DXCOLOR materialAmbient;
    D3DXCOLOR materialSpecular;
    D3DXCOLOR materialEmissive;
    D3DXCOLOR ambientLight;
    float materialPower = 0.0f;
    std::int32_t lightCount = 0;
    alignas(16) std::array<Light, kMaxActiveLights> lights;

    bool operator==(const LightingConstants&) const = default;
};

struct alignas(16) PixelConstants {
    D3DXCOLOR textureFactor;
    std::array<D3DXCOLOR, kBlendStageCount> stageConstant;
    D3DXCOLOR fogColour;
    float fogEnd = 0.0f;
    float fogSlope = 0.0f;
    float fogDensity = 0.0f;
    float alphaReference = 0.0f;
    float depthBias = 0.0f;

    bool operator==(const PixelConstants&) const = default;
};

/// The lights that shine, by the rule that fills the lighting block: the enabled slots of a known
/// type, at most kMaxActiveLights of them.
std::uint32_t ActiveLightCount(const DeviceState& state);

/// The blocks' names in the shaders, in the order of their binding points.
inline constexpr const char* kConstantBlockNames[] = {"TransformConstants", "LightingConstants",
                                                      "PixelConstants"};

/// The values that all programs share, each block uploaded only when it has changed.
class ShaderConstants {
public:
    ShaderConstants();
    ShaderConstants(const ShaderConstants&) = delete;
    ShaderConstants& operator=(const ShaderConstants&) = delete;
    ~ShaderConstants();

    void Update(const DeviceState& state, std::uint32_t changedGroups);

private:
    template <class Block>
    void Upload(int binding, Block& uploaded, const Block& block);

    std::array<unsigned, std::size(kConstantBlockNames)> buffers_{};
    TransformConstants transforms_;
    LightingConstants lighting_;
    PixelConstants pixel_;
    bool lightingStale_ = true;
};

} // namespace platform::gl
