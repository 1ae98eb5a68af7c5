// The stack of system menus, the system menu and the message boxes, on a headless host without a
// device.

#include "adv/adv_sound.h"
#include "adv/engine.h"
#include "adv/system_flags.h"
#include "core/process.h"
#include "core/system_menu_listeners.h"
#include "core/window_commands.h"
#include "corex/app_settings.h"
#include "platform/input/virtual_keys.h"
#include "support/adv/story_rig.h"
#include "support/corex/game_files.h"
#include "support/device/sound_rig.h"
#include "support/script/script_rig.h"
#include "system/message_box.h"
#include "system/system_menu.h"
#include "system/system_menus.h"
#include "script/variables.h"
#include "system/toplevel_process.h"
#include "ui/menu2/grid_menu.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <utility>
#include <vector>

namespace {

/// A test process that counts its updates, standing for the game below the menus.
class game_process_t final : public CProcess {
public:
    game_process_t() : CProcess("Game") {}
    int update(double) override { return ++updates, 1; }
    int draw() override { return 1; }
    int updates = 0;
};

/// An entry that records what it was offered, and answers `pass`.
class probe_t : public toplevel_menu_ex {
public:
    probe_t(bool group, std::vector<std::string>& seen, std::string name, bool pass)
        : toplevel_menu_ex(group), seen_(seen), name_(std::move(name)), pass_(pass)
    {
    }
    void on_decide(menu2::CMenu2&, bool, const menu2::GridT*, bool) override {}
    bool on_message(const WindowMessage& message) override
    {
        if (message.id == WM_COMMAND)
            seen_.push_back(name_);
        return pass_;
    }

private:
    std::vector<std::string>& seen_;
    std::string name_;
    bool pass_;
};

std::vector<std::pair<bool, bool>> heard; ///< (opening, keep) of each notification.

void listen(bool opening, bool keep, void*)
{
    heard.emplace_back(opening, keep);
}

class SystemMenus : public testing::Test {
protected:
    SystemMenus()
    {
        heard.clear();
        AddSystemMenuListener(listen, this);
        story.host.set_window_procedure([this](const WindowMessage& message) {
            delivered.push_back(message.id);
            if (!DIApplication::HandleWindowMessage(message))
                ProcessStack::offer_message(message);
        });
    }
    ~SystemMenus() override
    {
        CloseAllSystemMenus();
        RemoveSystemMenuListener(listen, this);
        game->Release();
    }

    void frame()
    {
        story.input.frame();
        ProcessStack::update(1.0 / 60);
    }

    /// A frame with the key down, and one with it up.
    void key(int virtual_key)
    {
        story.host.press_key(virtual_key);
        frame();
        story.host.release_key(virtual_key);
        frame();
    }

    std::shared_ptr<messagebox_t> ask(unsigned type)
    {
        return push_toplevel_menu<messagebox_t>(HasGroupMenu(), u"Go on?", u"Test", type,
                                                [this](int result) { answers.push_back(result); });
    }

    support::story_rig_t story;
    game_process_t* game = new game_process_t;
    std::vector<int> answers;
    std::vector<std::uint32_t> delivered; ///< What the window was handed.
};

TEST_F(SystemMenus, TheNewestEntrySeesMessagesFirstAndMayKeepThemFromTheOlder)
{
    std::vector<std::string> seen;
    push_toplevel_menu<probe_t>(false, seen, "old", true);
    auto newer = push_toplevel_menu<probe_t>(false, seen, "new", false);
    EXPECT_EQ(ProcessStack::top_name(), process_name::system_menu);
    EXPECT_FALSE(ProcessStack::offer_message(platform::command_message(1)) == false);
    EXPECT_EQ(seen, (std::vector<std::string>{"new"}));

    newer->close(false);
    newer.reset();
    seen.clear();
    ProcessStack::offer_message(platform::command_message(1));
    EXPECT_EQ(seen, (std::vector<std::string>{"old"}));
}

TEST_F(SystemMenus, AnEntrysBoxKeepsItsBorderAtItsOwnSizeAndThePlainCursor)
{
    const int width = AppSettings.ScreenWidth;
    const int height = AppSettings.ScreenHeight;
    AppSettings.ScreenWidth = 1024;
    AppSettings.ScreenHeight = 768;
    AppSettings.fix_display(); // a scale of 0.8
    std::vector<std::string> seen;
    const auto entry = push_toplevel_menu<probe_t>(false, seen, "entry", true);
    AppSettings.ScreenWidth = width;
    AppSettings.ScreenHeight = height;
    AppSettings.fix_display();

    const menu2::CMenu2& menu = entry->menu();
    ASSERT_TRUE(menu.frame);
    EXPECT_EQ(menu.frame->scale, 1.0f);
    const auto* frame = dynamic_cast<const menu2::CStandardFrameAppearance*>(menu.frame.get());
    ASSERT_TRUE(frame);
    EXPECT_FALSE(frame->backdrop_on) << "nothing is blurred behind the box itself";
    const auto* cursor =
        dynamic_cast<const menu2::CStandardCursorAppearance*>(menu.GetCursorAppearance().get());
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->colours, (menu2::CStandardCursorAppearance{}.colours));
}

