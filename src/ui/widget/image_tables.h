#pragma once

#include "platform/gfx/rect_f.h"
#include "platform/math/vector.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct D3DFont_UserIcon;

namespace pellmar {

/// A row of "btImage": a piece of a picture.
struct imageinf_t {
    std::int32_t id = 0;
    std::int32_t icon = 0; ///< Its code in icon markup.
    float pivot_x = 0.0f;  ///< From the widget's position to the top left corner; NaN centres.
    float pivot_y = 0.0f;
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f; ///< NaN, here and below, is the edge of the picture.
    float bottom = 0.0f;
    char file[32] = {};

    /// The pivot with its NaNs worked out.
    D3DXVECTOR2 pivot() const;
    /// The game path of the picture.
    std::u16string path() const;
};

static_assert(sizeof(imageinf_t) == 64);

/// A row of "btChCode": six entries of a set of image glyphs, which may take many rows.
struct charcodeinf_t {
    /// The `code` of an entry that holds a kerning pair in `image` and its adjustment in `origin`.
    static constexpr std::int32_t kerning_marker = -1;

    struct entry_t {
        std::int32_t code = kerning_marker; ///< 0 to 9 are the digits.
        std::int32_t image = 0;
        float origin = 0.0f; ///< From the glyph's left edge to its position.
        float advance = 0.0f;
        float width = 0.0f;

        int kerning_first() const { return image & 0xFFFF; }
        int kerning_second() const { return image >> 16 & 0xFFFF; }
        float kerning_adjust() const { return origin; }
    };

    std::int32_t id = 0;
    entry_t entries[6];
};

static_assert(sizeof(charcodeinf_t) == 124);

/// Null when the table has no such row.
const imageinf_t* find_imageinf(std::int32_t id);

namespace widget {

struct glyph_set_t {
    std::vector<charcodeinf_t::entry_t> glyph_table;    ///< By code; gaps have no image or width.
    std::map<std::pair<int, int>, float> kerning_table; ///< By the first and the second code.
};

/// Made once for each id; empty for an id that the table lacks.
std::shared_ptr<const glyph_set_t> find_glyph_set(std::int32_t id);
void release_glyph_sets();

/// The picture of an image as a sheet of icons as wide as that image; null for an unknown id.
std::shared_ptr<D3DFont_UserIcon> make_user_icon(std::int32_t image_id);

} // namespace widget
} // namespace pellmar
