// The settings dialog and its pages, worked by control number on a headless host: each setting
// takes effect at once or on closing, survives a new run on the same settings, and resets.

#include "core/window_commands.h"
#include "corex/app_settings.h"
#include "corex/registry.h"
#include "platform/host/headless_host.h"
#include "platform/dialog_pads.h"
#include "platform/input/scripted_pads.h"
#include "platform/qt_application.h"
#include "platform/settings_store.h"
#include "support/corex/virtual_machine.h"
#include "support/system/dialogs/dialog_driver.h"
#include "support/system/dialogs/settings_fixture.h"
#include "system/dialogs/dialog_timers.h"
#include "system/dialogs/message_page.h"
#include "system/dialogs/settings_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTabBar>
#include <gtest/gtest.h>

namespace {

namespace id = window_command;
using namespace support;

constexpr std::u16string_view main_section = u"main";

class SettingsDialog : public settings_fixture_t {
protected:
    std::vector<std::u16string> stored() { return RegValueNames(main_section); }
};

TEST_F(SettingsDialog, ACommandOpensItsPageAndTheMenuRowTheFirst)
{
    const std::pair<int, int> cases[] = {
        {id::other_settings_page, 133},
        {id::volume_page, 143},
        {id::message_page, 137},
        {id::voice_page, 148},
        {id::system_information_page, 135},
        {id::settings, 143},
        {id::settings_at_once, 143},
    };
    for (const auto& [command, page] : cases) {
        settings_dialog_t dialog(command);
        ASSERT_NE(dialog.page(), nullptr);
        EXPECT_EQ(dialog.page()->template_number(), page) << command;
        EXPECT_EQ(dialog.tabs()->tabText(dialog.tabs()->currentIndex()).isEmpty(), false);
    }
    settings_dialog_t dialog(id::other_settings_page);
    EXPECT_EQ(dialog.tabs()->tabText(dialog.tabs()->currentIndex()), "Other Settings");
}

/// The template of the page on show.
int page_shown(const settings_dialog_t& dialog)
{
    return dialog.page() ? dialog.page()->template_number() : 0;
}

TEST_F(SettingsDialog, KeysAndAPadsShouldersTurnThePagesBothWaysAndRound)
{
    settings_dialog_t dialog(id::volume_page);
    // Keys reach the control that has them, here the page itself.
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(dialog.page(), &event);
        return page_shown(dialog);
    };
    EXPECT_EQ(press(Qt::Key_Tab, Qt::ControlModifier), 137);
    EXPECT_EQ(press(Qt::Key_PageDown, Qt::ControlModifier), 148);
    EXPECT_EQ(press(Qt::Key_PageUp, Qt::ControlModifier), 137);
    EXPECT_EQ(press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier), 143);
    EXPECT_EQ(press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier), 135);
    EXPECT_EQ(press(Qt::Key_PageDown, Qt::ControlModifier), 143);
    EXPECT_EQ(press(Qt::Key_PageDown, Qt::NoModifier), 143) << "without Ctrl the page keeps it";

    platform::ScriptedPads pads;
    dialog.show();
    dialog.activateWindow();
    QCoreApplication::processEvents();
    const auto shoulder = [&](const char* name) {
        pads.set(name, true);
        platform::poll_dialog_pads();
        platform::poll_dialog_pads(); // held, it turns no further
        pads.set(name, false);
        platform::poll_dialog_pads();
        return page_shown(dialog);
    };
    platform::poll_dialog_pads();
    EXPECT_EQ(shoulder("Pad6"), 137);
    EXPECT_EQ(shoulder("Pad5"), 143);
    EXPECT_EQ(shoulder("Pad5"), 135);
}

TEST_F(SettingsDialog, LeavingATabStoresItsPageAsClosingDoes)
{
    {
        settings_dialog_t dialog(id::message_page);
        click(dialog.page(), 1257);
        EXPECT_EQ(AppSettings.MsgSkipUnseen, 0) << "a check applies when the page closes";
        dialog.tabs()->setCurrentIndex(0);
        EXPECT_EQ(AppSettings.MsgSkipUnseen, 1);
        EXPECT_EQ(RegReadInt(main_section, u"MsgSkipUnseen"), 1);
        EXPECT_EQ(dialog.page()->template_number(), 143);

        click(dialog.page(), 1231); // the master mute, at once
        EXPECT_EQ(AppSettings.MasterMute, 1);
        dialog.done(0);
        EXPECT_EQ(dialog.page(), nullptr);
    }
    restart();
    EXPECT_EQ(AppSettings.MsgSkipUnseen, 1);
    EXPECT_EQ(AppSettings.MasterMute, 1);
}

