// The launcher and its general page, worked by control number on a headless host, and the list of
// screen modes that the page offers.

#include "corex/app_settings.h"
#include "corex/code_page.h"
#include "corex/files/data_files.h"
#include "corex/registry.h"
#include "platform/dialog_pads.h"
#include "platform/http.h"
#include "platform/host/headless_host.h"
#include "platform/qt_application.h"
#include "platform/settings_store.h"
#include "support/corex/game_files.h"
#include "support/corex/log_capture.h"
#include "support/corex/virtual_machine.h"
#include "support/platform/pad_taps.h"
#include "support/system/dialogs/dialog_driver.h"
#include "support/system/https_server.h"
#include "system/dialogs/general_page.h"
#include "system/dialogs/launcher_dialog.h"
#include "system/dialogs/news_page.h"
#include "system/display_settings.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace {

using namespace support;

D3DDISPLAYMODE mode(std::uint32_t width, std::uint32_t height, std::uint32_t rate = 60)
{
    return {width, height, rate, D3DFMT_X8R8G8B8};
}

platform::display_t monitor(std::int32_t width, std::int32_t height,
                            std::vector<D3DDISPLAYMODE> modes)
{
    return {{0, 0, width, height}, std::move(modes)};
}

/// Fixed monitors while it lives.
class fixed_displays_t {
public:
    explicit fixed_displays_t(std::vector<platform::display_t> displays)
        : previous_(display_source())
    {
        display_source() = [displays] { return displays; };
    }
    ~fixed_displays_t() { display_source() = previous_; }

private:
    std::function<std::vector<platform::display_t>()> previous_;
};

std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes(const display_mode_list_t& list)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> found;
    for (const display_mode_entry_t& entry : list)
        found.emplace_back(entry.mode.Width, entry.mode.Height);
    return found;
}

TEST(DisplayModes, OrderAndQualification)
{
    const auto entry = [](std::uint32_t w, std::uint32_t h, std::uint32_t rate = 60,
                          std::uint32_t adapter = 0) {
        return display_mode_entry_t{mode(w, h, rate), adapter};
    };
    const std::pair<display_mode_entry_t, display_mode_entry_t> before[] = {
        {entry(1280, 720), entry(1366, 768)},
        {entry(1280, 720), entry(1280, 1024)},
        {entry(1600, 900, 60), entry(1600, 900, 75)},
        {entry(1600, 900, 60, 0), entry(1600, 900, 60, 1)},
        {entry(1280, 900), entry(1600, 720)},
    };
    for (const auto& [a, b] : before) {
        EXPECT_TRUE(CompareDisplayModes(a, b)) << a.mode.Width << "x" << a.mode.Height;
        EXPECT_FALSE(CompareDisplayModes(b, a)) << b.mode.Width << "x" << b.mode.Height;
    }
    EXPECT_FALSE(CompareDisplayModes(entry(800, 600), entry(800, 600)));

    const fixed_displays_t displays({monitor(1920, 1080,
                                             {mode(800, 600),
                                              mode(1024, 576),
                                              mode(1600, 900, 60),
                                              mode(1600, 900, 75),
                                              mode(1920, 1080),
                                              {1280, 720, 60, D3DFMT_R5G6B5}})});
    display_mode_list_t list;
    EnumerateDisplayModes(list, {1920, 1080}, true, D3DFMT_X8R8G8B8);
    EXPECT_EQ(sizes(list), (decltype(sizes(list)){{800, 600}, {1600, 900}}));
    EnumerateDisplayModes(list, {1920, 1080}, false, D3DFMT_X8R8G8B8);
    EXPECT_EQ(list.size(), 4u) << "full screen takes every rate and the desktop's own size";
}

class GeneralPage : public testing::Test {
protected:
    GeneralPage()
    {
        platform::ensure_qt_application();
        platform::install_settings_store(
            platform::open_settings_file(machine.folder() / "settings.ini"));
        AppSettings = {};
    }
    ~GeneralPage() override
    {
        platform::install_settings_store(nullptr);
        AppSettings = {};
    }

