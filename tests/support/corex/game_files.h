#pragma once

#include "corex/bytes.h"

#include <string_view>
#include <vector>

namespace support {

/// Mounts the sample game while it lives. Make it before any `test_files_t`.
class sample_files_t {
public:
    sample_files_t();
    sample_files_t(const sample_files_t&) = delete;
    sample_files_t& operator=(const sample_files_t&) = delete;
    ~sample_files_t();
};

/// Game files of the test's own. They win over the sample's, and a later one over an earlier one.
/// Its end unmounts everything.
class test_files_t {
public:
    test_files_t() = default;
    test_files_t(const test_files_t&) = delete;
    test_files_t& operator=(const test_files_t&) = delete;
    ~test_files_t();

    void add(std::u16string_view path, byte_view_t bytes);
    void add(std::u16string_view path, std::string_view text) { add(path, bytes_of_text(text)); }

    /// The data table of that name. All tables are read anew afterwards.
    template <class Row>
    void add_table(std::u16string_view name, const std::vector<Row>& rows)
    {
        add_table(name,
                  {reinterpret_cast<const std::uint8_t*>(rows.data()), rows.size() * sizeof(Row)},
                  sizeof(Row));
    }

    void add_table(std::u16string_view name, byte_view_t rows, std::size_t row_size);
};

} // namespace support
