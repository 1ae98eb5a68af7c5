#pragma once

#include "platform/gfx/states.h"
#include "platform/gfx/types.h"
#include "platform/gfx/vertex_layout.h"
#include "platform/math/matrix.h"
#include "platform/math/plane.h"

#include <array>
#include <bitset>
#include <memory>

namespace platform {

class IndexBuffer;
class Texture;
class VertexBuffer;

/// Stages, and samplers, whose states can be set.
inline constexpr std::uint32_t kStageCount = 8;
/// Stages that take part in drawing.
inline constexpr std::uint32_t kBlendStageCount = 3;
inline constexpr std::uint32_t kLightSlotCount = 64;
/// Of the enabled lights, this many with the lowest numbers shine.
inline constexpr std::uint32_t kMaxActiveLights = 8;

using SamplerStates = std::array<std::uint32_t, D3DSAMP_MAXANISOTROPY + 1>;
using StageStates = std::array<std::uint32_t, D3DTSS_CONSTANT + 1>;

struct StreamSource {
    std::shared_ptr<VertexBuffer> buffer;
    std::uint32_t offset = 0;
    std::uint32_t stride = 0;

    bool operator==(const StreamSource&) const = default;
};

/// Everything that can be set on the device. A new one holds the defaults.
struct DeviceState {
    DeviceState();

    std::array<std::uint32_t, D3DRS_BLENDOPALPHA + 1> render{};
    std::array<SamplerStates, kStageCount> samplers{};
    std::array<StageStates, kStageCount> stages{};
    std::array<std::shared_ptr<Texture>, kStageCount> textures;

    std::array<D3DXMATRIX, D3DTS_TEXTURE2 + 1> transforms;
    std::array<D3DLIGHT9, kLightSlotCount> lights;
    std::bitset<kLightSlotCount> lightsEnabled;
    D3DMATERIAL9 material;
    D3DXPLANE clipPlane{0.0f, 0.0f, 0.0f, 0.0f};

    std::shared_ptr<Texture> renderTarget;
    std::shared_ptr<Texture> depthStencil;
    D3DVIEWPORT9 viewport;
    RECT scissor{};

    VertexLayout layout;
    StreamSource stream;
    std::shared_ptr<IndexBuffer> indices;

    bool operator==(const DeviceState&) const = default;
};

} // namespace platform
