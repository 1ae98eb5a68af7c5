// With WENDREL_SCREENSHOTS set to a folder, the camp's descriptions are drawn there as PNGs, to be
// looked at.

#include "camp/item_balloon.h"
#include "camp/valet_balloon.h"
#include "data/info/tables.h"
#include "data/item/item.h"
#include "data/valet/valets.h"
#include "data/valet/youkon.h"
#include "support/camp/balloon_rig.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace pellmar;
using namespace support;

text_entries_t screenshot_texts()
{
    return {{text_table::menu,
             {{4, {"->"}},     {0x96, {"Youkon"}}, {0x97, {"•"}},      {0xa4, {"Youriki"}},
              {0xca, {"Level"}}, {0xcb, {"Best"}}, {0xcc, {"Next"}},   {0xcd, {"Health"}},
              {0xce, {"Str."}}, {0xcf, {"Guard"}}, {0xd0, {"Speed"}}, {0xd1, {"Res."}},
              {0x10a, {"-"}},  {0x69, {"???"}},    {0xd4, {" %d (%d %s %d)"}},
              {0xd6, {"Attack"}}, {0xe2, {"Worth"}}, {0xe0, {""}}, {0xe1, {" / "}},
              {0xe7, {"Hits hard"}}}},
            {text_table::name,
             {{world::slime, {"Slime"}}, {world::bite, {"Bite"}}, {world::tough, {"Tough"}},
              {world::sword, {"Sword", "A plain blade, well kept."}}}}};
}

class BalloonScreenshot : public testing::Test {
protected:
    /// Draws a few frames and writes the screen as NAME.png.
    void save(const std::string& name)
    {
        for (int i = 0; i < 30; ++i) {
            graphics().clear(0xFF4F7A4A);
            rig.system().update(1.0 / 60);
            rig.system().draw();
        }
        if (const char* folder = std::getenv("WENDREL_SCREENSHOTS")) {
            EXPECT_TRUE(graphics().save_png(std::string(folder) + "/" + name + ".png"));
        }
    }

    HeadlessGraphics& graphics() { return rig.graphics; }

    sample_files_t sample;
    balloon_rig_t rig{screenshot_texts()};
};

TEST_F(BalloonScreenshot, AValetSheetAndAnItem)
{
    data::add_valet(world::slime);
    data::set_valet_youkon(world::slime, 2, 1);
    const auto shown = rig.viewer().show();
    const std::int32_t added[4] = {0, 0, 1, 0};
    auto sheet = camp::valet_balloon_youkon_preview(rig.viewer(), world::slime, added, 2, 1);
    save("camp_valet_sheet");

    sheet.reset();
    data::item_t sword(*info::find_unitinf(world::sword), data::appraisal::appraised);
    sword.refine = 2;
    const auto item = camp::make_item_balloon(rig.viewer(), sword, 0, 0);
    save("camp_item_balloon");
    EXPECT_FALSE(rig.viewer().built().empty());
}

} // namespace
