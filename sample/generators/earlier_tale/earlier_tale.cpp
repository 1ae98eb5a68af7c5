// An earlier tale of the series, "The Reed Lantern", as if its game lay on the same computer: the
// save that its last night left behind, made with the game's own writers. Young Orla of
// Fenwhisle carries the reed charm that she still keeps, so that a new game of Wendrel can ask to
// take it over (the yard's "An old tale from Fenwhisle").

#include "kit/generator.h"

#include "data/item/item_list.h"
#include "data/state/game_data.h"
#include "save/save_image.h"
#include "script/variables.h"

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace {

/// The charm as Wendrel's items know it: the reed lantern of the earlier tale.
constexpr std::int32_t reed_charm = 0x04000300;
/// Two honey loaves she never ate; the walking reed stays behind, as weapons do.
constexpr std::int32_t honey_loaf = 0x06000002;
constexpr std::int32_t wooden_sword = 0x02000001;

/// What the slot lists of both languages show.
constexpr char16_t title[] = u"The Reed Lantern: the last night / 葦のランタン：最後の夜";

pellmar::data::item_t known(std::int32_t id, std::int32_t count = 1)
{
    pellmar::data::item_t item;
    item.id = id;
    item.flags = pellmar::data::item_flag::appraised;
    item.count = count;
    return item;
}

void fill_the_bag()
{
    pellmar::data::item_list_t& bag = pellmar::data::party_items_for_change();
    bag.items = {known(reed_charm), known(honey_loaf, 2), known(wooden_sword)};
}

SaveImage last_night()
{
    SaveImage image;
    image.header.set_title(title);
    image.header.set_script("fenwhisle");
    image.header.set_label("last_night");
    image.header.program = program_version_word();
    const std::string_view key = "fenwhisle";
    std::copy(key.begin(), key.end(), image.header.key);
    byte_writer_t variables;
    ScriptVariables().write(variables);
    image.body = variables.take();
    fill_the_bag();
    if (!WriteGameData(image.body))
        throw std::runtime_error("the earlier tale's game data cannot be written");
    byte_writer_t resume;
    resume.u32(1); // the resume record's version, with no pages and no picks
    resume.u32(0);
    resume.u32(0);
    image.resume = resume.take();
    return image;
}

/// The save file's bytes, as the game's writer puts them on disk.
std::vector<std::uint8_t> save_file_bytes(const SaveImage& image)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("earlier_tale_" + std::to_string(getpid()) + ".dat");
    if (!WriteSaveFile(file.u16string(), image))
        throw std::runtime_error("the earlier tale's save cannot be written");
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    in.close();
    std::filesystem::remove(file);
    return bytes;
}

} // namespace

SAMPLE_GENERATOR(earlier_tale)
{
    out.write("siblings/Fenwhisle/save001.dat", save_file_bytes(last_night()));
}
