#pragma once

/// The sprite file as it is stored (see docs/formats.md).

#include "corex/bytes.h"
#include "platform/basic_types.h"
#include "platform/math/vector.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// How a cell meets what is behind it. A world draw asks for the cells of one kind.
namespace SpriteBlend {
inline constexpr int kMain = 0;
inline constexpr int kOverlay = 1; ///< Blended like kMain, and drawn after it.
inline constexpr int kAdd = 2;
inline constexpr int kDarken = 3;
inline constexpr int kInvert = 4;
/// For a sprite: whatever each texture says. For a draw: all of the above.
inline constexpr int kAny = 5;
} // namespace SpriteBlend

/// A rectangle of a texture. A pattern, one frame of an animation, is all cells with its number.
struct SpriteCell {
    std::uint16_t pattern = 0;
    std::uint32_t texture = 0;
    POINT offset{}; ///< Of the top left corner from the sprite's origin.
    RECT source{};
    D3DXVECTOR3 rotation{};
    D3DXVECTOR3 scale{1, 1, 1};
};

using SpritePointList = std::vector<POINT>;

struct SpriteFile {
    struct Texture {
        std::string name; ///< A file in the sprite file's folder.
        std::int32_t blendKind = SpriteBlend::kMain;
    };

    struct Animation {
        std::string name;
        std::string script;
    };

    static constexpr int kNewestVersion = 5;

    bool is3D = false;
    int version = kNewestVersion; ///< 3, 4 or 5; or 2 for a 2D file and 0 for a 3D one.
    std::vector<Texture> textures;
    std::vector<SpritePointList> pointLists;
    std::vector<SpriteCell> cells;
    std::vector<Animation> animations;
};

/// Nothing, and the reason in `fault`, when the bytes are no sound sprite file.
std::optional<SpriteFile> ParseSpriteFile(byte_view_t bytes, std::string& fault);

/// Leaves out what the file's version has no place for. Throws std::length_error when a name or
/// the scripts do not fit.
bytes_t WriteSpriteFile(const SpriteFile& file);