    bool stored(const Setting& setting) { return setting.is_stored(); }

    virtual_machine_t machine;
    platform::HeadlessHost host;
};

TEST_F(GeneralPage, LeavingFullScreenWithTheDesktopsSizeTakesTheStandardSize)
{
    const fixed_displays_t displays({monitor(1920, 1080, {mode(1280, 720), mode(1920, 1080)})});
    RegWriteValue(u"main", u"ScreenWidth", 1920);
    RegWriteValue(u"main", u"ScreenHeight", 1080);
    QWidget* page = make_general_page(nullptr);
    set_checked(page, 1272, true);
    EXPECT_EQ(RegReadInt(u"main", u"Fullscreen"), 1);
    EXPECT_TRUE(is_checked(page, 1272));
    set_checked(page, 1272, false);
    EXPECT_EQ(AppSettings.ScreenWidth, 1280);
    EXPECT_EQ(AppSettings.ScreenHeight, 720);
    EXPECT_FALSE(stored(AppSettings.ScreenWidth));
    EXPECT_FALSE(stored(AppSettings.ScreenHeight));
    delete page;
}

TEST_F(GeneralPage, AnyDeviceSwitchStoresThemAll)
{
    const fixed_displays_t displays({monitor(1920, 1080, {mode(1280, 720), mode(1920, 1080)})});
    QWidget* page = make_general_page(nullptr);
    EXPECT_FALSE(stored(AppSettings.EvrMode2));
    click(page, 1281); // mipmaps off
    EXPECT_EQ(RegReadInt(u"main", u"MipMap"), 0);
    EXPECT_EQ(RegReadInt(u"main", u"EvrMode2"), 1) << "the hidden movie box is checked";
    EXPECT_FALSE(stored(AppSettings.Vsync)) << "a default not stored before stays unstored";
    EXPECT_FALSE(find_control(page, 1282)->isVisibleTo(page));
    EXPECT_FALSE(find_control(page, 1296)->isVisibleTo(page));
    delete page;

    // A new run shows it again.
    AppSettings = {};
    AppSettings.load();
    page = make_general_page(nullptr);
    EXPECT_FALSE(is_checked(page, 1281));
    EXPECT_TRUE(is_checked(page, 1278));
    delete page;
}

TEST_F(GeneralPage, ResolutionsOfASmallDesktopAndOfSeveralMonitors)
{
    {
        const fixed_displays_t displays({monitor(1024, 768, {mode(800, 600), mode(1024, 768)})});
        RegWriteValue(u"main", u"ScreenWidth", 1280);
        RegWriteValue(u"main", u"ScreenHeight", 720);
        RefreshDisplaySettings();
        EXPECT_EQ(AppSettings.ScreenWidth, 800);
        EXPECT_EQ(AppSettings.ScreenHeight, 600);
        ASSERT_FALSE(DisplayChoice.resolutions.empty());
        EXPECT_EQ(DisplayChoice.resolutions.front().mode.Width, 800u);
    }
    RegDeleteValue(u"main", u"ScreenWidth");
    RegDeleteValue(u"main", u"ScreenHeight");
    AppSettings = {};
    const fixed_displays_t displays({monitor(1920, 1080, {mode(800, 600), mode(1920, 1080)}),
                                     {{1920, 0, 4480, 1440}, {mode(1280, 720), mode(2560, 1440)}}});
    QWidget* page = make_general_page(nullptr);
    auto& box = control<QComboBox>(page, 1274);
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    EXPECT_EQ(items, (QStringList{QStringLiteral(" 800 x  600 (Taller Than Standard)"),
                                  QStringLiteral("1280 x  720 (Full Screen Not Available)")}));
    EXPECT_EQ(box.currentIndex(), 1);
    EXPECT_NE(control<QToolButton>(page, 1276).menu(), nullptr) << "a choice of monitors";

    click(page, 1276);
    EXPECT_EQ(RegReadInt(u"main", u"DisplayAdapter"), 1);
    EXPECT_EQ(RegReadInt(u"main", u"ScreenWidth"), 2560);
    EXPECT_TRUE(is_checked(page, 1272));
    EXPECT_EQ(box.currentText(), QStringLiteral("#2  2560 x 1440 60Hz"));
    delete page;
}

