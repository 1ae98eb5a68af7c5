#include "corex/files/data_files.h"
#include "platform/gfx/image.h"
#include "support/corex/game_files.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace {

// The level-up label is drawn on a billboard twice as wide as it is high, about three cells wide
// at the floor's camera distance. When two units beside each other go up a level together, each
// label must read over its own unit: its words keep within the middle third of the picture.
TEST(LevelUpLabel, ItsWordsFitOverTheUnitsOwnCell)
{
    support::sample_files_t sample;
    for (const std::u16string_view language : {u"", u"ja"}) {
        set_data_language(language);
        const std::string name = language.empty() ? "en" : "ja";
        const auto file = load_data_file(u"bmp/effect/B_lvup.png");
        ASSERT_TRUE(file) << name;
        const platform::Image image = platform::DecodeImage(*file);
        ASSERT_FALSE(image.empty()) << name;
        EXPECT_EQ(image.width, 2 * image.height) << name;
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
    }
    set_data_language(u"");
}

// The word that a missed blow pops up is drawn on the same billboard, twice as wide as it is
// high: its picture has that shape, so that the word is not stretched.
TEST(MissLabel, HasTheShapeOfItsBillboard)
{
    support::sample_files_t sample;
    for (const std::u16string_view language : {u"", u"ja"}) {
        set_data_language(language);
        const std::string name = language.empty() ? "en" : "ja";
        const auto file = load_data_file(u"bmp/effect/bt_miss.png");
        ASSERT_TRUE(file) << name;
        const platform::Image image = platform::DecodeImage(*file);
        ASSERT_FALSE(image.empty()) << name;
        EXPECT_EQ(image.width, 2 * image.height) << name;
    }
    set_data_language(u"");
}

} // namespace
