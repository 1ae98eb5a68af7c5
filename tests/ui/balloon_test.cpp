// Text balloons: their lines, their size and their place above the anchor.

#include "ui/balloon.h"

#include "corex/app_settings.h"
#include "device/font/font.h"
#include "support/corex/game_files.h"
#include "support/ui/screen_fixture.h"

#include <gtest/gtest.h>

namespace {

class BalloonTest : public support::ScreenTest {
protected:
    support::sample_files_t sample;
};

TEST_F(BalloonTest, LineBreaksOfEveryKindBecomeOneAndASlashBreaksUnlessKept)
{
    EXPECT_EQ(FormatBalloonText(u"a\r\nb\nc/d", 0), u"a\nb\nc\nd");
    EXPECT_EQ(FormatBalloonText(u"a\r\nb/c", balloon_flag::keep_slashes), u"a\nb/c");
}

TEST_F(BalloonTest, ABalloonStandsAboveItsAnchorSizedForItsLines)
{
    const BalloonPtr one = CreateBalloon(640, 400, u"The flame went out!");
    const BalloonPtr two = CreateBalloon(640, 400, u"The flame went out!/Let us follow it.");
    const BalloonPtr blank = CreateBalloon(640, 400, u"The flame went out!//");
    ASSERT_TRUE(one && two && blank);
    EXPECT_LE(one->rect.bottom, 400) << "above the anchor";
    EXPECT_LE(one->rect.left, 640);
    EXPECT_GE(one->rect.right, 640);
    const int line = two->rect.bottom - two->rect.top - (one->rect.bottom - one->rect.top);
    EXPECT_EQ(line, one->lineHeight);
    EXPECT_EQ(blank->rect.bottom - blank->rect.top, one->rect.bottom - one->rect.top + 2 * line)
        << "blank lines show nothing, but take their room";
}

TEST_F(BalloonTest, AFontThatCannotBeMadeGivesNoBalloon)
{
    FontDesc huge = GetLanguageFontDescB();
    huge.lf.lfHeight = 100000;
    EXPECT_EQ(CreateBalloon(640, 400, u"Too big to draw", &huge), nullptr);
}

} // namespace
