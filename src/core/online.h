#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
struct http_options_t;
}

// The game's addresses on the network. Each is a text of the settings' section "server", and empty
// unless the publisher has set it: then nothing goes there.

/// The address stored as `name`: "Information", "SupportMail", "Link41021"...
std::string server_address(std::u16string_view name);

/// The web page of one of the window menu's link commands; false, and an empty `address`, when it
/// has none.
bool OpenProductWebPage(int command, std::string& address);

/// What tells a server who is asking: product, version, locale and, if given, an encoding.
std::string BuildInfoQuery(std::string_view encoding = {});

/// Asks the information server, and keeps up to 4096 bytes of its reply. False, and an empty
/// `reply`, when the network is switched off, no server is set or the request fails.
bool RequestInfoServer(std::string_view path, std::string_view query, std::string& reply);

/// The address that `RequestInfoServer` asks; empty when no server is set.
std::string info_server_url(std::string_view path, std::string_view query);

/// A picture as it is sent to the upload server.
struct screenshot_upload_t {
    std::string file_name;    ///< Without its folder.
    std::string content_type; ///< Such as "image/png".
    std::vector<std::uint8_t> bytes;
};

/// The address that screenshots go to, with the query that says who sends them; empty when no
/// server "Upload" is set.
std::string upload_server_url();

/// Sends the picture to the upload server as a multipart form (one file field, "screenshot").
/// False, with nothing sent, while the network is switched off or no server is set; false too when
/// the server does not answer 200.
bool UploadScreenshot(const screenshot_upload_t& picture, const platform::http_options_t& options);
