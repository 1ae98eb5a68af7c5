#include "core/online.h"

#include "core/window_commands.h"
#include "corex/app_settings.h"
#include "corex/code_page.h"
#include "corex/format.h"
#include "corex/http_client.h"
#include "corex/language/language.h"
#include "corex/product.h"
#include "corex/registry.h"
#include "platform/http.h"

#include <algorithm>

namespace {

constexpr int link_without_page = 41086;
constexpr std::size_t longest_reply = 4096;
constexpr int status_ok = 200;

} // namespace

std::string server_address(std::u16string_view name)
{
    return wide_to_utf8(RegReadText(u"server", name).value_or(u""));
}

bool OpenProductWebPage(int command, std::string& address)
{
    const bool is_link =
        std::ranges::count(window_command::links, command) != 0 && command != link_without_page;
    address = is_link ? server_address(format_text(u"Link%d", command)) : "";
    return !address.empty();
}

std::string BuildInfoQuery(std::string_view encoding)
{
    const program_version_t version = GetProgramFileInfo();
    std::string query =
        format_text("product=%s&type=%s&major=%d&minor=%d&revision=%d", application_key, "release",
                    version.major, version.minor, version.revision);
    if (const std::string& locale = pellmar::current_language().locale; !locale.empty())
        query += "&locale=" + locale;
    if (!encoding.empty())
        query.append("&encoding=").append(encoding);
    return query;
}

std::string info_server_url(std::string_view path, std::string_view query)
{
    std::string url = server_address(u"Information");
    if (url.empty())
        return url;
    if (!path.empty())
        url += format_text("%s/%s", application_key, path);
    url += url.find('?') == std::string::npos ? '?' : '&';
    url += BuildInfoQuery();
    if (!query.empty())
        url += format_text("&%s", query);
    return url;
}

bool RequestInfoServer(std::string_view path, std::string_view query, std::string& reply)
{
    reply.clear();
    if (!AppSettings.ConnectNetwork)
        return false;
    HttpClient client;
    // A server that answers with an error sends a page about the error, not the information:
    // handed to the scripts, it would pass for an answer.
    if (!client.OpenUrl(info_server_url(path, query)) || client.Status() != status_ok)
        return false;
    const std::optional<bytes_t> bytes = client.ReadAll(longest_reply);
    if (bytes)
        reply = text_of_bytes(*bytes);
    return bytes.has_value();
}

std::string upload_server_url()
{
    std::string url = server_address(u"Upload");
    if (url.empty())
        return url;
    url += url.find('?') == std::string::npos ? '?' : '&';
    return url + BuildInfoQuery();
}

bool UploadScreenshot(const screenshot_upload_t& picture, const platform::http_options_t& options)
{
    const std::string url = upload_server_url();
    if (!AppSettings.ConnectNetwork || url.empty())
        return false;
    platform::http_form_field_t file{
        .name = "screenshot",
        .value = std::string(picture.bytes.begin(), picture.bytes.end()),
        .file_name = picture.file_name,
        .content_type = picture.content_type,
    };
    HttpClient client(options);
    return client.PostForm(url, {std::move(file)}) && client.Status() == status_ok;
}