TEST_F(GeneralPage, AStoredSizeBeyondTheDisplayTakesTheNearestOfferedOne)
{
    const fixed_displays_t displays(
        {monitor(1920, 1080, {mode(1280, 720), mode(1600, 900), mode(1920, 1080)})});
    struct case_t {
        int full_screen;
        std::int32_t width, height;
        std::int32_t expected_width, expected_height;
    };
    const case_t cases[] = {
        {0, 100000, 100000, 1600, 900}, // beyond the desktop: no window can be that large
        {0, 1920, 1080, 1600, 900},     // the desktop itself leaves no room for the frame
        {0, 1000, 700, 1280, 720},      // none smaller: the least offered
        {0, 1280, 720, 1280, 720},       // an offered size stays
        {1, 100000, 100000, 1920, 1080}, // full screen, as before
    };
    for (const case_t& each : cases) {
        AppSettings = {};
        RegWriteValue(u"main", u"Fullscreen", each.full_screen);
        RegWriteValue(u"main", u"ScreenWidth", each.width);
        RegWriteValue(u"main", u"ScreenHeight", each.height);
        RefreshDisplaySettings();
        EXPECT_EQ(AppSettings.ScreenWidth, each.expected_width) << each.width;
        EXPECT_EQ(AppSettings.ScreenHeight, each.expected_height) << each.width;
        EXPECT_TRUE(DisplayChoice.selected.has_value()) << each.width;
        EXPECT_EQ(RegReadInt(u"main", u"ScreenWidth"), each.width) << "the store is left as it is";
    }
}

TEST_F(GeneralPage, TheNetworkSwitchesShowWhatTheSettingsHold)
{
    const fixed_displays_t displays({monitor(1920, 1080, {mode(1280, 720)})});
    // With or without a server to ask, the boxes show the player's choice.
    const struct {
        int connect;
        int update;
        bool update_enabled;
    } cases[] = {{1, 1, true}, {1, 0, true}, {0, 1, false}, {0, 0, false}};
    for (const auto& c : cases) {
        AppSettings.ConnectNetwork = c.connect;
        AppSettings.AutoUpdate = c.update;
        QWidget* page = make_general_page(nullptr);
        EXPECT_EQ(is_checked(page, 1287), c.connect != 0) << c.connect << c.update;
        EXPECT_TRUE(find_control(page, 1287)->isEnabled());
        EXPECT_EQ(is_checked(page, 1288), c.update != 0) << c.connect << c.update;
        EXPECT_EQ(find_control(page, 1288)->isEnabled(), c.update_enabled) << c.connect << c.update;
        delete page;
    }
}

TEST_F(GeneralPage, TheNetworkGroupAndTheReset)
{
    const fixed_displays_t displays({monitor(1920, 1080, {mode(1280, 720), mode(1920, 1080)})});
    RegWriteValue(u"server", u"Update", u"https://example.invalid/");
    QWidget* page = make_general_page(nullptr);
    click(page, 1287);
    EXPECT_EQ(RegReadInt(u"main", u"ConnectNetwork"), 0);
    EXPECT_FALSE(find_control(page, 1288)->isEnabled());
    click(page, 1277); // standard settings
    EXPECT_EQ(RegReadInt(u"main", u"ScreenWidth"), 1280);
    host.message_box_answers = {IDYES};
    click(page, 1295);
    EXPECT_EQ(RegReadInt(u"main", u"ConnectNetwork"), 1);
    EXPECT_EQ(RegReadInt(u"main", u"AutoUpdate"), 1);
    EXPECT_TRUE(find_control(page, 1288)->isEnabled());
    EXPECT_FALSE(stored(AppSettings.ScreenWidth));
    EXPECT_EQ(RegReadInt(u"main", u"DrawMode"), 0);
    delete page;
}

