// What scripts may ask of the build and of the network: the switches of other editions (all off
// here), the language, the information server, web texts, web pages and the product's names.

#include "bindings/families.h"
#include "core/online.h"
#include "core/window_commands.h"
#include "corex/code_page.h"
#include "corex/language/language.h"
#include "corex/product.h"
#include "corex/url.h"
#include "platform/host/host.h"
#include "system/update_check.h"

#include <array>
#include <cstring>
#include <optional>

namespace {

/// The link commands that `_ShowWebSite` opens by page number, from page 1 on.
constexpr std::array<int, 13> web_pages = {41021, 41022, 41023, 41024, 41025, 41037, 41038,
                                           41039, 41040, 41085, 41086, 41087, 41088};
constexpr std::size_t longest_url_text = 4094;

/// The language's name for scripts; nil when it has no UTF-8 form.
std::optional<std::string> language_name()
{
    return wide_to_utf8_exact(pellmar::current_language().name);
}

std::string request_game_server(std::string_view path, std::string_view query)
{
    std::string reply;
    RequestInfoServer(path, query, reply);
    return reply;
}

std::string encode_base64_text(const char* text, bool escape)
{
    const std::string_view bytes(text ? text : "", text ? std::strlen(text) : 0);
    return encode_base64(bytes_of_text(bytes), escape);
}

bool show_web_site(int page, std::u16string_view address)
{
    std::string url;
    if (page == 0)
        url = wide_to_utf8(address);
    else if (page < 1 || page > static_cast<int>(web_pages.size()) ||
             !OpenProductWebPage(web_pages[static_cast<std::size_t>(page - 1)], url))
        return false;
    return !url.empty() && platform::host().open_link(url);
}

std::string query_name(int kind)
{
    static const version_strings_t names = GetVersionStrings();
    switch (kind) {
    case 1: return wide_to_utf8(names.product);
    case 2: return wide_to_utf8(names.title);
    case 3: return wide_to_utf8(names.brand);
    default: return {};
    }
}

} // namespace

namespace bindings {

void bind_system_query(script::Binder& bind)
{
    for (const char* name : {"IsDebug", "IsCapture", "IsLeague", "IsStreaming", "IsSkipBattle",
                             "IsSkipTrain", "IsEntryRanking", "_IsSteam"})
        bind(name, [] { return false; });
    bind("set_btlskipmode_id", [](int) {});
    bind("get_btlskipmode_id", [] { return 0; });
    bind("get_btlskipmode_text", [](int) { return ""; });
    for (const char* name :
         {"_GetDorvanel", "_GetQuessima", "_GetFenwhisle", "_GetMarovest", "_GetVorth"})
        bind(name, [] { return 0; });
    bind("_GetWendrel", [] { return 4; });

    bind("_GetLanguage", language_name);
    bind("_RequestGameServer", request_game_server);
    bind("_EncodeBase64", encode_base64_text);
    bind("_UrlEncode",
         [](std::string_view text) { return url_encode(text, CP_ACP, longest_url_text + 1); });
    bind("_ShowWebSite", show_web_site);
    bind("_QueryName", query_name);
    bind("CheckUpdate", [] { return CheckForUpdate(); });
}

} // namespace bindings