TEST_F(SystemMenus, TheGameBelowRunsUnlessAMenuHoldsIt)
{
    std::vector<std::string> seen;
    push_toplevel_menu<probe_t>(false, seen, "passing", true);
    frame();
    EXPECT_EQ(game->updates, 1);
    // An entry that consumes the update holds the game for as long as it is open.
    class holder_t : public probe_t {
    public:
        using probe_t::probe_t;
        bool on_message(const WindowMessage& message) override
        {
            return message.id != window_message::system_menu_update;
        }
    };
    push_toplevel_menu<holder_t>(false, seen, "holding", true)->close(false);
    frame();
    EXPECT_EQ(game->updates, 2);
    push_toplevel_menu<holder_t>(false, seen, "holding", true);
    frame();
    EXPECT_EQ(game->updates, 2);
    toplevel_menus.front()->close(false);
    frame();
    EXPECT_EQ(game->updates, 3);
}

TEST_F(SystemMenus, ListenersHearTheFirstOpeningAndTheLastClosingWithTheKeepFlag)
{
    ToggleSystemMenu();
    ask(MB_YESNO);
    EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>>{{true, false}}));
    ToggleSystemMenu();
    EXPECT_TRUE(toplevel_menus.empty());
    EXPECT_EQ(heard.back(), std::make_pair(false, false));
    EXPECT_FALSE(CProcess::Find(process_name::system_menu));

    ToggleSystemMenu();
    CloseAllSystemMenus();
    EXPECT_EQ(heard.back(), std::make_pair(false, true));
}

TEST_F(SystemMenus, TheStoryShuttingDownClosesTheMenusOverIt)
{
    InstallSystemMenus();
    ToggleSystemMenu();
    ConfirmRestart();
    ShutdownAdvEngine();
    set_system_menus(nullptr);
    EXPECT_TRUE(toplevel_menus.empty());
    EXPECT_EQ(heard.back(), std::make_pair(false, true));
    EXPECT_TRUE(answers.empty());
}

TEST_F(SystemMenus, AVariableWriterWritesOnlyWhenTheLastMenuHasClosed)
{
    const auto menu = push_toplevel_menu<system_menu_t>();
    auto writer = std::make_shared<toplevel_menu_t::variable_writer_t>("Result", 7);
    menu->caller()->queue.push_back(writer);
    writer.reset();
    SetScriptVar("Result", 0);
    EXPECT_EQ(GetScriptVar("Result"), 0);
    menu->close(false);
    EXPECT_EQ(GetScriptVar("Result"), 0) << "the test still holds the menu";
    const std::weak_ptr<system_menu_t> watch = menu;
    const_cast<std::shared_ptr<system_menu_t>&>(menu).reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(GetScriptVar("Result"), 7);
}

TEST_F(SystemMenus, TheSystemMenuGreysWhatTheStoryForbidsAndRefusesIt)
{
    SetSystemFlag(system_flag::save_enable, false);
    ASSERT_TRUE(OpenSystemMenu());
    EXPECT_FALSE(OpenSystemMenu()) << "only one at a time";
    auto& menu = static_cast<system_menu_t&>(*toplevel_menus.front());
    const std::vector<std::pair<std::u16string, int>> expected{
        {u"Save", 0},           {u"Load", 2},       {u"To Fullscreen Mode", 4}, {u"Settings", 5},
        {u"Return to Title", 7}, {u"Exit Game", 8}, {u"Back", 3}};
    std::vector<std::pair<std::u16string, int>> rows;
    for (const auto& row : menu.menu().GetBuildItems())
        rows.emplace_back(row.text, row.GetValue());
    EXPECT_EQ(rows, expected);

    const menu2::GridT save{0, 0};
    menu.on_decide(menu.menu(), true, &save, false);
    EXPECT_TRUE(IsSystemMenuOpen());
    const menu2::GridT back{0, 6};
    menu.on_decide(menu.menu(), true, &back, false);
    EXPECT_FALSE(IsSystemMenuOpen());
    SetSystemFlag(system_flag::save_enable, true);
}

