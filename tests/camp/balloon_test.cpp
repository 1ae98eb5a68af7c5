// The description balloon: its show, sheer and content tokens, and the lines of its texts.

#include "camp/balloon_viewer.h"
#include "camp/facilities.h"
#include "data/config/bt_config.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"
#include "support/camp/visit_rig.h"
#include "ui/widget/font_text.h"
#include "ui/widget/panels.h"

namespace pellmar::camp::testing {
namespace {

class Balloon : public CampTest {
protected:
    Balloon()
    {
        // The storage's command menu holds its own show token; a barn-less camp does not.
        open(make_camp(0));
        viewer = camp()->balloon_viewer;
    }
    ~Balloon() override { config::bt_config().reset(); }

    balloon_viewer_t::content_t content(const wstring_t& text)
    {
        auto opened = viewer->open_content();
        viewer->add_text_left(opened, 0, text, false, false, 0.0);
        return opened;
    }

    /// The texts built on the balloon, in order.
    std::vector<std::u16string> shown() const
    {
        std::vector<std::u16string> texts;
        // A content of text parts builds font texts only.
        for (const auto& node : viewer->built())
            texts.push_back(static_cast<widget::font_text_t*>(node.get())->text().str());
        return texts;
    }

    std::shared_ptr<balloon_viewer_t> viewer;
};

TEST_F(Balloon, AShowTokenMakesItVisibleOnTheNextStepAndItsEndHidesIt)
{
    EXPECT_EQ(viewer->root->opacity, 0.0);
    auto shown = viewer->show();
    EXPECT_EQ(viewer->show(), shown);
    EXPECT_EQ(viewer->root->opacity, 0.0);
    frame();
    EXPECT_EQ(viewer->root->opacity, 1.0);
    shown.reset();
    EXPECT_EQ(viewer->root->opacity, 0.0);
}

TEST_F(Balloon, TheNewestLiveContentIsBuiltTwoStepsAfterItChanges)
{
    const auto older = content(u"older");
    frames(2);
    EXPECT_EQ(shown(), (std::vector<std::u16string>{u"older"}));
    auto newer = content(u"newer");
    frame();
    EXPECT_EQ(shown(), (std::vector<std::u16string>{u"older"}));
    frame();
    EXPECT_EQ(shown(), (std::vector<std::u16string>{u"newer"}));
    newer.owner.reset();
    frames(2);
    EXPECT_EQ(shown(), (std::vector<std::u16string>{u"older"}));
}

TEST_F(Balloon, ReleasingAContentBelowTheTopChangesNothingAndTheLastClearsIt)
{
    auto older = content(u"older");
    auto newer = content(u"newer");
    frames(2);
    const std::int32_t serial = viewer->shown_serial();
    older.owner.reset();
    frames(2);
    EXPECT_EQ(viewer->shown_serial(), serial);
    EXPECT_EQ(shown(), (std::vector<std::u16string>{u"newer"}));
    newer.owner.reset();
    frames(2);
    EXPECT_EQ(viewer->shown_serial(), 0);
    EXPECT_TRUE(viewer->built().empty());
}

TEST_F(Balloon, SheersOfOneLevelAreSharedAndTheBoxFadesToTheNewest)
{
    support::set_config(226, 0.25);
    const auto shown = viewer->show();
    frame();
    EXPECT_EQ(viewer->box_alpha(), 1.0);
    const auto first = viewer->sheer(0);
    const auto again = viewer->sheer(0);
    using pair_t = std::pair<std::shared_ptr<void>, std::shared_ptr<void>>;
    EXPECT_EQ(std::static_pointer_cast<pair_t>(first)->first,
              std::static_pointer_cast<pair_t>(again)->first);
    frames(15); // a quarter of a second at two per second
    EXPECT_NEAR(viewer->box_alpha(), 0.5, 1e-9);
    auto deeper = viewer->sheer(1);
    frames(30);
    EXPECT_NEAR(viewer->box_alpha(), 0.25, 1e-9);
    deeper.reset();
    frames(30);
    EXPECT_NEAR(viewer->box_alpha(), 0.5, 1e-9);
}

TEST_F(Balloon, TextsBreakAtLineEndsAndSlashesAndALoneLineFeedStepsAQuarterLine)
{
    using lines_t = std::vector<std::pair<std::u16string, std::int32_t>>;
    const std::vector<std::pair<std::u16string, lines_t>> cases = {
        {u"", {}},
        {u"one", {{u"one", 4}}},
        {u"up/down", {{u"up", 4}, {u"down", 4}}},
        {u"a\r\n\nb", {{u"a", 4}, {u"", 1}, {u"b", 4}}},
        {u"a\rb\n", {{u"a", 4}, {u"b", 1}}},
        {u"//", {{u"", 4}, {u"", 4}}},
    };
    for (const auto& [text, expected] : cases) {
        lines_t lines;
        for (const auto& [line, advance] : split_balloon_lines(wstring_t(text)))
            lines.emplace_back(line.str(), advance);
        EXPECT_EQ(lines, expected) << std::string(text.begin(), text.end());
    }
}

TEST_F(Balloon, SplitLinesStepDownTheBalloonAndANullContentTakesNothing)
{
    auto opened = viewer->open_content();
    EXPECT_EQ(viewer->add_text_left(opened, 2, u"word\r\n\nnext", true, false, 0.0), 2 + 4 + 1 + 4);
    ASSERT_EQ(opened.parts->size(), 3u);
    std::vector<std::int32_t> ys;
    for (const auto& part : *opened.parts)
        ys.push_back(static_cast<balloon_viewer_t::text_part_t&>(*part).y);
    EXPECT_EQ(ys, (std::vector<std::int32_t>{2, 6, 7}));
    EXPECT_EQ(viewer->add_text_right({}, 3, u"ignored", true, 0.0), 3);
}

TEST_F(Balloon, TheSlotNoteNamesTheActivePlayersKeys)
{
    auto& table = data::shortcut_table_for_change();
    const std::int32_t entry[2] = {0x10000001, 0};
    table[data::shortcut_slots + 9] = {0x10000001, 0};
    table[data::shortcut_slots + 1] = {0x10000001, 0};
    table[3] = {0x10000001, 0};
    const std::u16string note = bt_menu_text(139).str();
    const auto format = [&](std::u16string_view keys) {
        std::u16string made = note;
        made.replace(made.find(u"%s"), 2, keys);
        return made;
    };
    data::set_ivalue(data::ivalue::active_player, 20);
    EXPECT_EQ(shortcut_slot_note(entry).str(), format(u"2, 0"));
    data::set_ivalue(data::ivalue::active_player, 10);
    EXPECT_EQ(shortcut_slot_note(entry).str(), format(u"4"));
    data::set_ivalue(data::ivalue::active_player, 30);
    EXPECT_TRUE(shortcut_slot_note(entry).empty());
    data::set_ivalue(data::ivalue::active_player, 10);
    EXPECT_TRUE(shortcut_slot_note(nullptr).empty());
    const std::int32_t other[2] = {0x10000001, 1};
    EXPECT_TRUE(shortcut_slot_note(other).empty());
}

} // namespace
} // namespace pellmar::camp::testing

