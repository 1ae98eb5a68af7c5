// Slot pictures: a 24-bit bitmap beside each slot file, with a checked record of the slot, a flag
// and the caption between its headers and its pixels. Ordinary readers show the picture as it is.

#include "adv/engine.h"
#include "adv/system_flags.h"
#include "corex/files/data_files.h"
#include "corex/files/save_file.h"
#include "corex/formats/zip_block.h"
#include "save/save_image.h"
#include "save/slots.h"

#include <algorithm>
#include <cstring>

std::vector<int> PendingPictureSlots;

namespace {

struct SlotPictureRecord {
    char tag[4] = {'D', 'W', 'S', 'S'};
    std::uint32_t size = 132;
    std::uint32_t version = 3;
    std::uint32_t slot = 0;
    std::uint32_t flags = 0;
    char16_t caption[54] = {};
    std::uint32_t crc = 0;
};
static_assert(sizeof(SlotPictureRecord) == 132);

constexpr std::uint32_t picture_version = 3;
constexpr std::uint32_t narrow_caption_version = 2;
constexpr std::size_t longest_caption = 52;
constexpr std::size_t file_header_size = 14;
constexpr std::size_t info_header_size = 40;
constexpr std::size_t pixel_offset_at = 10;
constexpr std::size_t bit_count_at = 28;
/// The least a picture file with its record can be.
constexpr std::size_t smallest_picture = 55;

std::uint32_t record_crc(const SlotPictureRecord& record)
{
    return Crc32({reinterpret_cast<const std::uint8_t*>(&record), offsetof(SlotPictureRecord, crc)});
}

/// Where a bitmap's pixels would begin without a record: after its headers and colour table.
/// Nothing when `room` bytes from there would leave the file.
std::optional<std::size_t> record_offset(byte_view_t file, std::size_t room)
{
    byte_reader_t reader(file);
    reader.seek(file_header_size);
    const std::uint32_t info_size = reader.u32();
    reader.seek(bit_count_at);
    const std::uint16_t bits = reader.u16();
    if (!reader.ok())
        return std::nullopt;
    const std::uint64_t colours = bits < 9 ? std::uint64_t{4} << bits : 0;
    const std::uint64_t at = file_header_size + std::uint64_t{info_size} + colours;
    if (at + room > file.size())
        return std::nullopt;
    return static_cast<std::size_t>(at);
}

std::uint32_t pixel_offset(byte_view_t file)
{
    byte_reader_t reader(file);
    reader.seek(pixel_offset_at);
    return reader.u32();
}

/// The record of a picture file when it checks out: tag, size, a known version and the CRC.
std::optional<SlotPictureRecord> find_record(byte_view_t file, std::size_t& at)
{
    if (file.size() < smallest_picture)
        return std::nullopt;
    const std::optional<std::size_t> offset = record_offset(file, sizeof(SlotPictureRecord));
    if (!offset || pixel_offset(file) < *offset + sizeof(SlotPictureRecord))
        return std::nullopt;
    SlotPictureRecord record;
    std::memcpy(static_cast<void*>(&record), file.data() + *offset, sizeof record);
    if (std::memcmp(record.tag, "DWSS", 4) != 0 || record.size != sizeof record ||
        record.crc != record_crc(record))
        return std::nullopt;
    at = *offset;
    return record;
}

void put_u32(bytes_t& bytes, std::size_t at, std::uint32_t value)
{
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

} // namespace

bytes_t EncodeSavePicture(const SaveThumbnail& picture)
{
    const std::uint32_t row = (static_cast<std::uint32_t>(picture.width) * 3 + 3) & ~3u;
    const std::uint32_t pixels = row * static_cast<std::uint32_t>(picture.height);
    byte_writer_t writer;
    writer.text("BM");
    writer.u32(static_cast<std::uint32_t>(file_header_size + info_header_size) + pixels);
    writer.u32(0);
    writer.u32(static_cast<std::uint32_t>(file_header_size + info_header_size));
    writer.u32(static_cast<std::uint32_t>(info_header_size));
    writer.i32(picture.width);
    writer.i32(picture.height); // bottom row first
    writer.u16(1);
    writer.u16(24);
    writer.u32(0);
    writer.u32(pixels);
    writer.zeros(16);
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t argb = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
            writer.u8(static_cast<std::uint8_t>(argb));
            writer.u8(static_cast<std::uint8_t>(argb >> 8));
            writer.u8(static_cast<std::uint8_t>(argb >> 16));
        }
        writer.zeros(row - static_cast<std::uint32_t>(picture.width) * 3);
    }
    return writer.take();
}

