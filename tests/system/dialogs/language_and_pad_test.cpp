// The choice of language and of the gamepad, as the launcher offers them.

#include "corex/app_settings.h"
#include "corex/language/language.h"
#include "corex/registry.h"
#include "platform/host/headless_host.h"
#include "platform/input/scripted_pads.h"
#include "platform/qt_application.h"
#include "support/corex/virtual_machine.h"
#include "support/platform/pad_taps.h"
#include "support/platform/project_folders.h"
#include "support/system/dialogs/dialog_driver.h"
#include "system/dialogs/language_dialog.h"
#include "system/dialogs/pad_selection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using namespace support;
namespace choice = language_choice;

class LanguageChoice : public testing::Test {
protected:
    LanguageChoice() { platform::ensure_qt_application(); }

    virtual_machine_t machine;
    platform::HeadlessHost host;
};

TEST_F(LanguageChoice, TheSettingsStoreOnlyANewLanguageAndStartUpEveryChoice)
{
    EXPECT_EQ(SaveLanguage(0x10000, language_mode_t::start_up), choice::failed_to_store);
    EXPECT_EQ(SaveLanguage(0x411, language_mode_t::start_up), choice::stored);
    EXPECT_EQ(RegReadInt(u"main", u"Language"), 0x411);
    EXPECT_EQ(SaveLanguage(0x411, language_mode_t::start_up), choice::stored);
    EXPECT_EQ(SaveLanguage(0x411, language_mode_t::settings), choice::unchanged);
    EXPECT_EQ(SaveLanguage(0x10409, language_mode_t::settings), choice::stored);
    EXPECT_EQ(RegReadInt(u"main", u"Language"), 0x409) << "the low half is the identifier";
}

TEST_F(LanguageChoice, ZeroAndValuesPastSixteenBitsCountAsNoChoice)
{
    for (const std::int32_t value : {0, 0x10000, 0x7FFFFFFF}) {
        RegWriteValue(u"main", u"Language", value);
        EXPECT_FALSE(IsLanguageStored()) << value;
    }
    RegWriteValue(u"main", u"Language", 0x409);
    EXPECT_TRUE(IsLanguageStored());
}

TEST_F(LanguageChoice, WithoutLanguageFilesStartUpGoesOnUnasked)
{
    EXPECT_TRUE(ChooseLanguageAtStartUp());
    EXPECT_FALSE(RegValueExists(u"main", u"Language"));
    EXPECT_FALSE(ChangeLanguageFromSettings(nullptr)) << "nobody answers: nothing changes";
}

TEST_F(LanguageChoice, TheFirstStartAsksInEveryInstalledLanguage)
{
    ASSERT_TRUE(LoadLocalization(bin_folder()));
    const std::unique_ptr<QDialog> dialog = CreateLanguageDialog(nullptr, language_mode_t::start_up);
    const QString prompt = control<QLabel>(dialog.get(), 1440).text();
    const QPushButton& next = control<QPushButton>(dialog.get(), 1);
    const QPushButton& exit = control<QPushButton>(dialog.get(), 2);
    const QString help = control<QListWidget>(dialog.get(), 1439).toolTip();
    UnloadLocalization();
    EXPECT_EQ(prompt, QStringLiteral("&Select the Language You Want to Play in\n"
                                     "遊ぶ言語を選んでください"));
    EXPECT_EQ(next.text(), QStringLiteral("Next / 次へ"));
    EXPECT_EQ(exit.text(), QStringLiteral("Exit / 終了"));
    EXPECT_EQ(next.toolTip(), QStringLiteral("Play in the selected language.\n選んだ言語で遊びます。"));
    EXPECT_EQ(help, QStringLiteral("Select the language you want to play in.\n"
                                   "遊ぶ言語を選んでください。"));
}

