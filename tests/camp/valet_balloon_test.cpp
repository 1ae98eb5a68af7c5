#include "camp/valet_balloon.h"
#include "data/state/game_data.h"
#include "data/valet/valets.h"
#include "data/valet/youkon.h"
#include "data/valet/youriki.h"
#include "support/camp/balloon_rig.h"

#include <gmock/gmock.h>

namespace {

using namespace pellmar;
using namespace support;
using camp::valet_under_line;

bytes_t saved_game()
{
    bytes_t body;
    WriteGameData(body);
    return body;
}

class ValetBalloon : public testing::Test {
protected:
    ValetBalloon()
    {
        data::add_valet(world::slime);
        data::set_valet_youkon(world::slime, 2, 1);
        data::btl_set_valet_youriki(world::slime, 6);
    }

    camp::balloon_viewer_t& viewer() { return rig.viewer(); }

    balloon_rig_t rig{valet_menu_texts()};
};

TEST_F(ValetBalloon, PreviewsLeaveTheSavedGameAsItWas)
{
    // A record that has been read is saved even when it is empty, so a sheet without a preview
    // reads them all first.
    const auto plain = camp::valet_balloon_plain(viewer(), world::slime, valet_under_line::none);
    const bytes_t before = saved_game();
    const data::valet_t valet = *data::find_valet(world::slime);
    const std::int32_t added[4] = {0, 0, 1, 0};
    const std::int32_t rank_gain = 1;
    const std::vector<std::shared_ptr<void>> tokens = {
        camp::valet_balloon_youkon_preview(viewer(), world::slime, added, 2, 1),
        camp::valet_balloon_without_youkon(viewer(), world::slime, added, valet_under_line::none),
        camp::valet_balloon_level_preview(viewer(), world::slime, 2, valet_under_line::level),
        camp::valet_balloon_youriki_preview(viewer(), world::slime, &rank_gain,
                                            valet_under_line::youriki),
    };
    EXPECT_EQ(saved_game(), before);
    const data::valet_t& after = *data::find_valet(world::slime);
    EXPECT_EQ(after.youkon, valet.youkon);
    EXPECT_EQ(after.state.level, valet.state.level);
    EXPECT_EQ(after.state.exp, valet.state.exp);
}

TEST_F(ValetBalloon, AYoukonPreviewShowsTheFiguresItWouldChange)
{
    const std::int32_t added[4] = {0, 0, 1, 0};
    const auto token = camp::valet_balloon_youkon_preview(viewer(), world::slime, added, 2, 1);
    EXPECT_EQ(rig.text_at(1, 0), u"Slime");
    EXPECT_EQ(rig.text_at(1, 89.0), u"[3f7fff]2[] / 50");
    EXPECT_EQ(rig.text_at(9, 18.0), u"[3f7f3f]DF");
    EXPECT_EQ(rig.text_at(9, 27.0), u"3");
    EXPECT_EQ(rig.text_at(9, 34.0), u"[3f7fff]5");
    EXPECT_EQ(rig.text_at(5, 34.0), u"5");
}

TEST_F(ValetBalloon, WithoutYoukonTheValetStandsAsIfItHadNone)
{
    const auto token =
        camp::valet_balloon_without_youkon(viewer(), world::slime, nullptr, valet_under_line::none);
    EXPECT_EQ(rig.text_at(1, 89.0), u"0[] / 50");
    EXPECT_EQ(rig.text_at(9, 27.0), u"2");
    EXPECT_EQ(data::valet_youkon(world::slime, 2), 1);
}

TEST_F(ValetBalloon, AGivenLevelGainOfNoneAddsNeitherTheChangeNorTheExperience)
{
    const auto token =
        camp::valet_balloon_level_preview(viewer(), world::slime, 0, valet_under_line::none);
    EXPECT_EQ(rig.text_at(5, 2.0), u"[3f7f3f]Lv");
    EXPECT_EQ(rig.text_at(13, 3.0), u"");
    EXPECT_EQ(rig.text_at(13, 2.0), u"");

    const auto plain = camp::valet_balloon_plain(viewer(), world::slime, valet_under_line::none);
    EXPECT_EQ(rig.text_at(13, 2.0), u"[3f7f3f]Next");
}

TEST_F(ValetBalloon, NoValetOpensNoDescription)
{
    EXPECT_EQ(camp::valet_balloon_plain(viewer(), 0, valet_under_line::none), nullptr);
    EXPECT_EQ(camp::valet_balloon_no_figure(viewer(), world::hero), nullptr);
    EXPECT_EQ(viewer().newest_parts(), nullptr);
}

} // namespace
