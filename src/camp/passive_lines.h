#pragma once

#include "camp/facility.h"
#include "corex/basic_string.h"

#include <array>
#include <cstdint>
#include <vector>

namespace pellmar::data {
struct item_t;
class passive_table_t;
} // namespace pellmar::data

namespace pellmar::camp {

/// The short texts of an item's passive effects, in the order they first came. A text that comes
/// again is counted, not listed twice.
class passive_line_list_t {
public:
    struct entry_t {
        wstring_t text;
        unsigned count = 1;
    };

    /// An empty text is passed over.
    void add(const wstring_t& text);
    /// One paragraph: each text as often as it came, the first after text 0xe0, the others after
    /// text 0xe1. Empty for an empty list.
    wstring_t join() const;

    const std::vector<entry_t>& entries() const { return entries_; }

private:
    std::vector<entry_t> entries_;
};

/// A condition that an item's passives may name, and the text that tells of it.
struct condition_text_t {
    std::int32_t condition_id;
    text_id text;
};

/// The conditions told of, in the order they are listed.
extern const std::array<condition_text_t, 11> condition_text_table;

/// What the passives of an equipment item come to, for its description. `passives` is the
/// item's own table.
passive_line_list_t collect_passive_lines(const data::item_t& item,
                                          const data::passive_table_t& passives);

} // namespace pellmar::camp
