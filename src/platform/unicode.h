#pragma once

#include <string>
#include <string_view>

namespace platform {

/// Malformed sequences become U+FFFD.
std::u16string to_utf16(std::string_view utf8);

/// Unpaired surrogates become U+FFFD.
std::string to_utf8(std::u16string_view utf16);

} // namespace platform
