#include "corex/work_buffer.h"

#include <algorithm>
#include <forward_list>
#include <stdexcept>
#include <string>

namespace {

/// A list, so that new strings never move the ones given out before.
template <class Char>
std::forward_list<std::basic_string<Char>>& work_strings()
{
    thread_local std::forward_list<std::basic_string<Char>> strings;
    return strings;
}

template <class Char>
Char* keep(std::basic_string<Char> text)
{
    return work_strings<Char>().emplace_front(std::move(text)).data();
}

} // namespace

char16_t* GetWorkStringBuffer(std::size_t count)
{
    return keep(std::u16string(count, 0));
}

const char16_t* WorkString(std::u16string_view text)
{
    return keep(std::u16string(text));
}

const char* WorkString(std::string_view text)
{
    return keep(std::string(text));
}

void RefreshWorkStringBuffer()
{
    work_strings<char>().clear();
    work_strings<char16_t>().clear();
}

const char16_t* MultiByteToWideTemp(const char* text, code_page_t code_page)
{
    return text ? keep(to_wide(text, code_page)) : u"";
}

const char16_t* utf8_to_wide_temp(const char* text)
{
    static const char16_t empty[] = u"";
    const std::string_view bytes = text ? text : "";
    std::u16string wide;
    try {
        wide = to_wide(bytes, CP_UTF8);
    } catch (const std::length_error&) {
        // A text too long to convert gives nothing rather than a part of it.
        return empty;
    }
    // No UTF-8 byte makes more than one UTF-16 unit, so the room always holds it.
    char16_t* buffer = GetWorkStringBuffer(4 * bytes.size() + 10);
    std::ranges::copy(wide, buffer);
    return buffer;
}

const char* WideToUtf8Buffer(std::u16string_view text)
{
    return keep(wide_to_utf8(text));
}
