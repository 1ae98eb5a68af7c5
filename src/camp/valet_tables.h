#pragma once

#include "corex/basic_string.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBalloon;
class D3DFont;

namespace pellmar::data {
struct valet_t;
}

namespace pellmar::camp {

/// One cell of a table balloon.
struct table_cell {
    wstring_t text;
    std::int32_t width = 0;      ///< Measured.
    std::int32_t alignment = -1; ///< 0 centred, 1 right, else left.
    std::int32_t gap = 0;        ///< 1: the column gap follows the cell.
};

struct table_row {
    std::vector<table_cell> cells;
    std::uint32_t colour = 0xFF000000; ///< ARGB.
    std::int32_t height = 0;
    bool counts = true; ///< Its cells widen the columns.
};

/// The contents of a free-standing balloon of text cells beside the valet lists, in pixels.
struct table_balloon_t {
    table_balloon_t();

    /// The columns and the height from the rows, once they are all in.
    void measure();
    void draw(std::int32_t x, std::int32_t y) const;

    void add_title(const wstring_t& text);

    std::int32_t font_size = 0;
    std::int32_t line_height = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t margin = 0;
    std::shared_ptr<D3DFont> font;
    std::vector<table_row> rows;
    std::vector<std::int32_t> column_widths;
};

/// Which skill each youriki rank teaches the valet and the points it needs; with `rank_change`,
/// what that many ranks more would teach.
void build_youriki_table(table_balloon_t& table, const data::valet_t& valet,
                         std::int32_t rank_change);

/// The steps of one youkon part (kind 1 to 3) or of all three, with `additions` (null, or
/// amounts by part) that a change would give and the sign of that change.
void build_youkon_table(table_balloon_t& table, std::int32_t valet_id, std::int32_t kind,
                        const std::int32_t* additions, std::int32_t change);

/// Shows the table while the result lives; null when it has nothing to show.
std::shared_ptr<CBalloon> open_table_balloon(std::unique_ptr<table_balloon_t> table,
                                             std::int32_t x, std::int32_t y);

/// Null for no valet.
std::shared_ptr<CBalloon> show_youriki_table(std::int32_t valet_id, std::int32_t rank_change);
std::shared_ptr<CBalloon> show_youkon_table(std::int32_t valet_id, std::int32_t kind,
                                            const std::int32_t* additions, std::int32_t change);

} // namespace pellmar::camp
