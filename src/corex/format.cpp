#include "corex/format.h"

#include "corex/code_page.h"
#include "corex/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

using integer_t = format_arg_t::integer_t;

/// One conversion, as read from "%[flags][width][.precision][size]letter".
struct conversion_t {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    bool zeros = false;
    bool bad_star = false; ///< A "*" found no integer.
    std::size_t width = 0;
    std::optional<std::size_t> precision;
    int bits = 0; ///< 0: as wide as the argument.
    char letter = 0;

    bool upper_case() const { return letter >= 'A' && letter <= 'Z'; }
};

/// A number in the two pieces between which zero padding goes.
struct number_t {
    std::string prefix;
    std::string digits;
};

/// Longer names come before their prefixes.
constexpr std::pair<std::string_view, int> size_names[] = {
    {"I64", 0}, {"I32", 32}, {"hh", 8}, {"ll", 0}, {"h", 16}, {"l", 0},
    {"I", 0},   {"z", 0},    {"j", 0},  {"t", 0},  {"L", 0},  {"w", 0},
};

bool is_one_of(char letter, std::string_view letters)
{
    return letters.find(letter) != std::string_view::npos;
}

std::string sign_text(const conversion_t& conversion, bool negative)
{
    if (negative)
        return "-";
    return conversion.plus ? "+" : conversion.space ? " " : "";
}

void make_upper_case(std::string& text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
}

number_t integer_text(const conversion_t& conversion, integer_t integer)
{
    const int bits = conversion.bits != 0 ? conversion.bits : integer.is_64_bit ? 64 : 32;
    const std::uint64_t mask = ~std::uint64_t{0} >> (64 - bits);
    const bool is_signed = is_one_of(conversion.letter, "di");
    const bool negative = is_signed && (integer.bits >> (bits - 1) & 1) != 0;
    const std::uint64_t magnitude = (negative ? 0 - integer.bits : integer.bits) & mask;
    const int base = conversion.letter == 'o' ? 8 : is_one_of(conversion.letter, "xX") ? 16 : 10;

    number_t number;
    if (magnitude != 0) {
        char buffer[24];
        number.digits.assign(buffer, std::to_chars(buffer, std::end(buffer), magnitude, base).ptr);
    }
    const std::size_t least_digits = conversion.precision.value_or(1);
    if (number.digits.size() < least_digits)
        number.digits.insert(0, least_digits - number.digits.size(), '0');

    if (is_signed)
        number.prefix = sign_text(conversion, negative);
    else if (conversion.alternate && base == 16 && magnitude != 0)
        number.prefix = "0x";
    else if (conversion.alternate && base == 8 && !number.digits.starts_with('0'))
        number.prefix = "0";
    return number;
}

/// Unlike printf, `std::to_chars` writes a decimal point whatever locale the desktop has set.
number_t real_text(const conversion_t& conversion, double value)
{
    constexpr std::size_t default_precision = 6;
    constexpr std::size_t longest_whole_part = 320;
    const char letter = ascii_lower(conversion.letter);
    const auto style = letter == 'f'   ? std::chars_format::fixed
                       : letter == 'e' ? std::chars_format::scientific
                       : letter == 'g' ? std::chars_format::general
                                       : std::chars_format::hex;
    const std::size_t precision = conversion.precision.value_or(default_precision);

    number_t number{sign_text(conversion, std::signbit(value) && !std::isnan(value)),
                    std::string(longest_whole_part + precision, 0)};
    char* first = number.digits.data();
    const auto result = std::to_chars(first, first + number.digits.size(), std::abs(value), style,
                                      static_cast<int>(precision));
    number.digits.resize(static_cast<std::size_t>(result.ptr - first));
    if (letter == 'a' && std::isfinite(value))
        number.prefix += "0x";
    return number;
}

template <class Char>
class formatter_t {
public:
    using view_t = std::basic_string_view<Char>;
    using string_t = std::basic_string<Char>;

    formatter_t(view_t format, format_args_t args, std::size_t limit)
        : format_(format), args_(args), limit_(std::min(limit, max_formatted_length))
    {
    }

    string_t run()
    {
        while (!format_.empty() && out_.size() < limit_) {
            const std::size_t plain = std::min(format_.find(Char('%')), format_.size());
            out_ += format_.substr(0, plain);
            format_.remove_prefix(plain);
            if (take("%%"))
                out_ += Char('%');
            else if (!format_.empty())
                convert();
        }
        out_.resize(std::min(out_.size(), limit_));
        return std::move(out_);
    }

private:
    bool take(std::string_view text)
    {
        if (!std::ranges::equal(format_.substr(0, text.size()), text))
            return false;
        format_.remove_prefix(text.size());
        return true;
    }

    /// The next character of the format when it is one of `letters`, else 0.
    char take_one_of(std::string_view letters)
    {
        for (const char letter : letters) {
            if (take({&letter, 1}))
                return letter;
        }
        return 0;
    }

    const format_arg_t::value_t* next_argument()
    {
        return used_ < args_.size() ? &args_[used_++].value() : nullptr;
    }

