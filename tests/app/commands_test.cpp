#include "adv/engine.h"
#include "adv/system_flags.h"
#include "app/commands.h"
#include "app/window_menu.h"
#include "core/online.h"
#include "core/window_commands.h"
#include "corex/app_settings.h"
#include "corex/code_page.h"
#include "corex/damaged_data.h"
#include "corex/files/file_names.h"
#include "corex/registry.h"
#include "device/graphics/application.h"
#include "platform/input/virtual_keys.h"
#include "script/lua_script.h"
#include "support/app/game_rig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class Commands : public testing::Test, protected support::game_rig_t {
protected:
    void SetUp() override
    {
        start();
        frames();
    }

    const platform::HeadlessHost::Record& record() { return game.host().record(); }

    static platform::path_t image_folder()
    {
        return CreateFileNameByBase(user_file_row::document, u"image");
    }
};

TEST_F(Commands, AltEnterResetsTheDeviceIntoFullScreenAndThatIsRemembered)
{
    int resets = 0;
    const auto count = [](int phase, int, void* counter) { *static_cast<int*>(counter) += phase; };
    D3DApp::AddDeviceHandler(count, &resets);
    game.set_key("Alt", true);
    key("Enter");
    D3DApp::RemoveDeviceHandler(count, &resets);

    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(record().full_screen);
    EXPECT_FALSE(D3DApplication::Get()->presentParameters.Windowed);

    game.stop();
    start();
    EXPECT_FALSE(AppSettings.windowed);
    command(window_command::toggle_screen_mode);
    EXPECT_FALSE(record().full_screen);
}

TEST_F(Commands, ScreenshotsTakeTheChosenFormatAndNeverReplaceEachOther)
{
    key("F12");
    key("F12");
    command(window_command::capture_as_jpeg);
    key("F12");

    std::vector<std::string> names;
    for (const platform::folder_entry_t& entry : platform::list_folder(image_folder())) {
        names.push_back(entry.name);
        const auto picture =
            platform::DecodeImage(*platform::read_file(image_folder() / entry.name));
        EXPECT_EQ(picture.width, 1280);
    }
    EXPECT_THAT(names, ElementsAre("20240101_120000_01.jpg", "20240101_120000_01.png",
                                   "20240101_120000_02.png"));
}

TEST_F(Commands, AScreenshotThatCannotBeSavedIsReported)
{
    ASSERT_TRUE(platform::replace_file(image_folder(), bytes_of_text("a file, not a folder")));
    key("F12");
    EXPECT_EQ(record().message_boxes.size(), 1u);
}

TEST_F(Commands, TheUploadWaitsForTheStoryTheNetworkAndAServer)
{
    using window_command::upload_screenshot;
    RegWriteValue(u"server", u"Upload", u"https://example.org/upload");
    AppSettings.ConnectNetwork = 1;
    EXPECT_FALSE(app::command_state(upload_screenshot).enabled) << "the story has not allowed it";
    SetSystemFlag(system_flag::ss_upload_enable, true);
    EXPECT_TRUE(app::command_state(upload_screenshot).enabled);
    AppSettings.ConnectNetwork = 0;
    EXPECT_FALSE(app::command_state(upload_screenshot).enabled);

    // Posted anyway, it only saves the picture, and asks nobody.
    command(upload_screenshot);
    EXPECT_EQ(platform::list_folder(image_folder()).size(), 1u);
    EXPECT_TRUE(record().message_boxes.empty());
}

TEST_F(Commands, LinksAndMailGoNowhereUntilTheyHaveAnAddress)
{
    for (const int id : {41021, 41086, window_command::support_mail}) {
        EXPECT_FALSE(app::command_state(id).enabled);
        command(id);
    }
    EXPECT_TRUE(record().opened.empty());

    RegWriteValue(u"server", u"Link41021", u"https://example.org/a?b=c");
    RegWriteValue(u"server", u"Link41086", u"https://example.org/never");
    RegWriteValue(u"server", u"SupportMail", u"help@example.org");
    for (const int id : {41021, 41086, window_command::support_mail})
        command(id);
    ASSERT_THAT(record().opened, ElementsAre("https://example.org/a?b=c",
                                             StartsWith("mailto:help@example.org?subject=")));
    EXPECT_THAT(record().opened[1], HasSubstr("&body=%0D%0A"));
    EXPECT_EQ(record().opened[1].find(' '), std::string::npos);
}

TEST_F(Commands, F6LeavesTheSystemMenuClosedWhileTheStoryForbidsIt)
{
    SystemMenuSwitch = false;
    EXPECT_FALSE(app::command_state(window_command::system_menu).enabled);
    key("F6"); // would open it otherwise
    frames();
    EXPECT_FALSE(SystemMenuSwitch);

    ShutdownAdvEngine();
    EXPECT_TRUE(SystemMenuSwitch) << "the engine's end lets the menu open again";
    EXPECT_TRUE(app::command_state(window_command::system_menu).enabled);
}