/// Lets the launcher's timers run for a while.
void pump(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST_F(GeneralPage, TheLauncherStartsOnceTheDataIsReady)
{
    const fixed_displays_t displays({monitor(1920, 1080, {mode(1280, 720), mode(1920, 1080)})});
    launcher_t launcher;
    auto& start = control<QPushButton>(&launcher, 1);
    EXPECT_FALSE(start.isEnabled());
    EXPECT_EQ(start.text(), QStringLiteral("Loading Data..."));
    pump(250);
    EXPECT_TRUE(start.isEnabled());
    EXPECT_EQ(start.text(), QStringLiteral("Start the Game"));
    ASSERT_EQ(launcher.tabs()->count(), 2);
    EXPECT_EQ(launcher.tabs()->tabText(0), QStringLiteral("Notice"));
    EXPECT_NE(find_control(launcher.page(), 1297), nullptr);

    launcher.tabs()->setCurrentIndex(1);
    EXPECT_NE(find_control(launcher.page(), 1272), nullptr);
    launcher.tabs()->setCurrentIndex(0);
    EXPECT_EQ(find_control(&launcher, 1272), nullptr) << "the settings page is gone";

    QTimer::singleShot(0, [&] { start.click(); });
    EXPECT_EQ(launcher.exec(), launcher_result::start);
}

TEST_F(GeneralPage, WithoutAResolutionTheLauncherWarnsOnStart)
{
    const fixed_displays_t displays({monitor(700, 500, {})});
    RegWriteValue(u"main", u"Fullscreen", 1);
    launcher_t launcher;
    pump(250);
    host.message_box_answers = {IDNO};
    click(&launcher, 1);
    EXPECT_EQ(launcher.current_tab(), 1);
    EXPECT_EQ(control<QComboBox>(launcher.page(), 1274).currentText(),
              QStringLiteral("No compatible resolution available."));
    EXPECT_EQ(host.record().message_boxes.size(), 1u);
    EXPECT_EQ(launcher.result(), 0) << "No leaves the launcher open";

    host.message_box_answers = {IDYES};
    QTimer::singleShot(0, [&] { click(&launcher, 1); });
    EXPECT_EQ(launcher.exec(), launcher_result::start);

    launcher_t closed;
    QTimer::singleShot(0, [&] { closed.close(); });
    EXPECT_EQ(closed.exec(), launcher_result::cancel);
}

/// Presses a key on the control that has the keys, as a player's key press reaches it.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "nothing has the keys";
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &down);
    // The press may have moved the keys, ended their control or closed the window.
    if ((target = QApplication::focusWidget())) {
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(target, &up);
    }
}

/// The number of the control that has the keys, or "-" for one without a number.
std::string keys_at()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && !focus->objectName().isEmpty() ? focus->objectName().toStdString() : "-";
}

/// The stops that one round of Tab (or of Shift+Tab) makes from where the keys are.
std::vector<std::string> tab_round(bool back)
{
    std::vector<std::string> stops{keys_at()};
    for (int step = 0; step < 40; ++step) {
        if (back)
            press(Qt::Key_Backtab, Qt::ShiftModifier);
        else
            press(Qt::Key_Tab);
        if (keys_at() == stops.front())
            break;
        stops.push_back(keys_at());
    }
    return stops;
}

