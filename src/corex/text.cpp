#include "corex/text.h"

#include "corex/code_page.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

template <class Char>
std::basic_string<Char> lowered(std::basic_string_view<Char> text)
{
    std::basic_string<Char> result(text);
    std::ranges::transform(result, result.begin(), ascii_lower<Char>);
    return result;
}

/// Passes over blanks and a plus sign, which `std::from_chars` does not take.
std::string_view number_start(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n\v\f"), text.size()));
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    return text;
}

} // namespace

std::string lower_case(std::string_view text)
{
    return lowered(text);
}

std::u16string lower_case(std::u16string_view text)
{
    return lowered(text);
}

bool equals_ignoring_case(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, ascii_lower<char>, ascii_lower<char>);
}

bool equals_ignoring_case(std::u16string_view a, std::u16string_view b)
{
    return std::ranges::equal(a, b, {}, ascii_lower<char16_t>, ascii_lower<char16_t>);
}

std::int32_t leading_int(std::string_view text)
{
    using limits = std::numeric_limits<std::int32_t>;
    text = number_start(text);
    std::int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return text.starts_with('-') ? limits::min() : limits::max();
    return value;
}

std::int32_t leading_int(std::u16string_view text)
{
    return leading_int(wide_to_utf8(text));
}

double leading_real(std::string_view text)
{
    text = number_start(text);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

double leading_real(std::u16string_view text)
{
    return leading_real(wide_to_utf8(text));
}
