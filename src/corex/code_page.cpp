#include "corex/code_page.h"

#include "corex/bytes.h"
#include "platform/unicode.h"

#include <atomic>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <unicode/ucnv.h>
#include <unicode/utf8.h>

namespace {

std::atomic<code_page_t> current_code_page = CP_UTF8;

/// Code pages that ICU does not know as "windows-N" or "cpN".
constexpr std::pair<code_page_t, const char*> converter_names[] = {
    {20127, "US-ASCII"}, {20932, "EUC-JP"}, {28591, "ISO-8859-1"}, {50220, "ISO-2022-JP"},
    {51932, "EUC-JP"},   {51949, "EUC-KR"}, {54936, "GB18030"},
};

struct converter_closer_t {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

using converter_ptr = std::unique_ptr<UConverter, converter_closer_t>;

code_page_t resolved(code_page_t code_page)
{
    return code_page == CP_ACP || code_page == CP_THREAD_ACP ? ansi_code_page() : code_page;
}

converter_ptr open_named(const std::string& name)
{
    UErrorCode status = U_ZERO_ERROR;
    converter_ptr converter(ucnv_open(name.c_str(), &status));
    if (converter)
        ucnv_setSubstString(converter.get(), u"?", 1, &status);
    return converter;
}

converter_ptr open_converter(code_page_t code_page)
{
    for (const auto& [number, name] : converter_names) {
        if (number == code_page)
            return open_named(name);
    }
    converter_ptr converter = open_named("windows-" + std::to_string(code_page));
    return converter ? std::move(converter) : open_named("cp" + std::to_string(code_page));
}

/// The calling thread's converter, since converters keep state; null for an unknown code page.
UConverter* converter_for(code_page_t code_page)
{
    thread_local std::map<code_page_t, converter_ptr> converters;
    auto found = converters.find(code_page);
    if (found == converters.end())
        found = converters.emplace(code_page, open_converter(code_page)).first;
    return found->second.get();
}

std::int32_t checked_length(std::size_t length)
{
    if (length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::length_error("string_cast_t<wchar_t,char8_t>::work_t<R> length limit is "
                                "std::numeric_limits<int>::max().");
    }
    return static_cast<std::int32_t>(length);
}

/// Runs one of ICU's whole-text conversions twice: for the length, then for the text.
template <class Result, class Text, class Convert>
Result convert_with(Convert convert, code_page_t code_page, Text text)
{
    const std::int32_t length = checked_length(text.size());
    UConverter* converter = converter_for(code_page);
    if (!converter || text.empty())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    const std::int32_t needed = convert(converter, nullptr, 0, text.data(), length, &status);
    Result result(static_cast<std::size_t>(needed), 0);
    status = U_ZERO_ERROR;
    convert(converter, result.data(), needed, text.data(), length, &status);
    return U_SUCCESS(status) ? result : Result();
}

std::u16string decode_utf16(std::string_view bytes, bool big_endian)
{
    std::u16string text = byte_reader_t(bytes_of_text(bytes)).wide_text(bytes.size() / 2);
    if (big_endian) {
        for (char16_t& unit : text)
            unit = static_cast<char16_t>(unit << 8 | unit >> 8);
    }
    return text;
}

} // namespace

code_page_t ansi_code_page()
{
    return current_code_page;
}

void set_ansi_code_page(code_page_t code_page)
{
    current_code_page = resolved(code_page);
}

bool is_known_code_page(code_page_t code_page)
{
    return resolved(code_page) == CP_UTF8 || converter_for(resolved(code_page)) != nullptr;
}

std::u16string to_wide(std::string_view text, code_page_t code_page)
{
    if (resolved(code_page) == CP_UTF8)
        return utf8_to_wide(text);
    return convert_with<std::u16string>(ucnv_toUChars, resolved(code_page), text);
}

std::string to_narrow(std::u16string_view text, code_page_t code_page)
{
    if (resolved(code_page) == CP_UTF8)
        return wide_to_utf8(text);
    return convert_with<std::string>(ucnv_fromUChars, resolved(code_page), text);
}

std::u16string utf8_to_wide(std::string_view text)
{
    checked_length(text.size());
    return platform::to_utf16(text);
}

std::string wide_to_utf8(std::u16string_view text)
{
    checked_length(text.size());
    return platform::to_utf8(text);
}

std::optional<std::string> wide_to_utf8_exact(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool high = text[i] >= 0xD800 && text[i] <= 0xDBFF;
        const bool low = text[i] >= 0xDC00 && text[i] <= 0xDFFF;
        const bool paired = high && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                            text[i + 1] <= 0xDFFF;
        if (low || (high && !paired))
            return std::nullopt;
        i += paired ? 1 : 0;
    }
    return wide_to_utf8(text);
}

std::string ConvertCodePage(code_page_t to, std::string_view text, code_page_t from)
{
    if (resolved(to) == resolved(from))
        return std::string(text);
    return to_narrow(to_wide(text, from), to);
}

std::u16string decode_text_file(std::span<const std::uint8_t> bytes, code_page_t code_page)
{
    const std::string_view text = text_of_bytes(bytes);
    if (text.starts_with("\xEF\xBB\xBF"))
        return utf8_to_wide(text.substr(3));
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
        return decode_utf16(text.substr(2), text.front() == '\xFE');
    return to_wide(text, code_page);
}

std::size_t first_character_size(std::string_view text, code_page_t code_page)
{
    if (text.empty())
        return 0;
    if (static_cast<unsigned char>(text.front()) < 0x80)
        return 1;
    if (resolved(code_page) == CP_UTF8) {
        std::size_t size = 0;
        U8_FWD_1(text.data(), size, text.size());
        return size;
    }
    UConverter* converter = converter_for(resolved(code_page));
    if (!converter)
        return 1;
    constexpr std::size_t longest_character = 4;
    const std::string_view head = text.substr(0, longest_character);
    const char* next = head.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetToUnicode(converter);
    ucnv_getNextUChar(converter, &next, head.data() + head.size(), &status);
    return std::max<std::size_t>(next - head.data(), 1);
}

namespace pellmar {

string_t narrow_from_u8(std::string_view text)
{
    return ConvertCodePage(CP_ACP, text, CP_UTF8);
}

wstring_t wide_from_u8(std::string_view text)
{
    return utf8_to_wide(text);
}

wstring_t wide_from_narrow(std::string_view text)
{
    return to_wide(text);
}

} // namespace pellmar