bool WritePictureFile(std::u16string_view path, byte_view_t bitmap, int slot, bool flag,
                      std::u16string_view caption)
{
    const std::optional<std::size_t> at = record_offset(bitmap, 0);
    // Mend: a bitmap whose pixels do not follow its colour table directly would get its record
    // where no reader looks for it, a picture that no list could show: it is refused.
    if (path.empty() || bitmap.size() <= file_header_size + info_header_size || !at ||
        pixel_offset(bitmap) != *at)
        return false;
    SlotPictureRecord record;
    record.slot = static_cast<std::uint32_t>(slot);
    record.flags = flag ? 1 : 0;
    std::copy_n(caption.begin(), std::min(caption.size(), longest_caption), record.caption);
    record.crc = record_crc(record);

    bytes_t file(bitmap.begin(), bitmap.begin() + static_cast<std::ptrdiff_t>(*at));
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&record);
    file.insert(file.end(), raw, raw + sizeof record);
    file.insert(file.end(), bitmap.begin() + static_cast<std::ptrdiff_t>(*at), bitmap.end());
    put_u32(file, pixel_offset_at, static_cast<std::uint32_t>(*at + sizeof record));
    if (SaveFile(path, file))
        return true;
    DeleteFileRetry(path);
    return false;
}

std::optional<SlotPicture> ReadSlotPicture(byte_view_t file, int slot, code_page_t code_page)
{
    std::size_t at = 0;
    const std::optional<SlotPictureRecord> record = find_record(file, at);
    if (!record || record->slot != static_cast<std::uint32_t>(slot))
        return std::nullopt;
    SlotPicture picture;
    picture.slot = slot;
    picture.flag = (record->flags & 1) != 0;
    if (record->version == picture_version) {
        const char16_t* end = std::find(record->caption, record->caption + 53, u'\0');
        picture.caption = PlainSlotTitle({record->caption, end});
    } else if (record->version == narrow_caption_version) {
        const char* narrow = reinterpret_cast<const char*>(record->caption);
        const std::size_t length = strnlen(narrow, sizeof record->caption - 1);
        picture.caption = PlainSlotTitle(SlotTextToWide(code_page, {narrow, length}));
    } else {
        return std::nullopt;
    }
    picture.bitmap.assign(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(at));
    picture.bitmap.insert(picture.bitmap.end(),
                          file.begin() + static_cast<std::ptrdiff_t>(at + sizeof(SlotPictureRecord)),
                          file.end());
    put_u32(picture.bitmap, pixel_offset_at, pixel_offset(file) - sizeof(SlotPictureRecord));
    return picture;
}