TEST_F(SystemMenus, TheSystemMenuClosesWithWhatWasOpenedFromIt)
{
    ASSERT_TRUE(ToggleSystemMenu());
    ConfirmRestart();
    ASSERT_TRUE(toplevel_menus.front()->group()) << "opened over the system menu";
    EXPECT_FALSE(CanOpenSystemMenu());
    ASSERT_TRUE(ToggleSystemMenu());
    EXPECT_TRUE(toplevel_menus.empty());
    EXPECT_TRUE(answers.empty());
}

TEST_F(SystemMenus, ASettingsKeyClosesTheMenusAndComesRoundAgain)
{
    ToggleSystemMenu();
    EXPECT_FALSE(ProcessStack::offer_message(platform::command_message(
                     window_command::volume_page)) == false);
    EXPECT_TRUE(toplevel_menus.empty());
    bool reposted = false;
    while (auto message = story.host.take_message(false))
        reposted |= message->id == WM_COMMAND && message->command() == window_command::volume_page;
    EXPECT_TRUE(reposted);
}

TEST_F(SystemMenus, AYesNoBoxOpensOnNoAndAnswersItsKeys)
{
    EXPECT_EQ(ask(MB_YESNO)->menu().GetCursorItem()->text, u"No");
    frame();
    key('Y');
    EXPECT_EQ(answers, std::vector<int>{IDYES});
    EXPECT_TRUE(toplevel_menus.empty());

    ask(MB_YESNO);
    auto& menu = toplevel_menus.front()->menu();
    toplevel_menus.front()->on_decide(menu, false, nullptr, false);
    EXPECT_EQ(answers.back(), IDNO);
}

TEST_F(SystemMenus, SpaceAnswersTheRowItWasPressedAndReleasedOn)
{
    const auto box = ask(MB_YESNO);
    box->menu().SetCursorAt(0, 1);
    story.host.press_key(VK_SPACE);
    frame();
    box->menu().SetCursorAt(0, 2);
    story.host.release_key(VK_SPACE);
    frame();
    EXPECT_TRUE(answers.empty()) << "the cursor moved while the key was down";
    box->menu().SetCursorAt(0, 1);
    key(VK_SPACE);
    EXPECT_EQ(answers, std::vector<int>{IDYES});
}

TEST_F(SystemMenus, AKeyHeldWhileTheBoxOpensIsNoAnswer)
{
    story.host.press_key('Y');
    frame();
    ask(MB_YESNO);
    frame();
    story.host.release_key('Y');
    frame();
    EXPECT_TRUE(answers.empty());
    key('Y');
    EXPECT_EQ(answers, std::vector<int>{IDYES});
}

TEST_F(SystemMenus, ButtonSetsAndWhatACancelAnswers)
{
    struct case_t {
        unsigned type;
        std::vector<std::u16string> buttons;
        std::vector<int> cancel; ///< Empty where a cancel is ignored.
    };
    const case_t cases[] = {
        {MB_OKCANCEL, {u"OK", u"Cancel"}, {IDCANCEL}},
        {MB_ABORTRETRYIGNORE, {u"Abort", u"Retry", u"Ignore"}, {}},
        {MB_YESNOCANCEL, {u"Yes", u"No", u"Cancel"}, {IDNO}},
        {MB_RETRYCANCEL, {u"Retry", u"Cancel"}, {IDCANCEL}},
        {MB_CANCELTRYCONTINUE, {u"Cancel", u"Try Again", u"Continue"}, {IDCANCEL}},
        {MB_YESNO | messagebox_t::silent_bit, {u"Yes", u"No"}, {IDNO}},
    };
    for (const case_t& c : cases) {
        answers.clear();
        const auto box = ask(c.type);
        std::vector<std::u16string> buttons;
        for (const auto& row : box->menu().GetBuildItems())
            if (row.payload.is_integer())
                buttons.push_back(row.text);
        EXPECT_EQ(buttons, c.buttons) << c.type;
        box->on_decide(box->menu(), false, nullptr, false);
        EXPECT_EQ(answers, c.cancel) << c.type;
        CloseAllSystemMenus();
    }
}

