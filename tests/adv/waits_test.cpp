// Pages, the waits of scripts, automatic mode and skipping.

#include "adv/backlog.h"
#include "adv/commands.h"
#include "adv/engine.h"
#include "adv/message_window.h"
#include "adv/read_text.h"
#include "adv/save_point.h"
#include "adv/system_flags.h"
#include "core/process.h"
#include "corex/app_settings.h"
#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/files/save_file.h"
#include "support/corex/log_capture.h"
#include "support/adv/story_rig.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class Waits : public testing::Test {
protected:
    /// A page of `text`, as `say` shows it.
    void page(std::u16string_view text, int id = -1)
    {
        AdvCmd_text(text);
        AdvCmd_page(id, id >= 0, 0);
    }

    static MessageWindowRecord& window() { return MessageWindowRecords.window(); }

    support::story_rig_t rig;
};

TEST_F(Waits, TextAppearsAtTheChosenSpeed)
{
    AppSettings.TextSpeed = 6;
    page(u"Twelve chars");
    ASSERT_EQ(window().layout.clusters, 12);
    const double each = SecondsPerCluster(6);
    rig.frame(each * 4.5);
    EXPECT_EQ(static_cast<int>(window().shown), 4);
    rig.frame(each * 20);
    EXPECT_TRUE(window().complete());

    AppSettings.TextSpeed = 12;
    rig.click();
    rig.click();
    page(u"At once");
    rig.frame();
    EXPECT_TRUE(window().complete());
}

TEST_F(Waits, AClickCompletesTheLineAndTheNextTurnsThePage)
{
    page(u"A line that takes its time to appear.");
    rig.frame();
    EXPECT_FALSE(window().complete());
    rig.click();
    EXPECT_TRUE(window().complete());
    EXPECT_TRUE(rig.waiting());
    rig.click();
    EXPECT_FALSE(rig.waiting());

    // The next text begins a new page.
    page(u"Next.");
    EXPECT_EQ(window().text, u"Next.");
}

TEST_F(Waits, APageWithATimeGoesOnByItselfOnceItsTextHasHadTheMessageWait)
{
    struct case_t {
        int message_wait; ///< Milliseconds.
        int text_speed;
        const char16_t* text;
        double seconds; ///< The page's own second and what its text adds.
    };
    const double each = SecondsPerCluster(6);
    const case_t cases[] = {
        {100, 12, u"Soon", 1.2},   {1000, 12, u"Soon", 2.0}, {1500, 12, u"Soon", 2.5},
        {100, 6, u"Soon", 1.2},    {0, 12, u"", 1.0},
        {100, 6, u"Soon, but this line takes its time.", 1 + 35 * each},
    };
    const int kept_wait = AppSettings.MsgAutoInterval;
    for (const case_t& c : cases) {
        SCOPED_TRACE(testing::Message() << c.message_wait << " ms at speed " << c.text_speed);
        AppSettings.MsgAutoInterval = c.message_wait;
        AppSettings.TextSpeed = c.text_speed;
        AdvCmd_text(c.text);
        AdvCmd_page(-1, false, 1.0);
        EXPECT_NEAR(AdvEngineState.pageFixedWait, c.seconds, 1e-9);
        rig.frames(static_cast<int>(c.seconds * 60) - 3);
        EXPECT_TRUE(rig.waiting());
        rig.frames(6);
        EXPECT_FALSE(rig.waiting());
    }
    AppSettings.MsgAutoInterval = kept_wait;
}

TEST_F(Waits, TimedWaitsFollowEffectsAndSkipping)
{
    EXPECT_EQ(AdvCmd_wait(u"", 2.0, false), 0);
    EXPECT_EQ(AdvEngineState.waitMs, 2000);
    rig.frames(119);
    EXPECT_TRUE(rig.waiting());
    rig.frames(2);
    EXPECT_FALSE(rig.waiting());

    SetSkipMode(true);
    AdvCmd_wait(u"", 2.0, false);
    EXPECT_EQ(AdvEngineState.waitMs, 1);
    SetSkipMode(false);

    AdvEngineState.screenEffects = false;
    AdvCmd_wait(u"", 2.0, false);
    EXPECT_EQ(AdvEngineState.waitMs, 0);

    EXPECT_EQ(AdvCmd_wait(u"nobody", 2.0, false), 0) << "a missing layer sets no wait";
}

TEST_F(Waits, APageCutsAStrictWaitShortAndSaysSo)
{
    AdvCmd_strict_wait(1.0, true);
    EXPECT_TRUE(rig.waiting());
    EXPECT_FALSE(GetSystemFlag(system_flag::strict_wait_skipped));
    page(u"Interrupted");
    EXPECT_TRUE(GetSystemFlag(system_flag::strict_wait_skipped));

    AdvCmd_strict_wait(0.5, true);
    rig.frames(40);
    EXPECT_FALSE(GetSystemFlag(system_flag::strict_wait_skipped));
    EXPECT_EQ(AdvEngineState.strictWait, 0);
}