namespace {

/// The pixels of a 24-bit bitmap as `EncodeSavePicture` writes it; nothing for any other bitmap,
/// or for one whose pixels would leave the file.
std::optional<SaveThumbnail> decode_save_picture(byte_view_t file)
{
    constexpr std::int32_t largest_side = 4096;
    byte_reader_t reader(file);
    const byte_view_t tag = reader.bytes(2);
    reader.seek(pixel_offset_at);
    const std::uint32_t pixels_at = reader.u32();
    reader.seek(file_header_size + 4);
    const std::int32_t width = reader.i32();
    const std::int32_t height = reader.i32();
    reader.skip(2);
    const std::uint16_t bits = reader.u16();
    if (!reader.ok() || tag[0] != 'B' || tag[1] != 'M' || bits != 24 || width <= 0 || height <= 0 ||
        width > largest_side || height > largest_side)
        return std::nullopt;
    const std::size_t row = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    const std::size_t rows = static_cast<std::size_t>(height);
    if (pixels_at > file.size() || row * rows > file.size() - pixels_at)
        return std::nullopt;
    SaveThumbnail picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<std::size_t>(width) * rows);
    for (std::size_t y = 0; y < rows; ++y) {
        const std::uint8_t* source = file.data() + pixels_at + row * (rows - 1 - y); // bottom first
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x, source += 3)
            picture.pixels[y * static_cast<std::size_t>(width) + x] =
                0xFF000000u | std::uint32_t{source[2]} << 16 | std::uint32_t{source[1]} << 8 |
                source[0];
    }
    return picture;
}

} // namespace

void TakeLoadedSlotPicture(int slot)
{
    SaveThumbnail picture;
    const std::u16string path = SlotFilePath(false, slot, u".bmp");
    const std::optional<bytes_t> file =
        is_exist_data_file(path) ? load_data_file(path, 0, largest_slot_picture) : std::nullopt;
    std::size_t at = 0;
    const std::optional<SlotPictureRecord> record = file ? find_record(*file, at) : std::nullopt;
    if (record && record->slot == static_cast<std::uint32_t>(slot) &&
        record->version == picture_version) {
        if (std::optional<SaveThumbnail> pixels = decode_save_picture(*file)) {
            picture = std::move(*pixels);
            picture.caption.assign(record->caption,
                                   std::find(record->caption, record->caption + 53, u'\0'));
        }
    }
    ReplaceSaveThumbnail(std::move(picture));
}

int WriteSlotPicture(const SaveThumbnail* picture, int slot, bool flag, std::u16string_view caption)
{
    const std::u16string path = SlotFilePath(false, slot, u".bmp");
    if (!picture || picture->pixels.empty() ||
        picture->pixels.size() != static_cast<std::size_t>(picture->width) * picture->height) {
        DeleteFileRetry(path);
        return 2;
    }
    return WritePictureFile(path, EncodeSavePicture(*picture), slot, flag, caption) ? 0 : 2;
}

bool DeleteSlotPicture(int slot)
{
    return DeleteFileRetry(SlotFilePath(false, slot, u".bmp")) == 0;
}

bool RetagSlotPicture(std::u16string_view path, int expected_slot, int new_slot)
{
    if (!is_exist_data_file(path))
        return true;
    std::optional<bytes_t> file = load_data_file(path, 0, largest_slot_picture);
    if (!file || file->size() < smallest_picture)
        return false;
    std::size_t at = 0;
    std::optional<SlotPictureRecord> record = find_record(*file, at);
    if (!record || record->version != picture_version ||
        record->slot != static_cast<std::uint32_t>(expected_slot)) {
        DeleteFileRetry(path);
        return true;
    }
    record->slot = static_cast<std::uint32_t>(new_slot);
    record->crc = record_crc(*record);
    std::memcpy(file->data() + at, &*record, sizeof *record);
    if (!SaveFile(path, *file))
        DeleteFileRetry(path);
    return true;
}

bool StoreSavePicture(int slot)
{
    const SaveThumbnail& picture = LastSaveThumbnail();
    return WriteSlotPicture(&picture, slot, GetSystemFlag(system_flag::thumbnail_mosaic),
                            picture.caption) == 0;
}

void TakePendingSavePictures()
{
    const std::vector<int> slots = std::exchange(PendingPictureSlots, {});
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
        DeleteSlotPicture(*slot);
        StoreSavePicture(*slot);
    }
}
