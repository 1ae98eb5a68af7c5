#pragma once

#include "data_compiler/constants.h"
#include "data_compiler/source.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace data_compiler {

enum class field_kind_t {
    signed_integer,
    unsigned_integer,
    real,
    text,
    wide_text,
    padding,
    record,
};

/// A part of a row, or the row itself.
struct field_t {
    std::string name;
    field_kind_t kind = field_kind_t::record;
    std::size_t offset = 0;           ///< From the start of the record that holds it.
    std::size_t size = 0;             ///< Of one element.
    std::optional<std::size_t> count; ///< Set for an array.
    tagged_value_t names;             ///< Of its values or flags, as `constants_t` takes them.
    tagged_value_t default_value;
    std::vector<field_t> fields; ///< Of a record.
};

/// The layout of a table's rows, and how they are stored.
struct schema_t {
    field_t row;
    std::string path; ///< In the archive.
    bool has_header = true;
    bool unique = false; ///< No two rows may agree in their first field.
};

schema_t read_schema(const std::string& table, const source_t& source,
                     const constants_t& constants);

} // namespace data_compiler
