#pragma once

#include "corex/basic_string.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// A Windows code page number, such as 932 or 1252.
using code_page_t = std::uint32_t;

/// Both of these stand for the current language's code page.
inline constexpr code_page_t CP_ACP = 0;
inline constexpr code_page_t CP_THREAD_ACP = 3;
inline constexpr code_page_t CP_UTF8 = 65001;

/// The current language's code page; UTF-8 until a language is loaded.
code_page_t ansi_code_page();
void set_ansi_code_page(code_page_t code_page);
bool is_known_code_page(code_page_t code_page);

/// Conversions put a replacement character for what is malformed or has no
/// equivalent. An unknown code page gives the empty text; text beyond the int
/// range throws std::length_error.
std::u16string to_wide(std::string_view text, code_page_t code_page = CP_ACP);
std::string to_narrow(std::u16string_view text, code_page_t code_page = CP_ACP);
std::u16string utf8_to_wide(std::string_view text);
std::string wide_to_utf8(std::u16string_view text);
/// The same without replacement: nothing when the text holds a surrogate without its partner.
std::optional<std::string> wide_to_utf8_exact(std::u16string_view text);

/// Copies the text unchanged when both code pages are the same.
std::string ConvertCodePage(code_page_t to, std::string_view text, code_page_t from);

/// The text of a file: UTF-8 or UTF-16 by its byte-order mark, else in
/// `code_page`.
std::u16string decode_text_file(std::span<const std::uint8_t> bytes,
                                code_page_t code_page = CP_ACP);

/// Bytes in the first character of `text` (0 when it is empty), for stepping
/// over narrow text without taking a trail byte for a separator.
std::size_t first_character_size(std::string_view text, code_page_t code_page = CP_ACP);

namespace pellmar {

string_t narrow_from_u8(std::string_view text);
wstring_t wide_from_u8(std::string_view text);
wstring_t wide_from_narrow(std::string_view text);

} // namespace pellmar