TEST_F(Waits, SkippingMakesEveryStrictWaitTheShortestOne)
{
    SetSkipMode(true);
    for (const double seconds : {2.0, 0.0}) {
        AdvCmd_strict_wait(seconds, true);
        EXPECT_EQ(AdvEngineState.strictWait, 0.0001) << seconds;
        EXPECT_EQ(AdvEngineState.strictWaitMode, 1) << seconds;
    }
    AdvEngineState.screenEffects = false;
    AdvCmd_strict_wait(2.0, true);
    EXPECT_EQ(AdvEngineState.strictWaitMode, 1) << "skipping holds with effects off too";
    SetSkipMode(false);
    AdvCmd_strict_wait(2.0, true);
    EXPECT_EQ(AdvEngineState.strictWaitMode, -1);
}

TEST_F(Waits, AutomaticModeWaitsForTheTextThenTurnsThePage)
{
    AppSettings.TextSpeed = 12;
    AppSettings.MsgAutoInterval = 500;
    AppSettings.MsgAutoUnit = 100;
    SetAutoMode(true);
    page(u"Five!"); // 0.5 s and 0.1 s for each of five clusters
    rig.frames(55, 0.01);
    EXPECT_TRUE(rig.waiting());
    rig.frames(50, 0.01);
    EXPECT_FALSE(rig.waiting());

    // A click takes the reading back from it.
    page(u"Again");
    rig.click();
    EXPECT_FALSE(AdvEngineState.autoMode);
}

TEST_F(Waits, AutomaticModeCanPassEveryPageThatNobodySpeaks)
{
    AppSettings.MsgAutoNoVoiceToSkip = 1;
    SetAutoMode(true);
    page(u"The story tells this.");
    rig.frame();
    EXPECT_FALSE(rig.waiting()) << "an unspoken page goes by";
    Backlog::Instance().PendingVoices().emplace_back(u"Or00040");
    page(u"Orla hums.");
    rig.frames(10);
    EXPECT_TRUE(rig.waiting()) << "a spoken page waits as usual";

    SetAutoMode(false);
    page(u"Read by hand.");
    rig.frames(10);
    EXPECT_TRUE(rig.waiting()) << "only the automatic feed passes them";
    AppSettings.MsgAutoNoVoiceToSkip = 0;
}

TEST_F(Waits, SkippingPassesReadPagesAndStopsAtNewOnes)
{
    page(u"Read once", 7);
    rig.click();
    rig.click();
    ASSERT_TRUE(read_text::is_read(u"", 7));

    ToggleSkipMode();
    page(u"Read once", 7);
    rig.frame();
    EXPECT_FALSE(rig.waiting()) << "a read page goes by";
    page(u"Never read", 8);
    rig.frame();
    EXPECT_TRUE(rig.waiting());
    EXPECT_FALSE(AdvEngineState.skipRequested) << "skipping stops there";

    AppSettings.MsgSkipUnseen = 1;
    ToggleSkipMode();
    rig.frame();
    EXPECT_FALSE(rig.waiting()) << "unless the player skips what is unread too";
}

TEST_F(Waits, ADamagedReadTextStoreIsKeptBesideAndWhatCouldBeReadIsUsed)
{
    const std::u16string path = CreateFileNameByBase(user_file_row::save, 900);
    for (const std::string_view garbage : {"not a store at all", "RDT1\x02\0\0\0\x01"}) {
        const bytes_t bytes(garbage.begin(), garbage.end());
        ASSERT_TRUE(SaveFile(path, bytes));
        read_text::forget();
        const support::log_capture_t log;
        EXPECT_FALSE(read_text::is_read(u"", 7));
        EXPECT_TRUE(log.contains("save900.dat: error. the read-text store is damaged") &&
                    log.contains("save900.dat.damaged"))
            << log.text();
        EXPECT_EQ(load_data_file(path + u".damaged"), bytes) << "what it held is not lost";
        std::filesystem::remove(disk_path(path + u".damaged"));
    }
    read_text::forget();
}

TEST_F(Waits, HoldingCtrlSkipsEverythingWhileItIsHeld)
{
    page(u"Unread", 30);
    rig.host.press_key(VK_LCONTROL);
    rig.frame();
    EXPECT_FALSE(rig.waiting());
    rig.host.release_key(VK_LCONTROL);
    rig.frame();
    page(u"Unread too", 31);
    rig.frame();
    EXPECT_TRUE(rig.waiting());
}

TEST_F(Waits, TheWheelOpensTheBacklogWhichHoldsThePages)
{
    AppSettings.TextSpeed = 12;
    page(u"First.");
    rig.click();
    AdvCmd_name(u"Ada");
    page(u"Second.");
    const auto& entries = Backlog::Instance().entries();
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries.back().text, u"Second.");
    EXPECT_EQ(entries.back().name, u"Ada");

    rig.host.turn_wheel(1);
    rig.frame();
    EXPECT_TRUE(BacklogView.open);
    EXPECT_TRUE(rig.waiting()) << "the story waits while the player reads back";
    rig.click();
    EXPECT_TRUE(rig.waiting()) << "a click in the backlog does not turn the page";
    rig.host.turn_wheel(-1);
    rig.frame();
    EXPECT_FALSE(BacklogView.open);
    rig.click();
    EXPECT_FALSE(rig.waiting());

    rig.host.turn_wheel(1);
    rig.frame();
    ASSERT_TRUE(BacklogView.open);
    SetSystemFlag(system_flag::disable_log, true);
    EXPECT_FALSE(BacklogView.open) << "a story that stops keeping a backlog closes the one shown";
    SetSystemFlag(system_flag::disable_log, false);
}

