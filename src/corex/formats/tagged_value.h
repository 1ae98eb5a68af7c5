#pragma once

/// Reading tagged binary values: the format of saves, battle backups and the
/// structured data files (see docs/formats.md). binary_writer.h writes them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

struct tagged_member_t;

/// One value of a parsed document. It is immutable, owns what it shows, and is
/// cheap to copy.
///
/// No read fails hard: what is missing is the empty value, and what is of
/// another kind gives the default, so `root["units"][2]["hp"].value_or(1)` is
/// safe on any document.
class tagged_value_t {
public:
    tagged_value_t() = default;

    /// The root of a document. A malformed one gives the empty value, and a log
    /// line that names `source`; no bytes at all give it silently.
    static tagged_value_t parse(std::span<const std::uint8_t> bytes,
                                std::u16string_view source = u"*");

    /// The root of a game file; the empty value when it is missing or malformed.
    static tagged_value_t load(std::u16string_view path);

    /// No value at all, which is not the same as null or an array without
    /// elements.
    bool is_empty() const { return holds<std::monostate>(); }
    bool is_array() const { return holds<array_t>(); }
    bool is_object() const { return holds<object_t>(); }
    bool is_scalar() const { return !is_empty() && !is_array() && !is_object(); }
    bool is_null() const { return holds<std::nullptr_t>(); }
    bool is_bool() const { return holds<bool>(); }
    bool is_signed() const { return holds<std::int64_t>(); }
    bool is_unsigned() const { return holds<std::uint64_t>(); }
    bool is_real() const { return holds<double>(); }
    bool is_number() const { return is_signed() || is_unsigned() || is_real(); }
    bool is_string() const { return holds<text_t>(); }
    bool is_binary() const { return holds<binary_t>(); }

    /// An array's elements, in document order; none for any other kind.
    std::span<const tagged_value_t> elements() const;
    /// An object's members, in document order; none for any other kind.
    std::span<const tagged_member_t> members() const;
    /// How many elements or members there are.
    std::size_t size() const;

    /// The first member of that key, or null.
    const tagged_value_t* find(std::string_view key) const;
    const tagged_value_t& operator[](std::string_view key) const;
    const tagged_value_t& operator[](std::size_t index) const;

    /// Integers of any width keep their low bits, reals are truncated, numeric
    /// text is parsed.
    std::optional<std::int32_t> get_int() const;
    std::optional<std::uint32_t> get_uint() const;
    std::optional<std::int64_t> get_int64() const;
    std::optional<std::uint64_t> get_uint64() const;
    /// Any number, or numeric text.
    std::optional<float> get_float() const;
    std::optional<double> get_double() const;
    /// A boolean, or whether a number is not zero.
    std::optional<bool> get_bool() const;

    /// A string as stored (UTF-8); null, booleans and numbers as text.
    std::optional<std::string> as_string() const;
    /// `as_string` in UTF-16.
    std::optional<std::u16string> as_wide() const;
    /// A binary value's bytes; none for any other kind.
    std::span<const std::uint8_t> bytes() const;

    /// The `get_` reading that suits `T` (a number, a bool or an enum), else
    /// `fallback`.
    template <class T>
    T value_or(T fallback) const
    {
        if constexpr (std::is_same_v<T, bool>)
            return get_bool().value_or(fallback);
        else if constexpr (std::is_same_v<T, float>)
            return get_float().value_or(fallback);
        else if constexpr (std::is_same_v<T, double>)
            return get_double().value_or(fallback);
        else if constexpr (std::is_enum_v<T>)
            return static_cast<T>(value_or(static_cast<std::underlying_type_t<T>>(fallback)));
        else if constexpr (sizeof(T) == 8)
            return static_cast<T>(get_uint64().value_or(static_cast<std::uint64_t>(fallback)));
        else if constexpr (std::is_signed_v<T>)
            return static_cast<T>(get_int().value_or(fallback));
        else
            return static_cast<T>(get_uint().value_or(fallback));
    }

    /// As `value_or`, but text gives `fallback` even when it holds digits.
    template <class T>
    T number_or(T fallback) const
    {
        return is_string() ? fallback : value_or(fallback);
    }

private:
    friend class tagged_parser_t;

    using text_t = std::shared_ptr<const std::string>;
    using binary_t = std::shared_ptr<const std::vector<std::uint8_t>>;
    using array_t = std::shared_ptr<const std::vector<tagged_value_t>>;
    using object_t = std::shared_ptr<const std::vector<tagged_member_t>>;

    template <class T>
    explicit tagged_value_t(std::in_place_t, T value) : value_(std::move(value))
    {
    }

    /// Numeric text as the number it spells; any other value as it is.
    tagged_value_t as_number() const;

    template <class T>
    bool holds() const
    {
        return std::holds_alternative<T>(value_);
    }

    std::variant<std::monostate, std::nullptr_t, bool, std::int64_t, std::uint64_t, double, text_t,
                 binary_t, array_t, object_t>
        value_;
};

/// A member of an object.
struct tagged_member_t {
    std::string_view key; ///< UTF-8; lives as long as the object.
    tagged_value_t value;

    /// The key's leading decimal number, as in objects keyed by id; 0 when there
    /// is none.
    std::int32_t key_as_int() const;
};

/// Walks an array whose elements are the fields of one record. Every read moves
/// on by one element, usable or not, and past the end every read gives its
/// default.
class tagged_cursor_t {
public:
    explicit tagged_cursor_t(tagged_value_t array) : array_(std::move(array)) {}

    bool at_end() const { return index_ >= array_.elements().size(); }
    const tagged_value_t& next() { return array_[index_++]; }

    template <class T>
    T next_or(T fallback)
    {
        return next().value_or(fallback);
    }

    /// Reads into `field`, whose present value is the default.
    template <class T>
    tagged_cursor_t& operator>>(T& field)
    {
        field = next_or(field);
        return *this;
    }

private:
    tagged_value_t array_;
    std::size_t index_ = 0;
};

inline std::int32_t tagged_value_as_int(const tagged_value_t& value, std::int32_t fallback)
{
    return value.number_or(fallback);
}

inline double tagged_value_as_double(const tagged_value_t& value, double fallback)
{
    return value.number_or(fallback);
}
