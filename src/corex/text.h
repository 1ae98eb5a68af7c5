#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Small operations on names and numbers in text. They know only ASCII, whatever
// the locale.

template <class Char>
constexpr Char ascii_lower(Char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}

std::string lower_case(std::string_view text);
std::u16string lower_case(std::u16string_view text);

bool equals_ignoring_case(std::string_view a, std::string_view b);
bool equals_ignoring_case(std::u16string_view a, std::u16string_view b);

/// The decimal integer that `text` begins with, after blanks: 0 when there is
/// none, and the nearest limit when it does not fit.
std::int32_t leading_int(std::string_view text);
std::int32_t leading_int(std::u16string_view text);

/// The real number that `text` begins with, after blanks; 0 when there is none.
double leading_real(std::string_view text);
double leading_real(std::u16string_view text);
