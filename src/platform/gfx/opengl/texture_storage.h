#pragma once

#include "platform/gfx/format.h"

#include <optional>

namespace platform::gl {

/// The ways in which textures are really kept.
enum class Storage {
    Colour,
    OpaqueColour,
    AlphaOnly,
    HalfFloat,
    Float,
    DepthStencil,
};

/// The storage that serves a format; nothing for a format that textures cannot have.
std::optional<Storage> StorageOf(D3DFORMAT format);

} // namespace platform::gl
