// The disguises on a headless host: which one F1 starts, the questions on the way back, and the
// memo of the text-editor imitation.

#include "corex/app_settings.h"
#include "corex/files/file_names.h"
#include "corex/language/language.h"
#include "corex/registry.h"
#include "platform/ending_signals.h"
#include "platform/host/headless_host.h"
#include "platform/qt_application.h"
#include "platform/settings_store.h"
#include "platform/user_folders.h"
#include "support/corex/log_capture.h"
#include "support/corex/virtual_machine.h"
#include "support/system/dialogs/dialog_driver.h"
#include "system/dialogs/disguise.h"
#include "system/memo.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTimer>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

class Disguise : public testing::Test {
protected:
    Disguise()
    {
        platform::ensure_qt_application();
        platform::install_settings_store(
            platform::open_settings_file(machine.folder() / "settings.ini"));
        AppSettings = {};
        ForgetMemo();
        host.set_title(u"The game");
    }
    ~Disguise() override
    {
        if (CurrentDisguise)
            CurrentDisguise->end();
        ForgetMemo();
        platform::install_settings_store(nullptr);
        AppSettings = {};
    }

    std::filesystem::path memo_file()
    {
        return platform::native_path(CreateFileNameByBase(user_file_row::document, u"memo.txt"));
    }

    /// Runs the imitation; `inside` works its dialog, and must end it.
    void run_notepad(std::function<void(QWidget*)> inside)
    {
        AppSettings.WindowDisguiseType = 2;
        // Shown to nobody, the imitation would end at once: here the dialog runs its own loop.
        host.dialog_driver = [](QDialog& dialog) { return dialog.exec(); };
        QTimer::singleShot(0, [inside] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == QStringLiteral("139") && top->isVisible())
                    return inside(top);
        });
        EXPECT_TRUE(StartDisguise());
        EXPECT_EQ(CurrentDisguise, nullptr);
    }

    support::virtual_machine_t machine;
    platform::HeadlessHost host;
    support::log_capture_t log;
};

TEST_F(Disguise, TheSettingOfTheScreenModeChoosesIt)
{
    AppSettings.WindowDisguiseType = 0;
    AppSettings.FullScreenDisguiseType = 1;
    EXPECT_FALSE(IsDisguiseAvailable());
    EXPECT_FALSE(StartDisguise());

    AppSettings.windowed = false;
    ASSERT_TRUE(StartDisguise());
    ASSERT_NE(dynamic_cast<TDISGUISE_BLACK*>(CurrentDisguise), nullptr);
    EXPECT_EQ(host.title(), u"");
    EXPECT_TRUE(CurrentDisguise->present());

    host.message_box_answers = {IDNO};
    EXPECT_FALSE(StartDisguise()) << "No stays disguised";
    EXPECT_EQ(host.record().message_boxes.back(), u"Would you like to return it?");
    EXPECT_EQ(host.record().message_box_captions.back(), u"") << "the black screen's own text";
    EXPECT_EQ(LastDisguise, CurrentDisguise);
    host.message_box_answers = {IDYES};
    EXPECT_TRUE(StartDisguise());
    EXPECT_EQ(CurrentDisguise, nullptr);
    EXPECT_EQ(LastDisguise, nullptr);
    EXPECT_EQ(host.title(), u"The game");
}

TEST_F(Disguise, HidingFallsBackToBlackWithoutATrayAndAsksOnlyInAWindow)
{
    for (const bool windowed : {false, true}) {
        AppSettings.windowed = windowed;
        AppSettings.FullScreenDisguiseType = 3;
        AppSettings.WindowDisguiseType = 3;
        ASSERT_TRUE(StartDisguise());
        EXPECT_NE(dynamic_cast<TDISGUISE_BLACK*>(CurrentDisguise), nullptr)
            << "no notification area here";
        EXPECT_EQ(host.window_state(), platform::WindowState::shown);
        host.message_box_answers = {IDYES};
        EXPECT_TRUE(StartDisguise());
        EXPECT_EQ(CurrentDisguise, nullptr);
    }

    AppSettings.windowed = false;
    auto* full_screen = new TDISGUISE_HIDE;
    EXPECT_FALSE(full_screen->must_ask()) << "full screen returns without a question";
    host.message_box_answers = {};
    const std::size_t asked = host.record().message_boxes.size();
    EXPECT_EQ(full_screen->ask_exit(), 0);
    EXPECT_EQ(host.record().message_boxes.size(), asked);
    delete full_screen;

    AppSettings.windowed = true;
    auto* in_window = new TDISGUISE_HIDE;
    host.message_box_answers = {IDNO};
    EXPECT_EQ(in_window->ask_exit(), 1);
    EXPECT_EQ(host.record().message_boxes.back(), u"Are you sure you want to exit?");
    delete in_window;
}

