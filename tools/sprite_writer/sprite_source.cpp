#include "sprite_source.h"

#include "adv/sprite/sprite_data.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>

namespace sprite_writer {
namespace {

using json = nlohmann::json;

const std::map<std::string, std::pair<int, bool>> kVersions = {
    {"SPA2", {2, false}}, {"SPA3", {3, false}}, {"SPA4", {4, false}}, {"SPA5", {5, false}},
    {"SPX0", {0, true}},  {"SPX3", {3, true}},  {"SPX4", {4, true}},  {"SPX5", {5, true}},
};

const std::map<std::string, int> kBlendKinds = {
    {"main", SpriteBlend::kMain},     {"overlay", SpriteBlend::kOverlay},
    {"add", SpriteBlend::kAdd},       {"darken", SpriteBlend::kDarken},
    {"invert", SpriteBlend::kInvert},
};

[[noreturn]] void mistake(const std::string& where, const std::string& what)
{
    throw std::runtime_error(where + ": " + what);
}

int integer(const json& value, const std::string& where)
{
    if (!value.is_number_integer())
        mistake(where, "an integer is expected");
    return value.get<int>();
}

float real(const json& value, const std::string& where)
{
    if (!value.is_number())
        mistake(where, "a number is expected");
    return value.get<float>();
}

/// `[x, y]`, or for a real vector `[x, y]` or `[x, y, z]`.
std::vector<float> numbers(const json& value, std::size_t least, std::size_t most,
                           const std::string& where)
{
    if (!value.is_array() || value.size() < least || value.size() > most)
        mistake(where, "an array of " + std::to_string(least) + " to " + std::to_string(most) +
                           " numbers is expected");
    std::vector<float> out;
    for (const json& element : value)
        out.push_back(real(element, where));
    return out;
}

POINT point(const json& value, const std::string& where)
{
    const std::vector<float> xy = numbers(value, 2, 2, where);
    return {static_cast<std::int32_t>(xy[0]), static_cast<std::int32_t>(xy[1])};
}

SpriteFile::Texture texture(const json& entry, const std::string& where)
{
    SpriteFile::Texture made;
    made.name = entry.at("file").get<std::string>();
    const json blend = entry.value("blend", json("main"));
    if (blend.is_string()) {
        const auto found = kBlendKinds.find(blend.get<std::string>());
        if (found == kBlendKinds.end())
            mistake(where, "no blend kind \"" + blend.get<std::string>() + "\"");
        made.blendKind = found->second;
    } else {
        made.blendKind = integer(blend, where);
    }
    return made;
}

/// One cell, or with "patterns": [FIRST, LAST] a strip of them, each the next rectangle along
/// "step". "scales" and "turns" give each cell of a strip its own size and angle.
void add_cells(const json& entry, const std::string& where, std::vector<SpriteCell>& cells)
{
    const std::vector<float> source = numbers(entry.at("source"), 4, 4, where + ".source");
    SpriteCell cell;
    cell.texture = static_cast<std::uint32_t>(integer(entry.value("texture", json(0)), where));
    cell.offset = point(entry.at("offset"), where + ".offset");
    cell.source = {static_cast<std::int32_t>(source[0]), static_cast<std::int32_t>(source[1]),
                   static_cast<std::int32_t>(source[0] + source[2]),
                   static_cast<std::int32_t>(source[1] + source[3])};
    if (entry.contains("rotation")) {
        const std::vector<float> r = numbers(entry["rotation"], 3, 3, where + ".rotation");
        cell.rotation = {r[0], r[1], r[2]};
    }
    if (entry.contains("scale")) {
        const std::vector<float> s = numbers(entry["scale"], 2, 3, where + ".scale");
        cell.scale = {s[0], s[1], s.size() > 2 ? s[2] : 1.0f};
    }

    const std::vector<float> patterns =
        entry.contains("patterns")
            ? numbers(entry["patterns"], 2, 2, where + ".patterns")
            : std::vector<float>(2, static_cast<float>(integer(entry.at("pattern"), where)));
    const POINT step = entry.contains("step") ? point(entry["step"], where + ".step") : POINT{};
    const json scales = entry.value("scales", json::array());
    const json turns = entry.value("turns", json::array());
    for (int pattern = static_cast<int>(patterns[0]), i = 0; pattern <= patterns[1];
         ++pattern, ++i) {
        if (pattern < 0 || pattern >= SpriteOp::kFirstControl)
            mistake(where, "a pattern lies outside 0 to 65279");
        SpriteCell made = cell;
        made.pattern = static_cast<std::uint16_t>(pattern);
        made.source = {cell.source.left + i * step.x, cell.source.top + i * step.y,
                       cell.source.right + i * step.x, cell.source.bottom + i * step.y};
        const auto index = static_cast<std::size_t>(i);
        if (index < scales.size())
            made.scale = made.scale * real(scales[index], where + ".scales");
        if (index < turns.size())
            made.rotation.z = real(turns[index], where + ".turns");
        cells.push_back(made);
    }
}

} // namespace

SpriteFile read_source(std::string_view text)
{
    const json root = json::parse(text, nullptr, true, true);
    SpriteFile file;
    const std::string version = root.value("version", "SPA5");
    const auto found = kVersions.find(version);
    if (found == kVersions.end())
        mistake("version", "no sprite version \"" + version + "\"");
    file.version = found->second.first;
    file.is3D = found->second.second;

    const json& textures = root.at("textures");
    for (std::size_t i = 0; i < textures.size(); ++i)
        file.textures.push_back(texture(textures[i], "textures[" + std::to_string(i) + "]"));
    const json& cells = root.at("cells");
    for (std::size_t i = 0; i < cells.size(); ++i)
        add_cells(cells[i], "cells[" + std::to_string(i) + "]", file.cells);
    for (const SpriteCell& cell : file.cells)
        if (cell.texture >= file.textures.size())
            mistake("cells", "a cell names texture " + std::to_string(cell.texture) +
                                 ", which is not there");
    for (const json& list : root.value("points", json::array())) {
        SpritePointList points;
        for (const json& p : list)
            points.push_back(point(p, "points"));
        file.pointLists.push_back(std::move(points));
    }
    for (const json& animation : root.at("animations"))
        file.animations.push_back(
            {animation.at("name").get<std::string>(), animation.at("script").get<std::string>()});

    // The game must take what is written.
    std::string fault;
    if (!ParseSpriteFile(WriteSpriteFile(file), fault) || !SpriteData::Compile(file, fault))
        mistake("the file", fault);
    return file;
}

void write(const std::filesystem::path& source, const std::filesystem::path& out)
{
    std::ifstream in(source, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot be read");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const bytes_t bytes = WriteSpriteFile(read_source(text));
    std::filesystem::create_directories(out.parent_path());
    std::ofstream written(out, std::ios::binary | std::ios::trunc);
    written.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    if (!written)
        throw std::runtime_error("cannot write " + out.string());
}

} // namespace sprite_writer