TEST_F(GeneralPage, TabWalksTheLauncherAsLaidOutAndShowsWhenStartHasTheKeys)
{
    const fixed_displays_t displays({monitor(1920, 1080, {mode(1280, 720), mode(1920, 1080)})});
    launcher_t launcher;
    launcher.show();
    launcher.activateWindow();
    pump(20);
    ASSERT_EQ(keys_at(), "1270") << "the tabs have the keys at first";
    const std::vector<std::string> loading = tab_round(false);
    EXPECT_EQ(std::count(loading.begin(), loading.end(), "1"), 0) << "Start waits for the data";

    pump(250);
    ASSERT_TRUE(find_control(&launcher, 1)->isEnabled());
    const QImage notice_without_keys = find_control(&launcher, 1297)->grab().toImage();
    const std::vector<std::string> notice{"1270", "41028", "1297", "1"};
    EXPECT_EQ(tab_round(false), notice);
    EXPECT_EQ(keys_at(), "1270") << "the round ends where it began";
    EXPECT_EQ(tab_round(true), (std::vector<std::string>{"1270", "1", "1297", "41028"}));

    // The settings page walks between the manual and Start, each control once.
    launcher.tabs()->setCurrentIndex(1);
    pump(20);
    launcher.tabs()->setFocus();
    const std::vector<std::string> settings = tab_round(false);
    ASSERT_GT(settings.size(), 4u);
    EXPECT_EQ(settings[1], "41028");
    EXPECT_EQ(settings.back(), "1");
    EXPECT_EQ(std::set<std::string>(settings.begin(), settings.end()).size(), settings.size());
    EXPECT_EQ(std::count(settings.begin(), settings.end(), "-"), 0) << "no stop without a control";
    EXPECT_NE(std::find(settings.begin(), settings.end(), "1272"), settings.end());

    // The default button looks the same whether the keys are on it or not, so they need a mark.
    auto& start = control<QPushButton>(&launcher, 1);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(keys_at(), "1");
    const QImage marked = start.grab().toImage();
    press(Qt::Key_Tab);
    ASSERT_EQ(keys_at(), "1270");
    EXPECT_NE(start.grab().toImage(), marked) << "the keys on Start show on it";
    launcher.tabs()->setCurrentIndex(0);
    pump(20);
    auto& notice_view = control<QTextBrowser>(&launcher, 1297);
    notice_view.setFocus(Qt::TabFocusReason);
    EXPECT_NE(notice_view.grab().toImage(), notice_without_keys) << "and so do the notice's";
}

TEST_F(GeneralPage, CtrlTabTurnsTheLaunchersTabsAndEnterPressesTheButtonItMeans)
{
    support::test_files_t files;
    files.add(u"doc\\manual.pdf", "%PDF-1.4");
    const fixed_displays_t displays({monitor(1920, 1080, {mode(1280, 720), mode(1920, 1080)})});
    launcher_t launcher;
    launcher.show();
    launcher.activateWindow();
    pump(250);

    struct turn_t {
        int key;
        Qt::KeyboardModifiers modifiers;
        int tab;
    };
    const turn_t turns[] = {
        {Qt::Key_Tab, Qt::ControlModifier, 1},
        {Qt::Key_Tab, Qt::ControlModifier, 0}, // round from the last to the first
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
        {Qt::Key_PageUp, Qt::ControlModifier, 0},
        {Qt::Key_PageDown, Qt::ControlModifier, 1},
        {Qt::Key_PageDown, Qt::NoModifier, 1},
    };
    for (const turn_t& turn : turns) {
        press(turn.key, turn.modifiers);
        EXPECT_EQ(launcher.current_tab(), turn.tab) << turn.key;
    }
    // From a control of the page that goes with its page, the keys stay in the launcher.
    find_control(launcher.page(), 1272)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(launcher.current_tab(), 0);
    EXPECT_EQ(keys_at(), "1270");

    // Enter presses the push button or the link that has the keys, else Start.
    launcher.tabs()->setCurrentIndex(1);
    find_control(launcher.page(), 1277)->setFocus(Qt::TabFocusReason);
    RegWriteValue(u"main", u"ScreenWidth", 1920);
    press(Qt::Key_Return);
    EXPECT_EQ(RegReadInt(u"main", u"ScreenWidth"), 1280) << "the standard settings";
    find_control(&launcher, 41028)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    EXPECT_EQ(host.record().opened.size(), 1u) << "the manual";
    EXPECT_EQ(launcher.result(), 0) << "neither starts the game";
    launcher.hide();

    for (const int number : {1272, 1270, 1}) {
        SCOPED_TRACE(number);
        launcher_t again;
        again.show();
        again.activateWindow();
        pump(250);
        if (number == 1272) {
            again.tabs()->setCurrentIndex(1);
            pump(20);
        }
        find_control(&again, number)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        EXPECT_EQ(again.result(), launcher_result::start);
    }
}

