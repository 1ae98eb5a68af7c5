#pragma once

#include "platform/gfx/device_state.h"

#include <array>
#include <compare>
#include <cstdint>

namespace platform::gl {

/// Where the amount of fog comes from.
enum class FogSource : std::uint8_t {
    None,
    SpecularAlpha,
    VertexDepth,
    VertexRange,
    PixelDistance, ///< Table fog under a perspective projection.
    PixelDepth,    ///< Table fog under any other.
};

/// The states that are compiled into a program. What has no effect is left at its default, so that
/// states which draw alike share one program.
struct ProgramKey {
    struct Operation {
        std::uint8_t op = D3DTOP_SELECTARG1;
        std::uint8_t first = D3DTA_CURRENT;
        std::uint8_t second = D3DTA_CURRENT;

        auto operator<=>(const Operation&) const = default;
    };

    struct Stage {
        Operation colour;
        Operation alpha;
        bool resultToTemp = false;
        std::uint8_t texCoordSet = 0;
        bool transformed = false;

        auto operator<=>(const Stage&) const = default;
    };

    static ProgramKey From(const DeviceState& state);

    std::uint8_t attributes = 0; ///< A bit for each of kVertexAttributes that the vertices have.
    bool pretransformed = false;
    bool flat = false;
    bool lighting = false;
    bool normalize = false;
    bool diffuseFromVertex = false;
    bool specularFromVertex = false;
    bool specular = false;
    /// The lights that shine, while lighting is on: a loop of known length is unrolled, and each
    /// light is then read from a place known when the program is compiled.
    std::uint8_t lightCount = 0;
    bool clipPlane = false;
    FogSource fogSource = FogSource::None;
    std::uint8_t fogMode = D3DFOG_NONE;
    std::uint8_t alphaFunction = D3DCMP_ALWAYS;
    std::uint8_t stageCount = 0;
    std::array<Stage, kBlendStageCount> stages;

    auto operator<=>(const ProgramKey&) const = default;
};

} // namespace platform::gl
