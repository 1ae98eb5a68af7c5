#include "save/save_image.h"

#include "core/window_commands.h"
#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/files/game_path.h"
#include "corex/files/save_file.h"
#include "corex/formats/zip_block.h"
#include "corex/log.h"
#include "corex/product.h"

#include <algorithm>
#include <cstring>

SaveImage MainSaveImage;
SaveImage SuspendSaveImage;
SlotTableRecord SlotTable;
int AutoSlotCursor = -1;
int LastLoadedSlot = -2;
double LastLoadTime = 0;

namespace {

/// A file shorter than this is no zip block.
constexpr std::size_t smallest_block = 12;
/// How much of a save file is read for its header: many times what a packed header takes.
constexpr std::size_t packed_header_reach = 16 * 1024;
constexpr std::uint32_t resume_record_since = 2;

template <class Char, std::size_t N>
std::basic_string<Char> field_text(const Char (&field)[N])
{
    const Char* end = std::find(field, field + N, Char{});
    return {field, end};
}

template <class Char, std::size_t N>
void set_field(Char (&field)[N], std::basic_string_view<Char> text)
{
    std::fill(field, field + N, Char{});
    std::copy_n(text.begin(), std::min(text.size(), N - 1), field);
}

/// The version 5 header: the same words, a narrow title and shorter fields behind it.
bool read_old_header(SaveHeader& out, byte_reader_t reader, code_page_t code_page)
{
    out = {};
    out.size = reader.u32();
    reader.skip(4);
    out.marker = reader.u32();
    out.program = reader.u32();
    const std::string_view key = reader.fixed_text(64);
    const std::string_view title = reader.fixed_text(64);
    const std::string_view script = reader.fixed_text(32);
    const std::string_view label = reader.fixed_text(32);
    if (!reader.ok())
        return false;
    set_field(out.key, key);
    std::u16string wide = to_wide(title, code_page);
    out.set_title(wide);
    out.set_script(script);
    out.set_label(label);
    return true;
}

} // namespace

std::u16string SaveHeader::title_text() const
{
    return field_text(title);
}

std::string SaveHeader::script_text() const
{
    return field_text(script);
}

std::string SaveHeader::label_text() const
{
    return field_text(label);
}

void SaveHeader::set_title(std::u16string_view text)
{
    set_field(title, text);
}

void SaveHeader::set_script(std::string_view text)
{
    set_field(script, text);
}

void SaveHeader::set_label(std::string_view text)
{
    set_field(label, text);
}

void SaveHeader::terminate()
{
    key[sizeof key - 1] = 0;
    title[std::size(title) - 1] = 0;
    script[sizeof script - 1] = 0;
    label[sizeof label - 1] = 0;
}

std::optional<int> slot_of_save_command(int command)
{
    const int slot = command - window_command::first_save_slot;
    return slot >= 0 && slot < save_slot::count ? std::optional(slot) : std::nullopt;
}

std::optional<int> slot_of_load_command(int command)
{
    const int slot = command - window_command::first_load_slot;
    return slot >= 0 && slot < save_slot::count ? std::optional(slot) : std::nullopt;
}

int save_command_of(int slot)
{
    return slot >= 0 && slot < save_slot::count ? window_command::first_save_slot + slot : 0;
}

int load_command_of(int slot)
{
    return slot >= 0 && slot < save_slot::count ? window_command::first_load_slot + slot : 0;
}

std::u16string save_file_path(int number, bool other)
{
    return CreateFileNameByBase(other ? user_file_row::other_save : user_file_row::save, number);
}

std::u16string SlotFilePath(bool other, int slot, std::u16string_view extension)
{
    return replace_path_extension(save_file_path(save_slot::file_number(slot), other), extension);
}