TEST_F(Commands, TheInformationServerIsToldWhoIsAsking)
{
    EXPECT_EQ(info_server_url("news", "a=1"), "");
    RegWriteValue(u"server", u"Information", u"https://example.org/");
    EXPECT_THAT(info_server_url("news?x", "a=1"),
                testing::MatchesRegex("https://example.org/wendrel_4/news.x&product=wendrel_4&"
                                      "type=release&major=.*&locale=en-US&a=1"));
}

TEST_F(Commands, TheMenuShowsTheSettingsWhenItOpens)
{
    platform::MenuBar& menus = game.host().menu_bar();
    command(window_command::toggle_unit_text);
    game.host().send({WM_INITMENU});
    EXPECT_FALSE(menus.find(window_command::toggle_unit_text)->checked);
    EXPECT_TRUE(menus.find(window_command::capture_as_png)->checked);
    EXPECT_EQ(RegReadInt(u"main", u"BtlTextVisible"), 0);
    EXPECT_NE(menus.find(window_command::first_load_slot + window_command::suspend_slot), nullptr);
}

TEST_F(Commands, DialogRequestsAreAnsweredInPlace)
{
    game.host().message_box_answers = {IDYES};
    window_message::message_box_request_t box{.text = u"Sure?", .type = MB_YESNO};
    game.host().send({window_message::message_box, 0, reinterpret_cast<LPARAM>(&box)});
    EXPECT_EQ(box.answer, IDYES);

    game.host().text_answers = {u"Maren"};
    window_message::text_input_request_t input;
    const WindowMessage request{window_message::text_input, 0, reinterpret_cast<LPARAM>(&input)};
    game.host().send(request);
    EXPECT_EQ(input.answer, u"Maren");
    game.host().send(request);
    EXPECT_EQ(input.answer, std::nullopt);
}

TEST_F(Commands, RestartRunsTheFirstScriptAgainFromItsRestart)
{
    add_script(u"tale", R"(
function _tale_exist_(label) return label == "top" end
function _tale_jump_(label) end
function _tale_loop_() return "c" end
)");
    ASSERT_TRUE(ExecScriptEntry(u"tale", "top"));
    frames();
    ASSERT_EQ(std::u16string(GetScriptStackName(0)), u"tale");
    command(window_command::restart);
    frames(2);
    ASSERT_NE(GetScriptStackName(0), nullptr);
    EXPECT_EQ(std::u16string(GetScriptStackName(0)), u"start");
    EXPECT_EQ(std::string(GetScriptStackLabel(0)), "restart");
    EXPECT_TRUE(game.is_running());
}

TEST_F(Commands, DamagedDataTheGameNeedsEndsItWithABoxThatNamesIt)
{
    ReportDamagedData(u"\\data\\btFloor.dat: the table holds no rows that can be read");
    frames(3);
    EXPECT_FALSE(game.is_running());
    ASSERT_EQ(record().message_boxes.size(), 1u);
    EXPECT_THAT(wide_to_utf8(record().message_boxes[0]), HasSubstr("btFloor.dat"));
    ForgetDamagedData();
}

TEST_F(Commands, SleepingComesBeforeTheQuitThatFollowsIt)
{
    const double before = platform::host_clock().seconds();
    game.host().post({window_message::sleep, 1500, 1});
    game.host().post({window_message::quit_now});
    frames();
    EXPECT_FALSE(game.is_running());
    EXPECT_NEAR(platform::host_clock().seconds() - before, 1.5, 0.05);
}

} // namespace

TEST_F(Commands, EverySettingsCommandOpensTheDialogThatAHeadlessRunCancelsAtOnce)
{
    for (const int id : {41011, 41012, 41013, 41014, 41015, 41050, 41051}) {
        EXPECT_TRUE(app::command_state(id).enabled) << id;
        command(id);
    }
    game.set_key("Enter", true);
    command(window_command::settings); // comes round again until Enter is up
    frames(3);
    game.set_key("Enter", false);
    frames(2);
    EXPECT_TRUE(record().message_boxes.empty());
}

namespace {

TEST(AboutBox, TellsTheVersionInThePlayersLanguage)
{
    support::game_rig_t rig;
    RegWriteValue(u"main", u"Language", 1041);
    rig.start();
    rig.frames();
    rig.command(window_command::version);
    const auto& boxes = rig.game.host().record().message_boxes;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_THAT(wide_to_utf8(boxes[0]), testing::HasSubstr("\nバージョン 1."));
}

} // namespace

namespace {

// F7 to F11 open the pages of the settings as the window's key table names them.
TEST(SettingsKeys, OpenThePagesOfTheKeyTable)
{
    namespace id = window_command;
    const int pages[] = {id::system_information_page, id::volume_page, id::message_page,
                         id::other_settings_page, id::voice_page};
    const std::vector<platform::Accelerator> keys = app::make_accelerators();
    for (int key = 0; key < 5; ++key) {
        const auto found = std::ranges::find(keys, static_cast<std::uint8_t>(VK_F7 + key),
                                             &platform::Accelerator::key);
        ASSERT_NE(found, keys.end());
        EXPECT_EQ(found->command, pages[key]) << "F" << 7 + key;
    }
}

} // namespace
