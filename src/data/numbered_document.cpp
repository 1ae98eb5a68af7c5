#include "data/numbered_document.h"

#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/log_stream.h"

namespace pellmar::data {

tagged_value_t load_numbered_document(std::u16string_view name)
{
    const std::u16string path = CreateFileName(file_row::data, name);
    const auto bytes = load_data_file(path);
    if (!bytes || bytes->empty()) {
        LOG::error() << path << u" is missing or empty." << log_end_line;
        return {};
    }

    tagged_value_t root = tagged_value_t::parse(*bytes, path);
    if (!root.is_empty() && !root.is_object())
        LOG::error() << path << u" is not an object." << log_end_line;
    return root;
}

} // namespace pellmar::data
