#pragma once

#include "corex/language/font_desc.h"

#include <cstdint>
#include <memory>

class D3DFont;

namespace menu2 {

struct FontRequest {
    int height = 0; ///< In pixels.
    font_role_t role = font_role_t::accent;
    bool variant_a = false;         ///< The role's alternate face.
    bool variant_b = true;          ///< Proportional.
    std::uint32_t texture_size = 0; ///< 0 suits the glyph cache to the height.
    std::uint32_t flags = 0;
};

/// A font of the caller's own that shares its glyphs with all like it; null on failure.
std::shared_ptr<D3DFont> GetFont(const FontRequest& request);

} // namespace menu2
