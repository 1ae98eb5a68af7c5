// The script functions that ask about the build, the network and the product.

#include "bindings/script_interface.h"
#include "corex/app_settings.h"
#include "corex/code_page.h"
#include "corex/registry.h"
#include "platform/host/headless_host.h"
#include "platform/http.h"
#include "platform/settings_store.h"
#include "support/corex/virtual_machine.h"
#include "support/platform/loopback_server.h"
#include "support/script/script_rig.h"

#include <gtest/gtest.h>

namespace {

class SystemQuery : public testing::Test {
protected:
    SystemQuery()
    {
        platform::install_settings_store(
            platform::open_settings_file(machine.folder() / "settings.ini"));
        AppSettings = {};
    }
    ~SystemQuery() override
    {
        platform::set_network_enabled(false);
        platform::install_settings_store(nullptr);
        AppSettings = {};
    }

    support::virtual_machine_t machine;
    platform::HeadlessHost host;
    support::script_rig_t lua{RegisterScriptInterface};
};

TEST_F(SystemQuery, FixedAnswers)
{
    EXPECT_EQ(lua.eval("IsDebug(), IsCapture(), IsLeague(), IsStreaming(), IsSkipBattle(), "
                       "IsSkipTrain(), IsEntryRanking(), _IsSteam()"),
              "false false false false false false false false");
    EXPECT_EQ(lua.eval("_GetWendrel(), _GetDorvanel(), _GetQuessima(), _GetFenwhisle(), "
                       "_GetMarovest(), _GetVorth()"),
              "4 0 0 0 0 0");
    EXPECT_EQ(lua.run("set_btlskipmode_id(3); return get_btlskipmode_id(), "
                      "get_btlskipmode_text(3) == ''"),
              "0 true");
}

TEST_F(SystemQuery, WebTexts)
{
    const std::pair<const char*, const char*> cases[] = {
        {"_EncodeBase64('abc', false)", "YWJj"},
        {"_EncodeBase64('a', false)", "YQ=="},
        {"_EncodeBase64('\\251\\254\\255', false)", "+/7/"},
        {"_EncodeBase64('\\251\\254\\254\\251\\255\\254\\251\\255\\254', true)",
         "%2b%2f7%2b%2b%2f%2f%2b%2b%2f%2f%2b"},
        {"_EncodeBase64('\\251\\254\\255\\0\\1', false)", "+/7/"},
        {"_UrlEncode('a b&c')", "a%20b%26c"},
        {"_UrlEncode('~!\"#')", "~!%22%23"},
        {"#_UrlEncode(string.rep('&', 2000))", "4092"},
    };
    for (const auto& [call, result] : cases)
        EXPECT_EQ(lua.eval(call), result) << call;
    EXPECT_EQ(lua.eval("#_EncodeBase64(string.rep('x', 60), false)"), "82") << "a CR LF after 76";
    EXPECT_EQ(lua.eval("#_EncodeBase64(string.rep('x', 57), false)"), "76")
        << "the CR LF goes between lines, not after the last";
}

TEST_F(SystemQuery, WebPagesAndNames)
{
    RegWriteValue(u"server", u"Link41021", u"https://example.invalid/one");
    EXPECT_EQ(lua.eval("_ShowWebSite(1, ''), _ShowWebSite(2, ''), _ShowWebSite(11, ''), "
                       "_ShowWebSite(14, ''), _ShowWebSite(0, 'https://example.invalid/x')"),
              "true false false false true");
    EXPECT_EQ(host.record().opened, (std::vector<std::string>{"https://example.invalid/one",
                                                              "https://example.invalid/x"}));
    EXPECT_EQ(lua.eval("_QueryName(1), _QueryName(2), _QueryName(3), _QueryName(4) == ''"),
              "Wendrel Wendrel TarkelWorks true");
    EXPECT_EQ(lua.eval("_GetLanguage()"), "en");
}

TEST_F(SystemQuery, TheInformationServerIsAskedOnlyWhenAllowed)
{
    support::loopback_server_t server({support::loopback_server_t::reply(200, "news")});
    RegWriteValue(u"server", u"Information", utf8_to_wide(server.url("/info/")));
    platform::set_network_enabled(true);
    AppSettings.ConnectNetwork = 0;
    EXPECT_EQ(lua.eval("_RequestGameServer('a', 'b=1')"), "");
    EXPECT_TRUE(server.requests().empty());
    AppSettings.ConnectNetwork = 1;
    EXPECT_EQ(lua.eval("_RequestGameServer('top', 'b=1')"), "news");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(server.requests()[0].starts_with(
        "GET /info/wendrel_4/top?product=wendrel_4&type=release&major=1&minor=0&revision=0"
        "&locale=en-US&b=1 "))
        << server.requests()[0];
    EXPECT_EQ(lua.eval("RequestGameServer('a', 'b')"), "")
        << "the battle's own, which asks nothing";
}

} // namespace
