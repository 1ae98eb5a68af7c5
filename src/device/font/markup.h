#pragma once

#include "platform/math/color.h"
#include "platform/math/vector.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

// The tags that texts may hold. Each kind is known by its closing character.

inline constexpr char16_t kColorTagEnd = u']';
inline constexpr char16_t kIconTagEnd = u'}';
inline constexpr char16_t kTransformTagEnd = u'>';

/// The character that closes the tag which `opener` opens under D3DFont's `drawFlags`, or 0.
char16_t D3DFont_QualifySelector(char16_t opener, std::uint32_t drawFlags);

struct MarkupHandlers {
    std::function<void(std::u16string_view)> cluster;
    std::function<void()> lineBreak;
    std::function<void(char16_t closer, std::u16string_view content)> tag; ///< May be empty.
};

/// Hands the pieces of a text to the handlers, in order.
void WalkMarkup(std::u16string_view text, std::uint32_t drawFlags, const MarkupHandlers& handlers);

/// The colour of a tag that holds RRGGBB or AARRGGBB, as faded as `base`. An empty tag gives
/// `base`.
D3DCOLOR ParseColorTag(std::u16string_view content, D3DCOLOR base);

int ParseIconTag(std::u16string_view content);

struct GlyphTransform {
    float angle = 0;    ///< Radians, about the glyph's centre.
    D3DXVECTOR2 offset; ///< Pixels.
};

/// Reads "A", "A:Y" or "A:X,Y": degrees, and percents of `fontHeight`. An empty tag gives nothing.
std::optional<GlyphTransform> ParseTransformTag(std::u16string_view content, int fontHeight);