TEST_F(GeneralPage, APadAloneWalksTheLauncherToStartAndStartsIt)
{
    const fixed_displays_t displays({monitor(1920, 1080, {mode(1280, 720), mode(1920, 1080)})});
    platform::ScriptedPads pads;
    // A, still held from the dialog before, presses nothing here until it is let go.
    pads.set("Pad1", true);
    platform::poll_dialog_pads();
    launcher_t launcher;
    launcher.show();
    launcher.activateWindow();
    pump(250);
    platform::poll_dialog_pads();
    pads.set("Pad1", false);
    platform::poll_dialog_pads();
    EXPECT_EQ(launcher.result(), 0);

    tap_pad(pads, "Pad6");
    EXPECT_EQ(launcher.current_tab(), 1) << "the right shoulder shows the settings";
    tap_pad(pads, "Pad5");
    EXPECT_EQ(launcher.current_tab(), 0);
    ASSERT_EQ(keys_at(), "1270");

    // Down and the stick go on as Tab does, up goes back; the focus ring shows the way.
    std::vector<std::string> stops{keys_at()};
    while (keys_at() != "1" && stops.size() < 20) {
        tap_pad(pads, stops.size() % 2 ? "PadDown" : "PadRight");
        stops.push_back(keys_at());
    }
    ASSERT_EQ(keys_at(), "1") << "Start is reached";
    EXPECT_TRUE(launcher.testAttribute(Qt::WA_KeyboardFocusChange));
    tap_pad(pads, "PadUp");
    EXPECT_EQ(keys_at(), stops[stops.size() - 2]);
    pads.state->sThumbLY = -32768;
    platform::poll_dialog_pads();
    pads.state->sThumbLY = 0;
    platform::poll_dialog_pads();
    EXPECT_EQ(keys_at(), "1");

    tap_pad(pads, "Pad1");
    EXPECT_EQ(launcher.result(), launcher_result::start);

    launcher_t closed;
    closed.show();
    closed.activateWindow();
    pump(50);
    tap_pad(pads, "Pad2");
    EXPECT_EQ(closed.result(), launcher_result::cancel) << "B closes it as Escape does";
}