    /// A width or precision, from digits or from an argument, held within the limit.
    std::int64_t read_count(conversion_t& conversion)
    {
        const auto most = static_cast<std::int64_t>(limit_);
        if (take("*")) {
            const auto* integer = std::get_if<integer_t>(next_argument());
            conversion.bad_star |= integer == nullptr;
            return integer ? std::clamp(static_cast<std::int64_t>(integer->bits), -most, most) : 0;
        }
        std::int64_t count = 0;
        while (const char digit = take_one_of("0123456789"))
            count = std::min(count * 10 + (digit - '0'), most);
        return count;
    }

    conversion_t read_conversion()
    {
        conversion_t conversion;
        take("%");
        while (const char flag = take_one_of("-+ #0")) {
            conversion.left |= flag == '-';
            conversion.plus |= flag == '+';
            conversion.space |= flag == ' ';
            conversion.alternate |= flag == '#';
            conversion.zeros |= flag == '0';
        }
        const std::int64_t width = read_count(conversion);
        conversion.left |= width < 0;
        conversion.width = static_cast<std::size_t>(std::abs(width));
        if (take(".")) {
            if (const std::int64_t precision = read_count(conversion); precision >= 0)
                conversion.precision = static_cast<std::size_t>(precision);
        }
        for (const auto& [name, bits] : size_names) {
            if (take(name)) {
                conversion.bits = bits;
                break;
            }
        }
        conversion.letter = take_one_of("dsiuxXScCofFeEgGaAp");
        return conversion;
    }

    void convert()
    {
        const view_t start = format_;
        const conversion_t conversion = read_conversion();
        const auto* argument = conversion.letter != 0 ? next_argument() : nullptr;
        const auto put_argument = [&](auto value) { return put(conversion, value); };
        if (!argument || conversion.bad_star || !std::visit(put_argument, *argument))
            out_ += start.substr(0, start.size() - format_.size());
    }

    // Each `put` answers whether the value suits the conversion, and writes it only then.

    bool put(conversion_t conversion, integer_t integer)
    {
        if (is_one_of(conversion.letter, "cC")) {
            const auto character = static_cast<Char>(integer.bits);
            put_padded(conversion, {&character, 1});
            return true;
        }
        if (!is_one_of(conversion.letter, "diuoxX"))
            return false;
        conversion.zeros &= !conversion.precision;
        put_number(conversion, integer_text(conversion, integer));
        return true;
    }

    bool put(conversion_t conversion, double value)
    {
        if (!is_one_of(conversion.letter, "fFeEgGaA"))
            return false;
        conversion.zeros &= std::isfinite(value);
        put_number(conversion, real_text(conversion, value));
        return true;
    }

    bool put(conversion_t conversion, const void* pointer)
    {
        if (conversion.letter != 'p')
            return false;
        conversion.letter = 'X';
        conversion.precision = 2 * sizeof pointer;
        return put(conversion, integer_t{reinterpret_cast<std::uintptr_t>(pointer), true});
    }

    template <class Other>
    bool put(const conversion_t& conversion, std::basic_string_view<Other> text)
    {
        if (!is_one_of(conversion.letter, "sS"))
            return false;
        if constexpr (std::is_same_v<Other, Char>)
            put_padded(conversion, text.substr(0, conversion.precision.value_or(text.size())));
        else if constexpr (std::is_same_v<Other, char>)
            put(conversion, view_t(to_wide(text)));
        else
            put(conversion, view_t(to_narrow(text)));
        return true;
    }

    void put_number(const conversion_t& conversion, const number_t& number)
    {
        std::string text = number.prefix;
        const std::size_t length = number.prefix.size() + number.digits.size();
        if (conversion.zeros && !conversion.left && length < conversion.width)
            text.append(conversion.width - length, '0');
        text += number.digits;
        if (conversion.upper_case())
            make_upper_case(text);
        put_padded(conversion, string_t(text.begin(), text.end()));
    }

    void put_padded(const conversion_t& conversion, view_t text)
    {
        const std::size_t padding = conversion.width - std::min(conversion.width, text.size());
        if (!conversion.left)
            out_.append(padding, Char(' '));
        out_ += text.substr(0, limit_);
        if (conversion.left)
            out_.append(padding, Char(' '));
    }

    view_t format_; ///< What is left to read.
    format_args_t args_;
    std::size_t used_ = 0;
    std::size_t limit_;
    string_t out_;
};

} // namespace

std::u16string vformat_text(std::u16string_view format, format_args_t args, std::size_t limit)
{
    return formatter_t<char16_t>(format, args, limit).run();
}

std::string vformat_text(std::string_view format, format_args_t args, std::size_t limit)
{
    return formatter_t<char>(format, args, limit).run();
}

std::string FormatByteSize(std::uint64_t bytes, bool negative)
{
    constexpr const char* units[] = {"B", "KB", "MB", "GB", "TB", "PB", "EB"};
    constexpr std::uint64_t step = 1024;
    const std::string sign = negative && bytes != 0 ? "-" : "";
    if (bytes < step)
        return sign + format_text("%llu%s", bytes, units[0]);
    std::size_t unit = 1;
    for (; bytes >= step * step; bytes /= step)
        ++unit;
    return sign +
           format_text("%llu.%02llu%s", bytes / step, bytes % step * 100 / step, units[unit]);
}
