#include "core/cursor_table.h"

#include "corex/app_settings.h"
#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/log.h"

#include <algorithm>
#include <span>

namespace {

std::vector<cursor_record_t> records;

std::u16string up_to_terminator(std::span<const char16_t> field)
{
    return {field.begin(), std::ranges::find(field, u'\0')};
}

} // namespace

std::u16string cursor_record_t::shape_t::picture_name() const
{
    return up_to_terminator(picture);
}

std::u16string cursor_record_t::display_name() const
{
    return up_to_terminator(name);
}

const std::vector<cursor_record_t>& CursorRecords()
{
    return records;
}

void LoadCursorRecords()
{
    const std::u16string path = CreateFileName(file_row::data, u"mainCursor");
    const bytes_t bytes = load_data_file(path).value_or(bytes_t{});
    if (bytes.size() % sizeof(cursor_record_t) != 0)
        debug_printf(u"error: %s: the last record is cut short.", path);

    byte_reader_t reader(bytes);
    records.resize(bytes.size() / sizeof(cursor_record_t));
    for (cursor_record_t& record : records)
        record = reader.read<cursor_record_t>();

    // What is in effect now is also what the settings go back to.
    const int last = std::max(static_cast<int>(records.size()) - 1, 0);
    AppSettings.CursorImage.set_default(std::clamp<int>(AppSettings.CursorImage, 0, last));
}