TEST_F(GeneralPage, APadAloneChoosesInACombosListAndTicksABox)
{
    const fixed_displays_t displays(
        {monitor(1920, 1080, {mode(800, 600), mode(1280, 720), mode(1600, 900), mode(1920, 1080)})});
    platform::ScriptedPads pads;
    launcher_t launcher;
    launcher.show();
    launcher.activateWindow();
    pump(250);
    tap_pad(pads, "Pad6");
    ASSERT_EQ(launcher.current_tab(), 1);

    auto& sizes = control<QComboBox>(launcher.page(), 1274);
    ASSERT_GE(sizes.count(), 2);
    sizes.setCurrentIndex(0);
    sizes.setFocus(Qt::TabFocusReason);
    tap_pad(pads, "PadDown");
    EXPECT_NE(QApplication::focusWidget(), &sizes) << "down leaves a closed combo box";
    EXPECT_EQ(sizes.currentIndex(), 0);
    tap_pad(pads, "PadUp");
    ASSERT_EQ(QApplication::focusWidget(), &sizes);

    // A opens the list, down walks it, A takes the entry and B leaves the list unchanged.
    tap_pad(pads, "Pad1");
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    tap_pad(pads, "PadDown");
    tap_pad(pads, "Pad1");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(sizes.currentIndex(), 1);
    tap_pad(pads, "Pad1");
    tap_pad(pads, "PadUp");
    tap_pad(pads, "Pad2");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(sizes.currentIndex(), 1);
    EXPECT_EQ(launcher.result(), 0) << "B closed the list, not the launcher";

    auto& full_screen = control<QAbstractButton>(launcher.page(), 1272);
    const bool was = full_screen.isChecked();
    full_screen.setFocus(Qt::TabFocusReason);
    tap_pad(pads, "Pad1");
    EXPECT_NE(full_screen.isChecked(), was);
    EXPECT_EQ(launcher.result(), 0);
}

TEST_F(GeneralPage, TheNoticePageIsLocalOfflineAndOpensOnlyWebLinksOutside)
{
    support::test_files_t files;
    files.add(u"doc\\index.html", "<p>Hello</p><a href=\"https://example.invalid/a\">web</a>"
                                  "<a href=\"mailto:x@example.invalid\">mail</a>");
    AppSettings.ConnectNetwork = 0;
    const std::u16string url = BuildNewsUrl(false);
    EXPECT_TRUE(url.starts_with(u"file:///")) << std::string(url.begin(), url.end());
    EXPECT_NE(url.find(u"index.html?product=wendrel_4&type=release"), std::u16string::npos);
    EXPECT_TRUE(url.ends_with(u"&title=Wendrel"));

    const fixed_displays_t displays({monitor(1920, 1080, {mode(1280, 720), mode(1920, 1080)})});
    launcher_t launcher;
    pump(50);
    auto& view = control<QTextBrowser>(launcher.page(), 1297);
    EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("Hello")));
    emit view.anchorClicked(QUrl(QStringLiteral("https://example.invalid/a")));
    emit view.anchorClicked(QUrl(QStringLiteral("mailto:x@example.invalid")));
    EXPECT_EQ(host.record().opened, std::vector<std::string>{"https://example.invalid/a"});

    launcher.show();
    QTimer::singleShot(0, [&] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&view, &escape);
    });
    EXPECT_EQ(launcher.exec(), launcher_result::cancel);
}

// A suite of its own: the background picture is probed once a run.
using NoticePageZoom = GeneralPage;

