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

namespace {

/// Where the lone surrogates that stand for single bytes begin: U+DC80 is byte 0x80.
constexpr char16_t escaped_byte_base = 0xDC00;

} // namespace

std::u16string bytes_to_utf16(std::string_view bytes)
{
    std::u16string result(bytes.size(), 0);
    std::size_t written = 0;
    for (std::size_t read = 0; read < bytes.size();) {
        const std::size_t start = read;
        UChar32 character = 0;
        U8_NEXT(bytes.data(), read, bytes.size(), character);
        if (character < 0) {
            // Each byte of what does not read as a character stands for itself.
            for (std::size_t at = start; at < read; ++at)
                result[written++] = static_cast<char16_t>(escaped_byte_base +
                                                          static_cast<unsigned char>(bytes[at]));
            continue;
        }
        U16_APPEND_UNSAFE(result.data(), written, character);
    }
    result.resize(written);
    return result;
}

std::string utf16_to_bytes(std::u16string_view text)
{
    constexpr std::size_t most_bytes_per_unit = 3;
    std::string result(text.size() * most_bytes_per_unit, 0);
    std::size_t written = 0;
    for (std::size_t read = 0; read < text.size();) {
        const char16_t unit = text[read];
        if (unit >= escaped_byte_base + 0x80 && unit <= escaped_byte_base + 0xFF) {
            result[written++] = static_cast<char>(unit - escaped_byte_base);
            ++read;
            continue;
        }
        UChar32 character = 0;
        U16_NEXT_OR_FFFD(text.data(), read, text.size(), character);
        U8_APPEND_UNSAFE(result.data(), written, character);
    }
    result.resize(written);
    return result;
}

} // namespace platform
