#include "support/corex/game_files.h"

#include "corex/code_page.h"
#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/files/game_path.h"
#include "corex/files/pak_archive.h"
#include "corex/formats/fld.h"
#include "platform/user_folders.h"

#include <stdexcept>

namespace support {
namespace {

void unmount_all()
{
    unmount_data();
    pellmar::reset_data_tables();
}

} // namespace

sample_files_t::sample_files_t()
{
    const platform::path_t folder = platform::program_path().parent_path();
    if (!platform::is_file(folder / "sample.pak"))
        throw std::runtime_error("no sample.pak in " + folder.string() + ": build `sample` first");
    mount_data_folder(folder);
    pellmar::reset_data_tables();
}

sample_files_t::~sample_files_t()
{
    unmount_all();
}

test_files_t::~test_files_t()
{
    unmount_all();
}

void test_files_t::add(std::u16string_view path, byte_view_t bytes)
{
    const archive_entry_t entry{wide_to_utf8(canonical_game_path(path)),
                                bytes_t(bytes.begin(), bytes.end()), false};
    mount_archive(std::make_shared<PakArchive>(u"test.pak", write_archive({&entry, 1})));
}

void test_files_t::add_table(std::u16string_view name, byte_view_t rows, std::size_t row_size)
{
    add(CreateFileName(file_row::data, name), pellmar::write_data_table(rows, row_size));
    pellmar::reset_data_tables();
}

} // namespace support