TEST_F(NoticePageZoom, APageWithABackgroundPictureIsScaledSoThatThePictureFillsTheView)
{
    support::test_files_t files;
    files.add(u"doc\\index.html", "<p>Hello</p>");
    QImage picture(183, 107, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    files.add(u"doc\\back.jpg",
              byte_view_t(reinterpret_cast<const std::uint8_t*>(encoded.constData()),
                          static_cast<std::size_t>(encoded.size())));
    AppSettings.ConnectNetwork = 0;
    const std::optional<SIZE> size = GetNewsBackgroundSize();
    ASSERT_TRUE(size);
    EXPECT_EQ(*size, (SIZE{183, 107}));

    const fixed_displays_t displays({monitor(1920, 1080, {mode(1280, 720), mode(1920, 1080)})});
    launcher_t launcher;
    launcher.show();
    pump(50);
    auto& view = control<QTextBrowser>(launcher.page(), 1297);
    ASSERT_GT(view.width(), 0);
    const double zoom = std::min(view.width() / 183.0, view.height() / 107.0);
    EXPECT_NEAR(view.document()->defaultFont().pointSizeF() / view.font().pointSizeF(), zoom,
                0.01);
}

TEST_F(GeneralPage, TheManualLinkOpensTheManualOfTheLanguageBesideTheProgram)
{
    support::test_files_t files;
    files.add(u"doc\\manual.pdf", "%PDF-1.4");
    files.add(u"doc\\ja\\manual.pdf", "%PDF-1.4");
    const fixed_displays_t displays({monitor(1920, 1080, {mode(1280, 720), mode(1920, 1080)})});
    struct case_t {
        const char16_t* language;
        const char* opened;
    };
    for (const case_t& c : {case_t{u"", "doc/manual.pdf"}, case_t{u"ja", "doc/ja/manual.pdf"},
                            case_t{u"fr", "doc/manual.pdf"}}) {
        SCOPED_TRACE(c.opened);
        set_data_language(c.language);
        launcher_t launcher;
        pump(50);
        auto& link = control<QLabel>(&launcher, 41028);
        EXPECT_FALSE(link.isHidden()) << "shown once the tabs are there";
        const std::size_t before = host.record().opened.size();
        emit link.linkActivated(QStringLiteral("#"));
        ASSERT_EQ(host.record().opened.size(), before + 1);
        const std::string& opened = host.record().opened.back();
        EXPECT_TRUE(opened.ends_with(c.opened)) << opened;
    }
    set_data_language(u"");
}

TEST_F(GeneralPage, TheSamplesManualIsAPrintedDocumentInEachLanguage)
{
    support::sample_files_t sample;
    const fixed_displays_t displays({monitor(1920, 1080, {mode(1280, 720), mode(1920, 1080)})});
    std::vector<std::string> manuals;
    for (const char16_t* language : {u"", u"ja"}) {
        set_data_language(language);
        launcher_t launcher;
        pump(50);
        emit control<QLabel>(&launcher, 41028).linkActivated(QStringLiteral("#"));
        const std::string& opened = host.record().opened.back();
        std::ifstream file(opened, std::ios::binary);
        std::string head(5, '\0');
        file.read(head.data(), 5);
        EXPECT_EQ(head, "%PDF-") << opened;
        manuals.push_back(opened);
    }
    set_data_language(u"");
    EXPECT_NE(manuals[0], manuals[1]) << "Japanese has a manual of its own";
}

TEST_F(GeneralPage, TheServersNoticePageIsShownAndItsFailuresAreLoggedInWords)
{
    support::https_server_t plain(false);
    support::https_server_t secure;
    ASSERT_TRUE(plain.running() && secure.running());
    plain.put("news.html", "<p>From the server</p>");
    platform::set_network_enabled(true);
    AppSettings.ConnectNetwork = 1;
    const fixed_displays_t displays({monitor(1920, 1080, {mode(1280, 720)})});

    struct case_t {
        std::string url;
        const char* logged; ///< Null when the page is to be shown.
    };
    const case_t cases[] = {
        {plain.url("/news.html"), nullptr},
        {plain.url("/missing.html"), "Status: Unknown."},
        {secure.url("/news.html"), "Status: Certificate is invalid."},
    };
    for (const case_t& each : cases) {
        RegWriteValue(u"server", u"Information", utf8_to_wide(each.url));
        support::log_capture_t log;
        launcher_t launcher;
        pump(20);
        auto& view = control<QTextBrowser>(launcher.page(), 1297);
        for (int wait = 0; wait < 200 && !log.contains("Status:") &&
                           !view.toPlainText().contains(QStringLiteral("server"));
             ++wait)
            pump(25);
        if (each.logged) {
            EXPECT_TRUE(log.contains("[Infomation Navigate error]")) << each.url;
            EXPECT_TRUE(log.contains(each.logged)) << each.url << "\n" << log.text();
            EXPECT_TRUE(view.toPlainText().isEmpty()) << each.url;
        } else {
            EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("From the server")));
            EXPECT_FALSE(log.contains("Navigate error")) << log.text();
        }
    }
    platform::set_network_enabled(false);
}

} // namespace