TEST_F(LanguageChoice, APadAloneAnswersTheFirstStartsQuestion)
{
    ASSERT_TRUE(LoadLocalization(bin_folder()));
    platform::ScriptedPads pads;
    const std::unique_ptr<QDialog> dialog = CreateLanguageDialog(nullptr, language_mode_t::start_up);
    dialog->show();
    dialog->activateWindow();
    QCoreApplication::processEvents();
    auto& list = control<QListWidget>(dialog.get(), 1439);
    ASSERT_GE(list.count(), 2);
    ASSERT_TRUE(list.hasFocus());

    // Down walks the list; past its last language it goes on to Next, which A presses.
    const int last = list.count() - 1;
    for (int row = list.currentRow(); row < last; ++row)
        tap_pad(pads, "PadDown");
    EXPECT_EQ(list.currentRow(), last);
    tap_pad(pads, "PadDown");
    EXPECT_EQ(QApplication::focusWidget(), find_control(dialog.get(), 1));
    tap_pad(pads, "Pad1");
    UnloadLocalization();
    EXPECT_EQ(dialog->result(), choice::stored);
    EXPECT_EQ(RegReadInt(u"main", u"Language"), list.item(last)->data(Qt::UserRole).toInt());
}

TEST_F(LanguageChoice, TheRestartKeepsTheArgumentsInTheirOrder)
{
    // A start straight into a scene must land there again after the language is chosen.
    const std::vector<std::string> arguments = {"dungeon", "--seed", "3", "M\xC3\xA4ren", ""};
    const restart_command_t command = restart_command(arguments);
    EXPECT_EQ(command.program, QCoreApplication::applicationFilePath().toStdString());
    EXPECT_EQ(command.arguments, arguments);
    EXPECT_TRUE(restart_command({}).arguments.empty());
}

/// The launcher's gamepad group on a page of the test's own.
class PadChoice : public testing::Test {
protected:
    PadChoice()
    {
        AppSettings = {};
        auto [use, group] = make_pad_group(&page);
        auto* layout = new QVBoxLayout(&page);
        layout->addWidget(use);
        layout->addWidget(group);
        selection = new pad_selection_t(&page);
    }

    QStringList devices() const
    {
        QStringList texts;
        const auto& combo = control<QComboBox>(&page, 1343);
        for (int i = 0; i < combo.count(); ++i)
            texts << combo.itemText(i);
        return texts;
    }

    /// The application comes before the widgets that need it.
    struct qt_application_t {
        qt_application_t() { platform::ensure_qt_application(); }
    } qt_application;
    virtual_machine_t machine;
    platform::HeadlessHost host;
    QWidget page;
    pad_selection_t* selection;
};

TEST_F(PadChoice, AutomaticListsNothingAndAChosenPortIsSelected)
{
    selection->RebuildPadList();
    EXPECT_TRUE(is_checked(&page, 1283));
    EXPECT_EQ(control<QComboBox>(&page, 1349).currentIndex(), 0);
    EXPECT_FALSE(control(&page, 1343).isEnabled());
    EXPECT_TRUE(devices().isEmpty());

    RegWriteValue(u"main", u"PadIdentity", 2);
    choose(&page, 1349, 1);
    EXPECT_EQ(RegReadInt(u"main", u"PadState"), 1);
    ASSERT_EQ(devices().size(), 4);
    EXPECT_EQ(control<QComboBox>(&page, 1343).currentText(), "XInput: Port 3  ");
    EXPECT_TRUE(control(&page, 1343).isEnabled());

    choose(&page, 1343, 0);
    EXPECT_EQ(RegReadInt(u"main", u"PadIdentity"), 0);
}

TEST_F(PadChoice, AnUnknownPadAsksForAChoiceAndSwitchingPadsOffKeepsTheChoice)
{
    const std::vector<std::uint8_t> unknown(16, 0xAB);
    RegWriteValue(u"main", u"PadIdentity", byte_view_t(unknown));
    RegWriteValue(u"main", u"PadState", 1);
    selection->RebuildPadList();
    ASSERT_EQ(devices().size(), 5);
    EXPECT_EQ(control<QComboBox>(&page, 1343).currentText(), "Please Select");

    click(&page, 1283);
    EXPECT_EQ(RegReadInt(u"main", u"PadEnable"), 0);
    EXPECT_FALSE(control(&page, 1438).isEnabled());
    EXPECT_TRUE(devices().isEmpty());
    EXPECT_EQ(RegReadInt(u"main", u"PadState"), 1);
    EXPECT_TRUE(RegValueExists(u"main", u"PadIdentity"));

    selection->reset();
    for (const char16_t* name : {u"PadEnable", u"PadState", u"PadIdentity"})
        EXPECT_FALSE(RegValueExists(u"main", name));
    EXPECT_TRUE(is_checked(&page, 1283));
}

} // namespace
