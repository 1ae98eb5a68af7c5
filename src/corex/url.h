#pragma once

#include "corex/bytes.h"
#include "corex/code_page.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// `text` made safe as one value of a URL's query: reserved characters, blanks, controls and every
/// byte of a character beyond ASCII become upper-case percent escapes. The result is shorter than
/// `maximum` and ends with a whole character.
std::string url_encode(std::string_view text, code_page_t code_page = CP_ACP,
                       std::size_t maximum = SIZE_MAX);

/// Base64 with CR LF after every 76 characters. With `escape`, "+" and "/" are percent escapes.
std::string encode_base64(byte_view_t bytes, bool escape = false);

/// The "file:///" URL of a full path on the machine; with `escape`, its names are percent-encoded.
std::u16string PathToFileUrl(std::u16string_view path, bool escape);
