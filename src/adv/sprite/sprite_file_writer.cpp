#include "adv/sprite/sprite_file.h"

#include "adv/sprite/sprite_file_layout.h"

#include <algorithm>
#include <stdexcept>

using namespace sprite_file_layout;

namespace {

void write_texture_table(byte_writer_t& out, const SpriteFile& file)
{
    for (const SpriteFile::Texture& texture : file.textures) {
        if (texture.name.size() >= kTextureNameSize)
            throw std::length_error("a texture's name is too long: " + texture.name);
        out.fixed_text(texture.name, kTextureNameSize);
        out.i32(texture.blendKind);
    }
}

void write_point_lists(byte_writer_t& out, const SpriteFile& file)
{
    if (!has_point_lists(file.version))
        return;
    for (const SpritePointList& points : file.pointLists) {
        if (has_variable_point_lists(file.version)) {
            out.i32(static_cast<std::int32_t>(points.size()));
            for (const POINT& point : points)
                out.u32(pack_point(point));
            continue;
        }
        for (std::size_t i = 0; i < kFixedPointCount; ++i)
            out.u32(i < points.size() ? pack_point(points[i]) : kPointListEnd);
    }
}

void write_cells(byte_writer_t& out, const SpriteFile& file)
{
    for (const SpriteCell& cell : file.cells) {
        out.u16(static_cast<std::uint16_t>(cell.texture));
        out.u16(cell.pattern);
        out.i16(static_cast<std::int16_t>(cell.source.left));
        out.i16(static_cast<std::int16_t>(cell.source.top));
        out.i16(static_cast<std::int16_t>(cell.source.width()));
        out.i16(static_cast<std::int16_t>(cell.source.height()));
        out.i16(static_cast<std::int16_t>(cell.offset.x));
        out.i16(static_cast<std::int16_t>(cell.offset.y));
    }
}

bool is_transformed(const SpriteCell& cell)
{
    return cell.rotation != D3DXVECTOR3{} || cell.scale != D3DXVECTOR3{1, 1, 1};
}

void write_transforms(byte_writer_t& out, const SpriteFile& file)
{
    const std::size_t countAt = out.size();
    out.i32(0);
    std::int32_t count = 0;
    for (std::size_t i = 0; i < file.cells.size(); ++i) {
        const SpriteCell& cell = file.cells[i];
        if (!is_transformed(cell))
            continue;
        const auto first = std::ranges::find(file.cells, cell.pattern, &SpriteCell::pattern);
        out.u16(cell.pattern);
        out.u16(static_cast<std::uint16_t>(file.cells.begin() + static_cast<long>(i) - first));
        out.write(cell.rotation);
        out.write(cell.scale);
        ++count;
    }
    out.patch(countAt, count);
}

/// The animation table, whose scripts follow it.
void write_animations(byte_writer_t& out, const SpriteFile& file)
{
    std::size_t scriptAt = out.size() + file.animations.size() * kAnimationEntrySize;
    for (const SpriteFile::Animation& animation : file.animations) {
        if (animation.name.size() >= kAnimationNameSize)
            throw std::length_error("an animation's name is too long: " + animation.name);
        if (scriptAt + animation.script.size() > kScriptReach)
            throw std::length_error("the animations' scripts do not fit in 64 KiB");
        out.fixed_text(animation.name, kAnimationNameSize);
        out.u16(static_cast<std::uint16_t>(scriptAt));
        out.u16(static_cast<std::uint16_t>(animation.script.size()));
        scriptAt += animation.script.size();
    }
    for (const SpriteFile::Animation& animation : file.animations)
        out.text(animation.script);
}

std::int16_t stored_count(std::size_t count, std::string_view what)
{
    if (count > 0x7FFF)
        throw std::length_error("too many " + std::string(what));
    return static_cast<std::int16_t>(count);
}

} // namespace

bytes_t WriteSpriteFile(const SpriteFile& file)
{
    const auto magic = std::ranges::find_if(kMagics, [&](const magic_t& m) {
        return m.is3D == file.is3D && m.version == file.version;
    });
    if (magic == kMagics.end())
        throw std::length_error("a sprite file has no such version");
    if (file.textures.size() > kMaxTextures)
        throw std::length_error("a sprite file holds at most 256 textures");

    const bool withPoints = has_point_lists(file.version);
    byte_writer_t out;
    out.text(magic->text);
    out.i16(stored_count(file.textures.size(), "textures"));
    out.i16(stored_count(file.cells.size(), "cells"));
    out.i16(withPoints ? stored_count(file.pointLists.size(), "point lists") : 0);
    out.i16(stored_count(file.animations.size(), "animations"));
    const std::size_t offsetsAt = out.size() + 4;
    if (file.version == 5)
        out.zeros(kNewHeaderSize - kOldHeaderSize);

    section_offsets_t at;
    at.textures = static_cast<std::uint32_t>(out.size());
    write_texture_table(out, file);
    at.points = static_cast<std::uint32_t>(out.size());
    write_point_lists(out, file);
    at.cells = static_cast<std::uint32_t>(out.size());
    write_cells(out, file);
    if (file.version == 5 && std::ranges::any_of(file.cells, is_transformed)) {
        at.transforms = static_cast<std::uint32_t>(out.size());
        write_transforms(out, file);
    }
    at.animations = static_cast<std::uint32_t>(out.size());
    write_animations(out, file);

    if (file.version == 5) {
        const std::uint32_t offsets[] = {at.textures, at.points, at.cells, at.transforms,
                                         at.animations};
        for (std::size_t i = 0; i < std::size(offsets); ++i)
            out.patch(offsetsAt + 4 * i, offsets[i]);
    }
    return out.take();
}