TEST_F(SystemMenus, ALetterWithoutItsButtonDoesNothing)
{
    ask(MB_ABORTRETRYIGNORE);
    frame();
    key('C');
    EXPECT_TRUE(answers.empty());
    key('R');
    EXPECT_EQ(answers, std::vector<int>{IDRETRY});
}

TEST_F(SystemMenus, TextRowsLoseTheirPlusSignsAndEmptyLines)
{
    const auto box = push_toplevel_menu<messagebox_t>(false, u"+Saved.\r\n\r\nSlot 3", nullptr,
                                                      MB_OK, [](int) {});
    const auto& rows = box->menu().GetBuildItems();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, u"Saved.");
    EXPECT_EQ(rows[0].flags, 0x10402u);
    EXPECT_EQ(rows[1].text, u"Slot 3");
    EXPECT_EQ(rows[1].flags, 0x402u);
}

TEST_F(SystemMenus, TheQuitQuestionIsAskedOnceAndGivesCloseBackEvenUnanswered)
{
    ToggleSystemMenu();
    ConfirmQuit();
    ConfirmQuit();
    EXPECT_EQ(toplevel_menus.size(), 2u);
    EXPECT_TRUE(IsEndMessageBoxOpen());
    story.host.press_close_button();
    bool closing = false;
    while (auto message = story.host.take_message(false))
        closing |= message->id == WM_CLOSE;
    EXPECT_FALSE(closing) << "Close is disabled while the question is open";

    ToggleSystemMenu();
    EXPECT_TRUE(toplevel_menus.empty());
    story.host.press_close_button();
    closing = false;
    while (auto message = story.host.take_message(false))
        closing |= message->id == WM_CLOSE;
    EXPECT_TRUE(closing);
}

TEST_F(SystemMenus, AYesToTheQuitQuestionEndsTheGame)
{
    ConfirmQuit();
    frame();
    key('Y');
    frame();
    EXPECT_TRUE(std::ranges::count(delivered, window_message::quit_now));
    EXPECT_TRUE(toplevel_menus.empty());
}

TEST_F(SystemMenus, AWindowShowsNothingWhileTheFarewellPlays)
{
    support::script_rig_t lua;
    ASSERT_EQ(lua.run("system_voice = { post_quit = function() return true end }"), "");
    for (const bool windowed : {false, true}) {
        AppSettings.windowed = windowed;
        ConfirmQuit();
        frame();
        key('Y');
        frame();
        const std::optional<RECT> region = story.host.record().window_region;
        EXPECT_EQ(region.has_value(), windowed);
        if (region) {
            EXPECT_EQ(std::pair(region->right - region->left, region->bottom - region->top),
                      std::pair(1, 1));
        }
    }
    AppSettings.windowed = true;
}

TEST_F(SystemMenus, TheFarewellIsWaitedForInWholeMillisecondsOfItsVoice)
{
    support::sound_rig_t sound{story.machine};
    support::test_files_t files;
    files.add(u"voice\\farewell.wav", support::steady_wav(1000, 1.0007));
    const int voice_level = std::exchange(AppSettings.voice_level, 10000);
    std::vector<WindowMessage> sleeps;
    story.host.set_window_procedure([&](const WindowMessage& message) {
        if (message.id == window_message::sleep)
            sleeps.push_back(message);
        if (!DIApplication::HandleWindowMessage(message))
            ProcessStack::offer_message(message);
    });
    support::script_rig_t lua;
    ASSERT_EQ(lua.run("system_voice = { post_quit = function() return true end }"), "");
    ASSERT_TRUE(PlayVoice(u"farewell"));
    const double left = GetVoiceTime(nullptr) * 1000;
    ASSERT_GT(left - std::floor(left), 0.5) << "a time that rounding would carry up";

    ConfirmQuit();
    frame();
    key('Y');
    frame();
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_EQ(sleeps[0].wParam, static_cast<WPARAM>(std::floor(left)));
    EXPECT_EQ(sleeps[0].lParam, 1);
    StopAllVoices();
    AppSettings.voice_level = voice_level;
}

} // namespace