namespace {

TEST(BalloonLines, ALineWiderThanTheBalloonBreaksWhereItMayAndAWordThatCannotStaysWhole)
{
    // One pixel a character; a break is allowed after each space, or anywhere marked '|'.
    const auto width = [](std::u16string_view text) { return static_cast<float>(text.size()); };
    const auto breaks_of = [](std::u16string_view text) {
        std::vector<bool> breaks(text.size() + 1, false);
        for (std::size_t at = 1; at <= text.size(); ++at)
            breaks[at] = text[at - 1] == u' ' || text[at - 1] == u'|';
        return breaks;
    };
    struct Case {
        std::u16string line;
        float room;
        std::vector<std::u16string> pieces;
    };
    const Case cases[] = {
        {u"fits", 10, {u"fits"}},
        {u"one two three", 8, {u"one two ", u"three"}},
        {u"one two three four", 4, {u"one ", u"two ", u"three ", u"four"}},
        {u"unbreakable", 4, {u"unbreakable"}},
        {u"ab|cd|ef|gh", 6, {u"ab|cd|", u"ef|gh"}},
        {u"", 3, {u""}},
    };
    for (const Case& c : cases) {
        const auto line = std::u16string_view(c.line);
        EXPECT_EQ(pellmar::camp::fit_balloon_line(line, c.room, breaks_of(line), width), c.pieces)
            << std::string(c.line.begin(), c.line.end());
    }
}

} // namespace
