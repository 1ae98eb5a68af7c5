#include "corex/url.h"

#include "corex/format.h"

#include <algorithm>

namespace {

bool needs_escape(std::string_view character)
{
    constexpr std::string_view reserved = ";/?:@&=+,$#%<>\"";
    const auto first = static_cast<unsigned char>(character.front());
    return first <= ' ' || first >= 0x80 || reserved.find(character.front()) != reserved.npos;
}

std::string escaped(std::string_view character)
{
    std::string text;
    for (const unsigned char byte : character)
        text += format_text("%%%02X", byte);
    return text;
}

/// Four characters for up to three bytes.
std::string base64_group(byte_view_t group)
{
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < group.size(); ++i)
        bits |= std::uint32_t{group[i]} << (16 - 8 * i);
    std::string text = "====";
    for (std::size_t i = 0; i <= group.size(); ++i)
        text[i] = alphabet[bits >> (18 - 6 * i) & 0x3F];
    return text;
}

} // namespace

std::string url_encode(std::string_view text, code_page_t code_page, std::size_t maximum)
{
    std::string result;
    while (!text.empty()) {
        const std::string_view character = text.substr(0, first_character_size(text, code_page));
        const std::string piece =
            needs_escape(character) ? escaped(character) : std::string(character);
        if (result.size() + piece.size() >= maximum)
            break;
        result += piece;
        text.remove_prefix(character.size());
    }
    return result;
}

std::string encode_base64(byte_view_t bytes, bool escape)
{
    constexpr std::size_t bytes_per_line = 76 / 4 * 3;
    std::string result;
    for (std::size_t done = 0; done < bytes.size();) {
        const byte_view_t group =
            bytes.subspan(done, std::min<std::size_t>(3, bytes.size() - done));
        for (const char c : base64_group(group)) {
            if (escape && (c == '+' || c == '/'))
                result += format_text("%%%02x", c);
            else
                result += c;
        }
        done += 3;
        if (done % bytes_per_line == 0 && done < bytes.size())
            result += "\r\n";
    }
    return result;
}

std::u16string PathToFileUrl(std::u16string_view path, bool escape)
{
    std::u16string url = u"file://";
    while (!path.empty()) {
        const std::u16string_view name = path.substr(0, path.find_first_of(u"/\\"));
        path.remove_prefix(std::min(name.size() + 1, path.size()));
        if (name.empty())
            continue;
        url += u'/';
        url +=
            escape ? utf8_to_wide(url_encode(wide_to_utf8(name), CP_UTF8)) : std::u16string(name);
    }
    return url;
}
