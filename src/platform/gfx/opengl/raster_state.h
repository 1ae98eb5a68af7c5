#pragma once

#include "platform/gfx/device_state.h"

#include <optional>

namespace platform::gl {

/// The states that OpenGL applies itself, around the shaders, in its own terms. What is switched
/// off keeps its defaults, so that two setups with the same effect compare equal.
struct RasterSetup {
    struct Blend {
        bool enabled = false;
        unsigned colourOp = 0, colourSource = 0, colourDestination = 0;
        unsigned alphaOp = 0, alphaSource = 0, alphaDestination = 0;

        bool operator==(const Blend&) const = default;
    };

    struct Depth {
        bool enabled = false;
        bool write = true;
        unsigned function = 0;
        float slopeBias = 0.0f;

        bool operator==(const Depth&) const = default;
    };

    struct Stencil {
        bool enabled = false;
        unsigned function = 0, reference = 0, readMask = 0, writeMask = ~0u;
        unsigned onFail = 0, onDepthFail = 0, onPass = 0;

        bool operator==(const Stencil&) const = default;
    };

    static RasterSetup From(const DeviceState& state);

    Blend blend;
    Depth depth;
    Stencil stencil;
    unsigned culledFace = 0; ///< 0 for none.
    bool clipPlane = false;
    std::optional<RECT> scissor;
    D3DVIEWPORT9 viewport;
};

/// Brings OpenGL from one setup to the next with as few calls as it takes.
class RasterState {
public:
    RasterState();

    void Apply(const RasterSetup& setup);

    /// Lets clears and copies write all of a rectangle, or with none everywhere.
    void OpenForWriting(const std::optional<RECT>& area);

private:
    RasterSetup applied_;
    bool known_ = false; ///< Whether `applied_` tells the truth yet.
};

} // namespace platform::gl
