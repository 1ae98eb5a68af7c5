#include "corex/formats/fld.h"

#include "corex/damaged_data.h"

#include "corex/bytes.h"
#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/formats/zip_block.h"
#include "corex/log_stream.h"

namespace pellmar {
namespace {

constexpr std::string_view plain_magic = "FLD0";
constexpr std::string_view checked_magic = "FLD1"; ///< Its header ends in the rows' checksum.
constexpr std::uint32_t checked_header_size = 20;

struct table_list_t {
    std::mutex mutex;
    std::vector<fld_detail::table_t*> tables;
};

table_list_t& all_tables()
{
    static table_list_t list;
    return list;
}

std::nullopt_t refuse(std::u16string_view name, std::u16string_view fault,
                      std::source_location where = std::source_location::current())
{
    LOG::error(where) << u"cxdFLD: " << name << u": " << fault << log_end_line;
    return std::nullopt;
}

} // namespace

std::optional<byte_view_t> parse_data_table(byte_view_t file, std::u16string_view name,
                                            bool has_header, std::size_t row_size)
{
    if (!has_header) {
        if (file.size() % row_size != 0)
            return refuse(name, u"the file ends within an element");
        return file;
    }

    byte_reader_t reader(file);
    const std::string_view magic = reader.text(plain_magic.size());
    const std::uint32_t header_size = reader.u32();
    const std::uint32_t element_size = reader.u32();
    const std::uint32_t count = reader.u32();
    const std::uint32_t checksum = magic == checked_magic ? reader.u32() : 0;

    if (magic != plain_magic && magic != checked_magic)
        return refuse(name, u"the file is no table");
    if (!reader.ok() || header_size < reader.position() || !reader.seek(header_size))
        return refuse(name, u"the header size is wrong");
    if (element_size != row_size)
        return refuse(name, format_text(u"the element size is %u, not %u", element_size, row_size));

    const byte_view_t rows = reader.bytes(std::uint64_t{count} * element_size);
    if (!reader.ok())
        return refuse(name, format_text(u"the file is too short for %u elements", count));
    if (magic == checked_magic && Crc32(rows) != checksum)
        return refuse(name, u"the checksum is wrong");
    if (!reader.at_end())
        LOG::warning() << u"cxdFLD: " << name << u": bytes follow the last element" << log_end_line;
    return rows;
}

bytes_t read_data_table(std::u16string_view name, bool has_header, std::size_t row_size)
{
    const auto file = load_data_file(CreateFileName(file_row::data, name));
    const auto rows = file ? parse_data_table(*file, name, has_header, row_size)
                           : refuse(name, u"the file cannot be read");
    return rows ? bytes_t(rows->begin(), rows->end()) : bytes_t();
}

bytes_t write_data_table(byte_view_t rows, std::size_t row_size)
{
    byte_writer_t file;
    file.text(checked_magic);
    file.u32(checked_header_size);
    file.u32(static_cast<std::uint32_t>(row_size));
    file.u32(static_cast<std::uint32_t>(rows.size() / row_size));
    file.u32(Crc32(rows));
    file.bytes(rows);
    return file.take();
}

void reset_data_tables()
{
    const std::lock_guard lock(all_tables().mutex);
    for (fld_detail::table_t* table : all_tables().tables)
        table->clear();
}

namespace fld_detail {

table_t::table_t(std::u16string_view name, bool has_header, std::size_t row_size, need_t need)
    : name_(name), has_header_(has_header), row_size_(row_size), need_(need)
{
    const std::lock_guard lock(all_tables().mutex);
    all_tables().tables.push_back(this);
}

table_t::~table_t()
{
    const std::lock_guard lock(all_tables().mutex);
    std::erase(all_tables().tables, this);
}

void table_t::load_once() const
{
    const std::lock_guard lock(mutex_);
    if (!needs_load_)
        return;
    const bytes_t rows = read_data_table(name_, has_header_, row_size_);
    if (rows.empty() && need_ == need_t::essential)
        ReportDamagedData(format_text(u"%s: the table holds no rows that can be read",
                                      CreateFileName(file_row::data, name_)));
    load(rows);
    needs_load_ = false;
}

void table_t::clear()
{
    const std::lock_guard lock(mutex_);
    load({});
    needs_load_ = true;
}

} // namespace fld_detail
} // namespace pellmar
