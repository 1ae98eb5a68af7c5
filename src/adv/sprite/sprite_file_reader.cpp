#include "adv/sprite/sprite_file.h"

#include "adv/sprite/sprite_file_layout.h"

#include <algorithm>

using namespace sprite_file_layout;

namespace {

struct counts_t {
    std::int16_t textures = 0;
    std::int16_t cells = 0;
    std::int16_t pointLists = 0;
    std::int16_t animations = 0;
};

/// A reader that records the first thing wrong with the file.
class file_reader_t {
public:
    file_reader_t(byte_view_t bytes, std::string& fault)
        : bytes_(bytes), reader_(bytes), fault_(fault)
    {
    }

    bool failed() const { return !fault_.empty(); }

    bool refuse(std::string_view why)
    {
        if (fault_.empty())
            fault_ = why;
        return false;
    }

    /// A reader for `count` records of `size` bytes at `offset`.
    byte_reader_t section(std::uint32_t offset, std::size_t count, std::size_t size,
                          std::string_view what)
    {
        const std::uint64_t end = std::uint64_t{offset} + std::uint64_t{count} * size;
        if (end > bytes_.size()) {
            refuse("the " + std::string(what) + " lie past the end of the file");
            return byte_reader_t{};
        }
        return byte_reader_t(bytes_.subspan(offset, count * size));
    }

    byte_view_t bytes_;
    byte_reader_t reader_;

private:
    std::string& fault_;
};

std::optional<magic_t> read_magic(byte_reader_t& reader)
{
    const std::string_view magic = reader.text(4);
    if (!reader.ok())
        return std::nullopt;
    const auto found = std::ranges::find(kMagics, magic, &magic_t::text);
    return found == kMagics.end() ? std::nullopt : std::optional(*found);
}

bool read_textures(file_reader_t& file, byte_reader_t reader, int count, SpriteFile& out)
{
    for (int i = 0; i < count; ++i) {
        const byte_view_t name = reader.bytes(kTextureNameSize);
        const auto end = std::ranges::find(name, std::uint8_t{0});
        if (end == name.end())
            return file.refuse("a texture's name has no end");
        out.textures.push_back({std::string(name.begin(), end), reader.i32()});
    }
    return true;
}

/// The point lists, which lie one after the other; answers where they end.
std::optional<std::size_t> read_point_lists(file_reader_t& file, std::uint32_t offset, int count,
                                            int version, SpriteFile& out)
{
    if (!has_point_lists(version))
        return offset;
    if (offset > file.bytes_.size()) {
        file.refuse("the point lists lie past the end of the file");
        return std::nullopt;
    }
    byte_reader_t reader(file.bytes_.subspan(offset));
    for (int list = 0; list < count; ++list) {
        const std::int32_t length =
            has_variable_point_lists(version) ? reader.i32() : static_cast<int>(kFixedPointCount);
        if (length < 0 || !reader.expect(static_cast<std::uint64_t>(length), 4)) {
            file.refuse("a point list runs past the end of the file");
            return std::nullopt;
        }
        SpritePointList points;
        bool closed = false;
        for (std::int32_t i = 0; i < length; ++i) {
            const std::uint32_t value = reader.u32();
            closed = closed || (!has_variable_point_lists(version) && value == kPointListEnd);
            if (!closed)
                points.push_back(unpack_point(value));
        }
        out.pointLists.push_back(std::move(points));
    }
    if (!reader.ok()) {
        file.refuse("the point lists run past the end of the file");
        return std::nullopt;
    }
    return offset + reader.position();
}

void read_cells(byte_reader_t reader, int count, SpriteFile& out)
{
    for (int i = 0; i < count; ++i) {
        SpriteCell cell;
        cell.texture = reader.u16();
        cell.pattern = reader.u16();
        const std::int16_t x = reader.i16();
        const std::int16_t y = reader.i16();
        const std::int16_t width = reader.i16();
        const std::int16_t height = reader.i16();
        cell.offset.x = reader.i16();
        cell.offset.y = reader.i16();
        cell.source = {x, y, x + width, y + height};
        out.cells.push_back(cell);
    }
}

/// The cell that a transform record means, by its pattern and its place among that pattern's
/// cells; none when the pattern has no cell there.
SpriteCell* transformed_cell(std::vector<SpriteCell>& cells, std::uint16_t pattern,
                             std::uint16_t index)
{
    const auto first = std::ranges::find(cells, pattern, &SpriteCell::pattern);
    if (first == cells.end() || index >= cells.end() - first)
        return nullptr;
    SpriteCell& cell = first[index];
    return cell.pattern == pattern ? &cell : nullptr;
}

bool read_transforms(file_reader_t& file, std::uint32_t offset, SpriteFile& out)
{
    byte_reader_t head = file.section(offset, 1, 4, "cell transforms");
    const std::int32_t count = head.i32();
    if (file.failed())
        return false;
    if (count < 0)
        return file.refuse("the count of cell transforms is negative");
    byte_reader_t reader = file.section(offset + 4, static_cast<std::size_t>(count), kTransformSize,
                                        "cell transforms");
    if (file.failed())
        return false;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint16_t pattern = reader.u16();
        const std::uint16_t index = reader.u16();
        const auto rotation = reader.read<D3DXVECTOR3>();
        const auto scale = reader.read<D3DXVECTOR3>();
        if (SpriteCell* cell = transformed_cell(out.cells, pattern, index)) {
            cell->rotation = rotation;
            cell->scale = scale;
        }
    }
    return true;
}