TEST_F(Disguise, TheMemoIsKeptAndSavedWithCrLf)
{
    machine.folder().write("memo_source", std::string_view("one\ntwo\rthree\r\n"));
    std::filesystem::create_directories(memo_file().parent_path());
    std::filesystem::copy_file(machine.folder() / "memo_source", memo_file());
    host.message_box_answers = {IDYES};
    host.set_icon("");
    run_notepad([this](QWidget* notepad) {
        EXPECT_EQ(host.icon(), text_editor_icon) << "the window wears the editor's icon";
        auto& edit = support::control<QPlainTextEdit>(notepad, 1300);
        EXPECT_EQ(edit.toPlainText(), QStringLiteral("one\ntwo\nthree\n"));
        edit.moveCursor(QTextCursor::End);
        edit.insertPlainText(QStringLiteral("four"));
        notepad->findChild<QAction*>(QStringLiteral("41032"))->trigger();
    });
    EXPECT_EQ(host.record().message_boxes.size(), 1u) << "the question to return";
    EXPECT_EQ(host.icon(), "") << "and its own again after";
    const std::string saved = machine.folder().read(
        std::filesystem::relative(memo_file(), machine.folder().path()).string());
    const std::string expected("\xFF\xFEo\0n\0e\0\r\0\n\0t\0w\0o\0\r\0\n\0", 22);
    EXPECT_TRUE(saved.starts_with(expected));

    // The next disguise shows it again without the file.
    std::filesystem::remove(memo_file());
    EXPECT_EQ(LoadMemo(), u"one\r\ntwo\r\nthree\r\nfour");
}

TEST_F(Disguise, AMemoThatCannotBeReadIsSavedOverOnlyWhenEdited)
{
    std::filesystem::create_directories(memo_file()); // a folder where the memo should be
    host.message_box_answers = {IDYES};
    run_notepad([](QWidget* notepad) {
        EXPECT_TRUE(support::control<QPlainTextEdit>(notepad, 1300).toPlainText().isEmpty());
        notepad->findChild<QAction*>(QStringLiteral("41032"))->trigger();
    });
    EXPECT_FALSE(log.contains("TDISGUISE_NOTEPAD")) << "nothing was saved";

    host.message_box_answers = {IDYES};
    run_notepad([](QWidget* notepad) {
        support::control<QPlainTextEdit>(notepad, 1300).setPlainText(QStringLiteral("new"));
        notepad->findChild<QAction*>(QStringLiteral("41032"))->trigger();
    });
    EXPECT_TRUE(log.contains("Error: TDISGUISE_NOTEPAD: The memo cannot be written."));
}

// A logout or a shutdown while the imitation runs ends the game: the desktop host closes every
// open dialog then, and the imitation must not stay by asking whether to leave.
TEST_F(Disguise, TheImitationEndsWithoutAQuestionWhenTheSystemEndsTheGame)
{
    platform::install_ending_signals();
    bool stayed = false;
    run_notepad([this, &stayed](QWidget* notepad) {
        std::raise(SIGTERM);
        EXPECT_TRUE(host.end_requested());
        auto* dialog = static_cast<QDialog*>(notepad);
        dialog->reject();
        stayed = dialog->isVisible();
        if (stayed)
            dialog->done(0);
    });
    platform::uninstall_ending_signals();
    EXPECT_FALSE(stayed);
    EXPECT_TRUE(host.record().message_boxes.empty());
}

} // namespace

namespace {

TEST_F(Disguise, ItsMenusSpeakThePlayersLanguage)
{
    EXPECT_EQ(disguise_menu_text(u"exit", u"E&xit"), u"E&xit");
    RegWriteValue(u"main", u"Language", 1041);
    ASSERT_TRUE(LoadLocalization(platform::program_path().parent_path()));
    EXPECT_EQ(disguise_menu_text(u"exit", u"E&xit"), u"終了(&X)");
    EXPECT_EQ(disguise_menu_text(u"nothing", u"&Nothing"), u"&Nothing");
    UnloadLocalization();
}

} // namespace