TEST_F(SettingsDialog, UnchangedDefaultsAreNeverWrittenAndAResetLeavesNoneOfThePagesValues)
{
    for (const auto& row : settings_page_rows) {
        settings_dialog_t dialog(row.command);
    }
    EXPECT_TRUE(stored().empty()) << "a fresh installation closed unchanged writes nothing";

    settings_dialog_t dialog(id::message_page);
    slide(dialog.page(), 1253, 3);
    slide(dialog.page(), 1260, 0);
    click(dialog.page(), 1262);
    type_text(dialog.page(), 1251, "40");
    dialog.tabs()->setCurrentIndex(3);
    dialog.tabs()->setCurrentIndex(1);
    EXPECT_FALSE(stored().empty());

    host.message_box_answers = {IDNO};
    click(dialog.page(), 1265);
    EXPECT_EQ(AppSettings.TextSpeed, 3) << "No keeps the page as it is";

    host.message_box_answers = {IDYES};
    click(dialog.page(), 1265);
    EXPECT_EQ(AppSettings.TextSpeed, 8);
    EXPECT_EQ(AppSettings.WndColorHSV, (HsvColor{0, 0, 255, 153}));
    EXPECT_EQ(text_of(dialog.page(), 1251), "153");
    EXPECT_TRUE(stored().empty());
    dialog.done(0);
    EXPECT_TRUE(stored().empty()) << "the defaults it closes with are not written either";
}

TEST_F(SettingsDialog, TheMessagePageSetsSpeedsAndTheWindowsDensity)
{
    {
        settings_dialog_t dialog(id::message_page);
        QWidget* page = dialog.page();
        slide(page, 1253, 12);
        EXPECT_EQ(AppSettings.TextSpeed, 12) << "the speed applies at once";
        slide(page, 1260, 4);
        EXPECT_EQ(AppSettings.MsgAutoUnit, 10);
        EXPECT_EQ(AppSettings.MsgAutoInterval, 300);
        EXPECT_EQ(text_of(page, 1259), "Speed(V.Fast)");

        type_text(page, 1251, "400");
        EXPECT_EQ(AppSettings.WndColorHSV.alpha, 255) << "a number past the top is held to it";
        EXPECT_EQ(text_of(page, 1251), "255");
        EXPECT_EQ(static_cast<std::uint32_t>(AppSettings.WndColor), 0xFFFFFFFFu);
        slide(page, 1325, 17);
        EXPECT_EQ(text_of(page, 1251), "17");
    }
    restart();
    EXPECT_EQ(AppSettings.TextSpeed, 12);
    EXPECT_EQ(AppSettings.MsgAutoUnit, 10);
    EXPECT_EQ(AppSettings.WndColorHSV, (HsvColor{0, 0, 255, 17}));
    EXPECT_EQ(static_cast<std::uint32_t>(AppSettings.WndColor), 0x11FFFFFFu);
}

TEST_F(SettingsDialog, DigitsTypedIntoTheDensityBoxMakeOneNumber)
{
    settings_dialog_t dialog(id::message_page);
    auto& edit = control<QLineEdit>(dialog.page(), 1251);
    const auto press = [&edit](Qt::Key key, const QString& text = {}) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&edit, &event);
    };
    edit.selectAll();
    for (const char* digit : {"2", "0", "0"})
        press(static_cast<Qt::Key>(Qt::Key_0 + (digit[0] - '0')), digit);
    EXPECT_EQ(edit.text().toStdString(), "200") << "the caret waits at the end for the next digit";
    EXPECT_EQ(AppSettings.WndColorHSV.alpha, 200);

    edit.end(false);
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Backspace);
    EXPECT_EQ(edit.text().toStdString(), "0");
    EXPECT_EQ(edit.selectedText().toStdString(), "0") << "a digit typed next takes the place of the 0";
    press(Qt::Key_7, "7");
    EXPECT_EQ(edit.text().toStdString(), "7");
    EXPECT_EQ(AppSettings.WndColorHSV.alpha, 7);
}

