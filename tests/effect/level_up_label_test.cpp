#include "corex/files/data_files.h"
#include "platform/gfx/image.h"
#include "support/corex/game_files.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

/// Looks at the picture `path` of each language's data, English first, once it is seen to be
/// drawn for its billboard: it decodes, and it is twice as wide as it is high, so that its words
/// are not stretched. `name` names the language in the failures.
void for_each_language(
    std::u16string_view path,
    const std::function<void(const platform::Image&, const std::string& name)>& look)
{
    support::sample_files_t sample;
    for (const std::u16string_view language : {u"", u"ja"}) {
        set_data_language(language);
        const std::string name = language.empty() ? "en" : "ja";
        const auto file = load_data_file(path);
        EXPECT_TRUE(file) << name;
        if (!file)
            continue;
        const platform::Image image = platform::DecodeImage(*file);
        EXPECT_FALSE(image.empty()) << name;
        if (image.empty())
            continue;
        EXPECT_EQ(image.width, 2 * image.height) << name;
        look(image, name);
    }
    set_data_language(u"");
}

// The level-up label is drawn on a billboard twice as wide as it is high, about three cells wide
// at the floor's camera distance. When two units beside each other go up a level together, each
// label must read over its own unit: its words keep within the middle third of the picture.
TEST(LevelUpLabel, ItsWordsFitOverTheUnitsOwnCell)
{
    const auto inked_within_its_middle_third = [](const platform::Image& image,
                                                  const std::string& name) {
        int left = image.width;
        int right = -1;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if ((image.at(x, y) >> 24) > 0x20) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        ASSERT_GE(right, left) << name << ": the label is blank";
        EXPECT_LE(3 * (right - left + 1), image.width) << name << ": inked " << left << "-" << right;
    };
    for_each_language(u"bmp/effect/B_lvup.png", inked_within_its_middle_third);
}

// The word that a missed blow pops up is drawn on the same billboard, twice as wide as it is
// high: its picture has that shape, so that the word is not stretched.
TEST(MissLabel, HasTheShapeOfItsBillboard)
{
    for_each_language(u"bmp/effect/bt_miss.png", [](const platform::Image&, const std::string&) {});
}

} // namespace
