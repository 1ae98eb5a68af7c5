#pragma once

#include <string>
#include <string_view>

namespace platform {

/// Malformed sequences become U+FFFD.
std::u16string to_utf16(std::string_view utf8);

/// Unpaired surrogates become U+FFFD.
std::string to_utf8(std::u16string_view utf16);

/// A name from the system, whose bytes need not be UTF-8, as text that gives them back whole:
/// a byte that is no part of a UTF-8 character becomes a lone surrogate, U+DC80 to U+DCFF.
std::u16string bytes_to_utf16(std::string_view bytes);
/// The bytes again: such a lone surrogate is its byte, any other text UTF-8.
std::string utf16_to_bytes(std::u16string_view text);

} // namespace platform