TEST_F(SettingsDialog, TheFeedSliderFindsTheNearestRowAndThePreviewFollowsTheSpeed)
{
    const std::pair<int, int> cases[] = {{100, 0}, {60, 2}, {50, 3}, {10, 4}, {5, 2}};
    for (const auto& [unit, row] : cases) {
        AppSettings.MsgAutoUnit = unit;
        EXPECT_EQ(AutoFeedIndex(), row) << unit;
    }
    EXPECT_EQ(message_speed_seconds(0), 0.115);
    EXPECT_EQ(message_speed_seconds(40), 0.0) << "past the table: at once";

    AppSettings.TextSpeed = 12;
    settings_dialog_t dialog(id::message_page);
    EXPECT_EQ(text_of(dialog.page(), 1255), "This Is a Sample Message Display.");
}

TEST_F(SettingsDialog, TheLanguagesOwnMessageFontIsForgottenAndAnyOtherStored)
{
    LOGFONTW chosen = GetLanguageFontDescA().lf;
    chosen.set_face(u"Noto Serif");
    chosen.lfItalic = 1;
    choose_message_font(chosen);
    LOGFONTW stored;
    ASSERT_TRUE(RegReadValue(main_section, u"MessageFont", stored));
    EXPECT_EQ(stored.face(), u"Noto Serif");
    EXPECT_EQ(stored.lfItalic, 0) << "messages are never slanted";

    chosen.set_face(GetLanguageFontDescA().lf.face());
    chosen.lfWeight = FW_BOLD;
    choose_message_font(chosen);
    EXPECT_TRUE(RegValueExists(main_section, u"MessageFont"));
    chosen.lfWeight = GetLanguageFontDescA().lf.lfWeight;
    choose_message_font(chosen);
    EXPECT_FALSE(RegValueExists(main_section, u"MessageFont"));
}

TEST_F(SettingsDialog, TheFontChoiceOffersOnlyUprightStyles)
{
    LOGFONTW current = GetLanguageFontDescA().lf;
    current.lfWeight = FW_BOLD;
    message_font_dialog_t dialog(current, nullptr);
    const auto& styles = control<QComboBox>(&dialog, message_font_dialog_t::style_combo);
    ASSERT_GT(styles.count(), 0);
    for (int i = 0; i < styles.count(); ++i)
        EXPECT_FALSE(styles.itemText(i).contains("Italic")) << styles.itemText(i).toStdString();
    EXPECT_EQ(dialog.chosen().lfWeight, FW_BOLD);
    EXPECT_EQ(dialog.chosen().face(), current.face());
}

TEST_F(SettingsDialog, AWindowHasOneDialogTimerWhateverItAsks)
{
    QWidget window;
    dialog_timer_start(&window, DialogTimerTick);
    dialog_timer_start(&window, DialogTimerTick);
    EXPECT_EQ(dialog_timer_count(), 1);
    {
        settings_dialog_t dialog(id::voice_page);
        EXPECT_EQ(dialog_timer_count(), 2);
    }
    EXPECT_EQ(dialog_timer_count(), 1);
    dialog_timer_stop(&window);
    dialog_timer_stop(&window);
    EXPECT_EQ(dialog_timer_count(), 0);
}

} // namespace

namespace {

// The window keeps one size and one place on every tab, and with its frame it fits the screen,
// "Close" and every page's lowest control within reach.
TEST_F(SettingsDialog, TheWindowKeepsOneSizeAndPlaceOnEveryTabWithinTheScreen)
{
    settings_dialog_t dialog(id::other_settings_page);
    const QRect room = dialog.screen()->availableGeometry();
    const QRect first = dialog.geometry();
    constexpr int least_title_bar = 32;
    EXPECT_LE(first.height() + least_title_bar, room.height());
    EXPECT_TRUE(room.contains(first));
    const QWidget* close = find_control(&dialog, 1432);
    ASSERT_NE(close, nullptr);
    for (int tab = 0; tab < dialog.tabs()->count(); ++tab) {
        dialog.tabs()->setCurrentIndex(tab);
        EXPECT_EQ(dialog.geometry(), first) << "tab " << tab;
        EXPECT_TRUE(dialog.rect().contains(close->mapTo(&dialog, close->rect().bottomRight())));
    }
}

} // namespace
