// An earlier tale of the series, "The Reed Lantern", as if its game lay on the same computer: the
// save that its last night left behind, made with the game's own writers. Young Orla of
// Fenwhisle carries the reed charm that she still keeps, so that a new game of Wendrel can ask to
// take it over (the yard's "An old tale from Fenwhisle").

#include "kit/generator.h"
#include "kit/image.h"

#include "data/item/item_list.h"
#include "data/state/game_data.h"
#include "adv/engine.h"
#include "save/save_image.h"
#include "save/slots.h"
#include "script/variables.h"

#include <filesystem>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

/// The charm as Wendrel's items know it: the reed lantern of the earlier tale.
constexpr std::int32_t reed_charm = 0x04000300;
/// Two honey loaves she never ate; the walking reed stays behind, as weapons do.
constexpr std::int32_t honey_loaf = 0x06000002;
constexpr std::int32_t wooden_sword = 0x02000001;
/// Her map of the fens, which Wendrel's items know but mark as belonging to the old tale.
constexpr std::int32_t fen_map = 0x06200300;

/// The tale as it was played in one language: the folder that its saves lie in, and what its
/// slot shows, the title and the last line read. The line is cut at the slot's edge, so it is kept
/// short enough to show whole.
struct played_in_t {
    std::string folder;
    std::u16string title;
    std::u16string last_line;
};

const played_in_t played_in[] = {
    {"Fenwhisle", u"The Reed Lantern: the last night", u"Home by dawn"},
    {"フェンウィスル", u"葦のランタン：最後の夜", u"朝には家へ"},
};

pellmar::data::item_t known(std::int32_t id, std::int32_t count = 1)
{
    pellmar::data::item_t item;
    item.id = id;
    item.flags = pellmar::data::item_flag::appraised;
    item.count = count;
    return item;
}

/// A thing to wear, known, as that tale's bag kept it: marked as equipment, so that it is worn
/// here too.
pellmar::data::item_t known_to_wear(std::int32_t id)
{
    pellmar::data::item_t item = known(id);
    item.flags |= pellmar::data::item_flag::equipment;
    return item;
}

void fill_the_bag()
{
    pellmar::data::item_list_t& bag = pellmar::data::party_items_for_change();
    bag.items = {known_to_wear(reed_charm), known(honey_loaf, 2), known_to_wear(wooden_sword),
                 known(fen_map)};
}

SaveImage last_night(std::u16string_view title)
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

std::uint32_t argb(const sample::color_t& color)
{
    const auto byte = [](float channel) {
        return static_cast<std::uint32_t>(std::clamp(channel, 0.0f, 1.0f) * 255 + 0.5f);
    };
    return 0xFF000000u | byte(color.r) << 16 | byte(color.g) << 8 | byte(color.b);
}

/// The slot's picture: the reed lantern's glow on the dark fen, under the moon.
SaveThumbnail last_night_picture()
{
    using namespace sample;
    using namespace sample::palette;
    constexpr int width = 160;
    constexpr int height = 90;
    image_t picture(width, height);
    picture.paint([](float, float v) {
        return v < 0.62f ? mix(ink, night, v / 0.62f) : mix(teal, night, (v - 0.62f) * 2);
    });
    picture.paint([](float u, float v) {
        const float moon = std::hypot((u - 0.78f) * 1.78f, v - 0.22f);
        return cream.with_alpha(moon < 0.09f ? 1.0f : 0.0f);
    });
    picture.paint([](float u, float v) {
        const float glow = std::hypot((u - 0.4f) * 1.78f, v - 0.5f);
        return amber.with_alpha(std::max(0.0f, 0.8f - glow * 3.2f));
    });
    picture.paint([](float u, float v) {
        const bool boat = v > 0.6f && v < 0.7f && std::abs(u - 0.4f) < 0.16f - (v - 0.6f);
        return sand.with_alpha(boat ? 1.0f : 0.0f);
    });
    SaveThumbnail thumbnail;
    thumbnail.width = width;
    thumbnail.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            thumbnail.pixels.push_back(argb(picture.at(x, y)));
    return thumbnail;
}

/// What a writer of the game puts into `file`, read back.
template <class Write>
std::vector<std::uint8_t> written_by(const Write& write, const char* what)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("earlier_tale_" + std::to_string(getpid()));
    if (!write(file.u16string()))
        throw std::runtime_error(std::string("the earlier tale's ") + what + " cannot be written");
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    in.close();
    std::filesystem::remove(file);
    return bytes;
}

} // namespace

SAMPLE_GENERATOR(earlier_tale)
{
    const bytes_t bitmap = EncodeSavePicture(last_night_picture());
    // The tale's folder is named in the player's language, and the save in it speaks that one.
    for (const played_in_t& tale : played_in) {
        const SaveImage image = last_night(tale.title);
        const std::string folder = "siblings/" + tale.folder;
        out.write(folder + "/save001.dat", written_by([&](const std::u16string& path) {
                      return WriteSaveFile(path, image);
                  }, "save"));
        out.write(folder + "/save001.bmp", written_by([&](const std::u16string& path) {
                      return WritePictureFile(path, bitmap, 0, false, tale.last_line);
                  }, "picture"));
    }
}