TEST_F(Waits, TheWindowMenusBacklogOpensWhileTheStoryKeepsOneAndClosesAgain)
{
    AppSettings.TextSpeed = 12;
    page(u"First.");
    SetSystemFlag(system_flag::disable_log, true);
    ToggleBacklog();
    EXPECT_FALSE(BacklogView.open) << "the story keeps no backlog now";
    SetSystemFlag(system_flag::disable_log, false);
    ToggleBacklog();
    EXPECT_TRUE(BacklogView.open);
    rig.frame();
    EXPECT_TRUE(rig.waiting());
    ToggleBacklog();
    EXPECT_FALSE(BacklogView.open) << "a second press closes it";
}

TEST_F(Waits, SystemFlagsSwitchTheEngine)
{
    SetAutoMode(true);
    SetSkipMode(true);
    EXPECT_FALSE(SetSystemFlag(system_flag::disable_input, true));
    EXPECT_FALSE(AdvEngineState.autoMode);
    EXPECT_FALSE(AdvEngineState.skipRequested);
    EXPECT_TRUE(SetSystemFlag(system_flag::disable_input, false));

    EXPECT_FALSE(SetSystemFlag(system_flag::disable_system_menu, true));
    EXPECT_FALSE(GetSystemFlag(system_flag::disable_system_menu));
    // Flag 15 is the setting "MsgSkipLowCancel", which the story reads and cannot write.
    AppSettings.MsgSkipLowCancel = 1;
    EXPECT_TRUE(GetSystemFlag(system_flag::reserved_15));
    EXPECT_FALSE(SetSystemFlag(system_flag::reserved_15, false));
    EXPECT_TRUE(GetSystemFlag(system_flag::reserved_15));
    AppSettings.MsgSkipLowCancel = 0;
    EXPECT_FALSE(GetSystemFlag(system_flag::reserved_15));
    EXPECT_FALSE(SetSystemFlag(27, true));
    EXPECT_FALSE(GetSystemFlag(-1));

    // The skip flags switch skipping itself, and answer false.
    EXPECT_FALSE(SetSystemFlag(system_flag::msg_skip_mode, true));
    EXPECT_TRUE(GetSystemFlag(system_flag::msg_skip_mode));
    SetSystemFlag(system_flag::disable_skip, true);
    EXPECT_FALSE(AdvEngineState.skipRequested);

    SetSystemFlag(system_flag::msg_upper, true);
    EXPECT_EQ(MessageWindowRecords.current, 1);

    // Lifting the switches ends a skip under way as setting them does.
    SetSystemFlag(system_flag::disable_skip, false);
    SetSkipMode(true);
    ASSERT_TRUE(AdvEngineState.skipRequested);
    SetSystemFlag(system_flag::disable_skip, false);
    EXPECT_FALSE(AdvEngineState.skipRequested);
    SetSkipMode(true);
    SetAutoMode(true);
    SetSystemFlag(system_flag::disable_input, false);
    EXPECT_FALSE(AdvEngineState.skipRequested);
    EXPECT_FALSE(AdvEngineState.autoMode);
}

TEST_F(Waits, ThumbnailRequestsFollowTheSavePointSwitch)
{
    RequestSaveSnapshot();
    EXPECT_TRUE(AdvEngineMarks.snapshotWanted);
    AdvEngineMarks.snapshotWanted = false;

    SetSystemFlag(system_flag::disable_save_point, true);
    RequestSaveSnapshot();
    EXPECT_TRUE(AdvEngineMarks.snapshotWanted) << "the request before was made with them allowed";
    AdvEngineMarks.snapshotWanted = false;
    RequestSaveSnapshot();
    EXPECT_FALSE(AdvEngineMarks.snapshotWanted);
}

/// A scene beneath the story that counts the time it was moved on by.
class scene_beneath_t final : public CProcess {
public:
    scene_beneath_t() : CProcess("Scene") {}
    int update(double dt) override
    {
        seconds += dt;
        return 1;
    }
    int draw() override { return 1; }

    double seconds = 0.0;
};

TEST_F(Waits, ASkipMovesTheSceneBeneathOnOnlyWhileTheStoryLetsItRun)
{
    auto* scene = new scene_beneath_t;
    AdvCmd_skip(2.0);
    EXPECT_DOUBLE_EQ(scene->seconds, 2.0);
    // Held still, as the title is once a story runs over its last picture, it is left as it is.
    scene->update_enabled = false;
    AdvCmd_skip(3.0);
    EXPECT_DOUBLE_EQ(scene->seconds, 2.0);
    scene->Release();
}

} // namespace
