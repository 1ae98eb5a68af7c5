#include "platform/unicode.h"

#include <cstdint>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace platform {

std::u16string to_utf16(std::string_view utf8)
{
    // No character takes more UTF-16 units than UTF-8 bytes.
    std::u16string result(utf8.size(), 0);
    std::size_t written = 0;
    for (std::size_t read = 0; read < utf8.size();) {
        UChar32 character = 0;
        U8_NEXT_OR_FFFD(utf8.data(), read, utf8.size(), character);
        U16_APPEND_UNSAFE(result.data(), written, character);
    }
    result.resize(written);
    return result;
}

std::string to_utf8(std::u16string_view utf16)
{
    constexpr std::size_t most_bytes_per_unit = 3;
    std::string result(utf16.size() * most_bytes_per_unit, 0);
    std::size_t written = 0;
    for (std::size_t read = 0; read < utf16.size();) {
        UChar32 character = 0;
        U16_NEXT_OR_FFFD(utf16.data(), read, utf16.size(), character);
        U8_APPEND_UNSAFE(result.data(), written, character);
    }
    result.resize(written);
    return result;
}

} // namespace platform
