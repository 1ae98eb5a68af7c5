#pragma once

#include "platform/basic_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QFont;

namespace platform {

struct typeface_request_t {
    std::u16string family;
    int em_size = 16; ///< In pixels.
    int weight = 400; ///< 400 is regular, 700 bold; 0 is regular too.
    bool italic = false;
    bool underline = false;
    bool strike_out = false;
    bool antialiased = true;
};

/// In whole pixels.
struct typeface_metrics_t {
    int ascent = 0;
    int descent = 0;
    int height = 0;           ///< Ascent plus descent.
    int internal_leading = 0; ///< What the height has above the em size.
    int average_width = 0;
    int widest = 0; ///< The room that a character of ordinary text may need.
    bool variable_pitch = true;
};

/// How much of each pixel a glyph covers, from 0 to 255, top row first.
struct coverage_t {
    SIZE size;
    std::vector<std::uint8_t> pixels;
};

/// An installed font at one size. Characters that it lacks come from any other installed face.
class typeface_t {
public:
    explicit typeface_t(const typeface_request_t& request);
    ~typeface_t();

    const typeface_metrics_t& metrics() const { return metrics_; }

    /// The whole pixels by which `text` moves the pen.
    int advance(std::u16string_view text) const;

    /// Draws `text` into a cell whose top is the top of the line, with the pen `pen_x` from its
    /// left.
    coverage_t draw(std::u16string_view text, SIZE cell, float pen_x) const;

private:
    std::unique_ptr<QFont> font_;
    typeface_metrics_t metrics_;
};

bool is_typeface_installed(std::u16string_view family);

} // namespace platform
