#pragma once

#include "adv/sprite/sprite_file.h"

#include <memory>
#include <string_view>
#include <unordered_map>

class D3DTexture;
class DSSound;

/// The words of a compiled animation.
namespace SpriteOp {
inline constexpr std::uint16_t kFirstControl = 0xFF00; ///< Words below are pattern numbers.
inline constexpr std::uint16_t kListEnd = 0xFF01;
inline constexpr std::uint16_t kEvent = 0xFF03; ///< Then the letter, 0 to 25.
inline constexpr std::uint16_t kSound = 0xFF04; ///< Then the index of a sound.
inline constexpr std::uint16_t kMove = 0xFFFC;  ///< Then two int16, or in a 3D file three floats.
inline constexpr std::uint16_t kList = 0xFFFD;  ///< Then patterns, events and sounds.
inline constexpr std::uint16_t kFrameTime = 0xFFFE; ///< Then milliseconds.
inline constexpr std::uint16_t kEnd = 0xFFFF;
} // namespace SpriteOp

inline constexpr std::uint32_t kDefaultSpriteFrameMs = 20;

struct AnimationRecord {
    std::string name;
    std::vector<std::uint16_t> operations; ///< They end with SpriteOp::kEnd.
    std::uint32_t durationMs = 0;
    std::uint32_t frameCount = 0;

    double seconds() const { return durationMs * 0.001; }
};

/// What all sprites of one file share. It stays in the cache for as long as one of them lives.
class SpriteData {
public:
    /// The data of that name, read now unless it is in use already. Null when the file or one of
    /// its textures is missing or unsound. `mipLevels` applies while the "MipMap" setting is on.
    static std::shared_ptr<const SpriteData> Acquire(std::u16string_view name, int mipLevels);

    /// Takes a file's contents and compiles its animations; the textures are left null. Null, and
    /// the reason in `fault`, when the animations break a limit.
    static std::shared_ptr<SpriteData> Compile(const SpriteFile& file, std::string& fault);

    /// The index of the first animation of that name, ignoring case, or -1.
    int FindAnimation(std::string_view animation) const;

    struct Texture {
        std::shared_ptr<D3DTexture> picture;
        std::int32_t blendKind = SpriteBlend::kMain;
    };

    std::u16string name;
    bool is3D = false;
    std::vector<SpritePointList> pointLists;
    std::vector<Texture> textures;
    std::vector<std::shared_ptr<DSSound>> sounds;
    std::vector<SpriteCell> cells;
    std::vector<AnimationRecord> animations;

private:
    static std::shared_ptr<SpriteData> LoadFile(std::u16string_view path, int mipLevels);

    std::unordered_map<std::string, int> animationsByName_;
};
