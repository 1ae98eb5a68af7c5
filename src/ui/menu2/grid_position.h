#pragma once

namespace menu2 {

/// A cell of a grid menu.
struct GridT {
    int x = 0; ///< The column; -1 holds the row headers.
    int y = 0; ///< The row.

    bool operator==(const GridT&) const = default;
};

} // namespace menu2