std::optional<std::size_t> ReadSaveHeader(SaveHeader* out, byte_view_t bytes,
                                          code_page_t code_page)
{
    byte_reader_t reader(bytes);
    reader.skip(4);
    const std::uint32_t version = reader.u32();
    if (!reader.ok())
        return std::nullopt;
    SaveHeader header;
    if (version == save_version) {
        if (bytes.size() < sizeof(SaveHeader))
            return std::nullopt;
        std::memcpy(static_cast<void*>(&header), bytes.data(), sizeof header);
        header.terminate();
    } else if (version == old_save_version) {
        if (!read_old_header(header, byte_reader_t(bytes), code_page))
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (out)
        *out = header;
    return version == save_version ? sizeof(SaveHeader) : old_header_size;
}

bool WriteSaveFile(std::u16string_view path, const SaveImage& image)
{
    byte_writer_t writer;
    writer.write(image.header);
    writer.u32(static_cast<std::uint32_t>(image.body.size()));
    writer.bytes(image.body);
    writer.u32(static_cast<std::uint32_t>(image.resume.size()));
    writer.bytes(image.resume);
    writer.patch(0, static_cast<std::uint32_t>(writer.size()));
    if (writer.size() > largest_save) {
        debug_printf(u"%s:%s: error. %s: the save of %zu bytes is larger than a save can be",
                     u"saveload", u"WriteSaveFile", path, writer.size());
        return false;
    }
    return SaveZippedFile(path, writer.data());
}

namespace {

/// The packed bytes of a save file, or their first `limit` when that is not 0.
std::optional<bytes_t> read_packed_save(std::u16string_view path, std::size_t limit)
{
    const std::optional<file_info_t> info = limit ? GetFileInfo(path) : std::nullopt;
    if (info && info->size > largest_save) {
        debug_printf(u"%s:%s: error. %s: larger than such a file can be (%llu bytes)", u"saveload",
                     u"ReadSaveFileHeader", path, static_cast<unsigned long long>(info->size));
        return std::nullopt;
    }
    const std::optional<bytes_t> file = load_data_file(path, limit, largest_save);
    if (!file)
        return std::nullopt;
    if (file->size() < smallest_block) {
        debug_printf(u"%s:%s: error. %s: %zu bytes are no save", u"saveload", u"ReadSaveBytes",
                     path, file->size());
        return std::nullopt;
    }
    return file;
}

} // namespace

std::optional<bytes_t> ReadSaveBytes(std::u16string_view path)
{
    const std::optional<bytes_t> file = read_packed_save(path, 0);
    return file ? ZipToByte(*file, path, largest_save) : std::nullopt;
}

std::optional<SaveHeader> ReadSaveFileHeader(std::u16string_view path, code_page_t code_page)
{
    const std::optional<bytes_t> start = read_packed_save(path, packed_header_reach);
    const std::optional<file_info_t> info = start ? GetFileInfo(path) : std::nullopt;
    const std::optional<bytes_t> bytes =
        info ? ZipBlockStart(*start, info->size, sizeof(SaveHeader), path, largest_save)
             : std::nullopt;
    if (!bytes)
        return std::nullopt;
    SaveHeader header;
    if (!ReadSaveHeader(&header, *bytes, code_page)) {
        debug_printf(u"%s:%s: error. no save header in %s", u"saveload", u"ReadSaveFileHeader",
                     path);
        return std::nullopt;
    }
    return header;
}

bool LoadSaveFile(std::u16string_view path, code_page_t code_page, SaveImage& image)
{
    image = {};
    const std::optional<bytes_t> bytes = ReadSaveBytes(path);
    if (!bytes || bytes->size() < 8)
        return false;
    const std::optional<std::size_t> header_size = ReadSaveHeader(&image.header, *bytes, code_page);
    if (!header_size) {
        debug_printf(u"%s:%s: error. no save header in %s", u"saveload", u"LoadSaveFile", path);
        return false;
    }
    byte_reader_t reader(*bytes);
    reader.skip(4);
    const std::uint32_t version = reader.u32();
    reader.seek(*header_size);
    const std::uint32_t body_length = reader.u32();
    const byte_view_t body = reader.bytes(body_length);
    // A body that runs past the end of the data is a save cut off on its way to the disk: read
    // as an empty one it would start the story on the running game's state as though it had
    // loaded, so such a file is no save.
    if (!reader.ok()) {
        debug_printf(u"%s:%s: error. body(%u) beyond the end of %s", u"saveload", u"LoadSaveFile",
                     body_length, path);
        return false;
    }
    image.body.assign(body.begin(), body.end());
    if (version >= resume_record_since && reader.remaining() >= 4) {
        const std::uint32_t resume_length = reader.u32();
        const byte_view_t resume = reader.bytes(resume_length);
        if (reader.ok())
            image.resume.assign(resume.begin(), resume.end());
    }
    return true;
}

std::uint32_t GetSaveFileVersion(std::u16string_view path)
{
    const log_silence_t quiet;
    const std::optional<bytes_t> bytes = ReadSaveBytes(path);
    byte_reader_t reader(bytes ? byte_view_t(*bytes) : byte_view_t());
    const std::uint32_t size = reader.u32();
    const std::uint32_t version = reader.u32();
    return reader.ok() && size != 0 && version != 0 ? version : 0;
}

bool ReadSlotInfo(code_page_t code_page, std::u16string_view path, SlotInfo& out)
{
    out = {};
    const std::optional<SaveHeader> header = ReadSaveFileHeader(path, code_page);
    const std::optional<file_info_t> info = header ? GetFileInfo(path) : std::nullopt;
    if (!info)
        return false;
    out.header = *header;
    out.time = info->write_time;
    out.valid = true;
    return true;
}

std::uint32_t program_version_word()
{
    const program_version_t version = GetProgramFileInfo();
    return static_cast<std::uint32_t>(version.major & 0xFF) << 24 |
           static_cast<std::uint32_t>(version.minor & 0xFF) << 16 | version.revision;
}
