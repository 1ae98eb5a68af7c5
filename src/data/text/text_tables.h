#pragma once

#include "corex/basic_string.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace pellmar {

/// The tables of "btText".
enum class text_table : std::int32_t {
    menu = 0, ///< Menu, HUD and printf-style texts.
    name = 1, ///< By data id; its variants are the `name_form`s.
    log = 2,  ///< All that is read through `bt_text_expand`.
    damage_category = 3,
    key_command = 4,
    basic_attack = 8,
    race = 9,
    difficulty = 10,
};

/// The variants of an entry of `text_table::name`.
namespace name_form {
enum : std::size_t { name, description, reading, detail };
}

/// Texts by id. An id has a main text, variant 0, and may have more.
class bt_text_table_t {
public:
    using variants_t = std::vector<wstring_t>;

    /// Null when the table lacks the id.
    const variants_t* find(std::int32_t id) const;
    void set(std::int32_t id, variants_t variants) { entries_[id] = std::move(variants); }

private:
    std::map<std::int32_t, variants_t> entries_;
};

/// One of the tables, all of which load on first use; an empty one when the file lacks it.
const bt_text_table_t& bt_text_find(text_table table);

/// A text; the empty one when there is none.
wstring_t bt_text_get(text_table table, std::int32_t id, std::size_t variant = 0);

/// How many variants an id has; 0 when it is missing.
std::size_t bt_text_variant_count(text_table table, std::int32_t id);

inline wstring_t bt_menu_text(std::int32_t id, std::size_t variant = 0)
{
    return bt_text_get(text_table::menu, id, variant);
}

/// The name of a unit, item, skill, condition or stage, or another of its `name_form`s.
inline wstring_t bt_name(std::int32_t id, std::size_t form = name_form::name)
{
    return bt_text_get(text_table::name, id, form);
}

/// Has the texts read again on their next use.
void reset_text_tables();

} // namespace pellmar