/// Animations may share their scripts, but a small file must not make much text of them.
constexpr std::size_t kLongestScripts = 1 << 20;

bool read_animations(file_reader_t& file, byte_reader_t reader, int count, SpriteFile& out)
{
    std::size_t scripts = 0;
    for (int i = 0; i < count; ++i) {
        const byte_view_t name = reader.bytes(kAnimationNameSize);
        const std::uint16_t offset = reader.u16();
        const std::uint16_t length = reader.u16();
        const auto end = std::ranges::find(name, std::uint8_t{0});
        if (end == name.end())
            return file.refuse("an animation's name fills its field");
        if (std::size_t{offset} + length > file.bytes_.size())
            return file.refuse("an animation's script lies past the end of the file");
        scripts += length;
        if (scripts > kLongestScripts)
            return file.refuse("its animations' scripts come to more than 1 MiB");
        const byte_view_t script = file.bytes_.subspan(offset, length);
        out.animations.push_back(
            {std::string(name.begin(), end), std::string(script.begin(), script.end())});
    }
    return true;
}

bool check_cells(file_reader_t& file, const SpriteFile& out)
{
    for (const SpriteCell& cell : out.cells)
        if (cell.texture >= out.textures.size())
            return file.refuse("a cell names a texture that the file lacks");
    return true;
}

bool read_sections(file_reader_t& file, const counts_t& counts, int version, SpriteFile& out)
{
    section_offsets_t at;
    if (version == 5) {
        byte_reader_t& header = file.reader_;
        header.skip(4);
        at.textures = header.u32();
        at.points = header.u32();
        at.cells = header.u32();
        at.transforms = header.u32();
        at.animations = header.u32();
        if (!header.ok())
            return file.refuse("the header is cut short");
    } else {
        at.textures = kOldHeaderSize;
    }

    if (!read_textures(file,
                       file.section(at.textures, counts.textures, kTextureEntrySize, "textures"),
                       counts.textures, out))
        return false;
    if (version < 5)
        at.points = at.textures + counts.textures * kTextureEntrySize;
    const std::optional<std::size_t> pointsEnd =
        read_point_lists(file, at.points, counts.pointLists, version, out);
    if (!pointsEnd)
        return false;
    if (version < 5) {
        at.cells = static_cast<std::uint32_t>(*pointsEnd);
        at.animations = at.cells + counts.cells * kCellEntrySize;
    }
    read_cells(file.section(at.cells, counts.cells, kCellEntrySize, "cells"), counts.cells, out);
    if (file.failed() || !check_cells(file, out))
        return false;
    if (version == 5 && at.transforms != 0 && !read_transforms(file, at.transforms, out))
        return false;
    return read_animations(
               file,
               file.section(at.animations, counts.animations, kAnimationEntrySize, "animations"),
               counts.animations, out) &&
           !file.failed();
}

} // namespace

std::optional<SpriteFile> ParseSpriteFile(byte_view_t bytes, std::string& fault)
{
    fault.clear();
    file_reader_t file(bytes, fault);
    const std::optional<magic_t> magic = read_magic(file.reader_);
    if (!magic) {
        fault = "it is no sprite file";
        return std::nullopt;
    }
    counts_t counts;
    counts.textures = file.reader_.i16();
    counts.cells = file.reader_.i16();
    counts.pointLists = file.reader_.i16();
    counts.animations = file.reader_.i16();
    if (!file.reader_.ok()) {
        fault = "the header is cut short";
        return std::nullopt;
    }
    if (counts.textures < 0 || counts.cells < 0 || counts.pointLists < 0 || counts.animations < 0) {
        fault = "a count is negative";
        return std::nullopt;
    }
    if (static_cast<std::size_t>(counts.textures) > kMaxTextures) {
        fault = "it has more than 256 textures";
        return std::nullopt;
    }

    SpriteFile out;
    out.is3D = magic->is3D;
    out.version = magic->version;
    if (!read_sections(file, counts, magic->version, out))
        return std::nullopt;
    return out;
}
