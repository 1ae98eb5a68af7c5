#pragma once

#include "corex/basic_string.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

// The one formatter. It takes printf formats at run time, since many come from
// data, and so trusts nothing in them: a conversion that is unknown, has no
// argument or does not suit its argument is copied as text (and uses that
// argument up). Spare arguments are ignored.
//
// Integers suit d i u o x X c C, reals suit f F e E g G a A, and pointers suit
// p. Text of either width suits both s and S; narrow text is in the ANSI code
// page. An integer is as wide as its type, but at least 32 bits, unless hh, h
// or I32 cuts it.

/// One argument with its type. It refers to text without owning it.
class format_arg_t {
public:
    struct integer_t {
        std::uint64_t bits; ///< Sign-extended.
        bool is_64_bit;
    };

    using value_t =
        std::variant<integer_t, double, std::string_view, std::u16string_view, const void*>;

    template <class T>
    requires std::integral<T> || std::is_enum_v<T> format_arg_t(T value)
        : value_(integer_t{static_cast<std::uint64_t>(value), sizeof(T) > 4})
    {
    }

    template <std::floating_point T>
    format_arg_t(T value) : value_(static_cast<double>(value))
    {
    }

    /// A null text prints as nothing.
    format_arg_t(const char* text) : value_(std::string_view(text ? text : "")) {}
    format_arg_t(const char16_t* text) : value_(std::u16string_view(text ? text : u"")) {}
    format_arg_t(std::string_view text) : value_(text) {}
    format_arg_t(std::u16string_view text) : value_(text) {}
    format_arg_t(const std::string& text) : value_(std::string_view(text)) {}
    format_arg_t(const std::u16string& text) : value_(std::u16string_view(text)) {}
    format_arg_t(const pellmar::string_t& text) : value_(text.view()) {}
    format_arg_t(const pellmar::wstring_t& text) : value_(text.view()) {}
    format_arg_t(const void* pointer) : value_(pointer) {}

    const value_t& value() const { return value_; }

private:
    value_t value_;
};

using format_args_t = std::span<const format_arg_t>;

/// Packs arguments for a function that takes `format_args_t`.
template <class... Args>
std::array<format_arg_t, sizeof...(Args)> make_format_list(const Args&... args)
{
    return {format_arg_t(args)...};
}

/// No result is longer than this, whatever widths a format asks for.
inline constexpr std::size_t max_formatted_length = 262143;

/// Formats at most `limit` characters.
std::u16string vformat_text(std::u16string_view format, format_args_t args,
                            std::size_t limit = max_formatted_length);
std::string vformat_text(std::string_view format, format_args_t args,
                         std::size_t limit = max_formatted_length);

template <class... Args>
std::u16string format_text(std::u16string_view format, const Args&... args)
{
    return vformat_text(format, make_format_list(args...));
}

template <class... Args>
std::string format_text(std::string_view format, const Args&... args)
{
    return vformat_text(format, make_format_list(args...));
}

/// What fits, with its terminator, in 256 characters.
template <class... Args>
std::u16string format_wstring_256(std::u16string_view format, const Args&... args)
{
    return vformat_text(format, make_format_list(args...), 255);
}

/// What fits, with its terminator, in 32,768 characters.
template <class... Args>
std::u16string format_wstring_32k(std::u16string_view format, const Args&... args)
{
    return vformat_text(format, make_format_list(args...), 32767);
}

template <class... Args>
pellmar::wstring_t FormatString(std::u16string_view format, const Args&... args)
{
    return format_text(format, args...);
}

template <class... Args>
pellmar::wstring_t& FormatString_append(pellmar::wstring_t& text, std::u16string_view format,
                                        const Args&... args)
{
    return text += FormatString(format, args...);
}

/// A byte count in its largest fitting unit: "512B", "1.50KB", "3.99GB".
std::string FormatByteSize(std::uint64_t bytes, bool negative = false);
