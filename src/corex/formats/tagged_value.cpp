#include "corex/formats/tagged_value.h"

#include "corex/code_page.h"
#include "corex/numbers.h"
#include "corex/text.h"

#include <algorithm>
#include <charconv>

namespace {

const tagged_value_t no_value;

/// The number that all of `text` spells.
template <class T>
std::optional<T> parse_number(std::string_view text)
{
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value)
                                                                    : std::nullopt;
}

/// The shortest text that reads back as `value`, at the precision with which it was stored.
std::string real_text(double value)
{
    char text[32];
    const auto narrow = static_cast<float>(value);
    const auto result = narrow == value ? std::to_chars(text, std::end(text), narrow)
                                        : std::to_chars(text, std::end(text), value);
    return {text, result.ptr};
}

template <class To, class From>
std::optional<To> convert(const std::optional<From>& value)
{
    return value ? std::optional(static_cast<To>(*value)) : std::nullopt;
}

} // namespace

std::span<const tagged_value_t> tagged_value_t::elements() const
{
    const auto* array = std::get_if<array_t>(&value_);
    return array ? **array : std::span<const tagged_value_t>();
}

std::span<const tagged_member_t> tagged_value_t::members() const
{
    const auto* object = std::get_if<object_t>(&value_);
    return object ? **object : std::span<const tagged_member_t>();
}

std::span<const std::uint8_t> tagged_value_t::bytes() const
{
    const auto* binary = std::get_if<binary_t>(&value_);
    return binary ? **binary : std::span<const std::uint8_t>();
}

std::size_t tagged_value_t::size() const
{
    return is_array() ? elements().size() : members().size();
}

const tagged_value_t* tagged_value_t::find(std::string_view key) const
{
    const auto all = members();
    const auto member = std::ranges::find(all, key, &tagged_member_t::key);
    return member != all.end() ? &member->value : nullptr;
}

const tagged_value_t& tagged_value_t::operator[](std::string_view key) const
{
    const tagged_value_t* value = find(key);
    return value ? *value : no_value;
}

const tagged_value_t& tagged_value_t::operator[](std::size_t index) const
{
    return index < elements().size() ? elements()[index] : no_value;
}

tagged_value_t tagged_value_t::as_number() const
{
    const auto* text = std::get_if<text_t>(&value_);
    if (!text)
        return *this;

    const std::string_view digits = std::string_view(**text).substr((*text)->starts_with('+'));
    if (const auto value = parse_number<std::int64_t>(digits))
        return tagged_value_t(std::in_place, *value);
    if (const auto value = parse_number<std::uint64_t>(digits))
        return tagged_value_t(std::in_place, *value);
    if (const auto value = parse_number<double>(digits))
        return tagged_value_t(std::in_place, *value);
    return {};
}

std::optional<std::uint64_t> tagged_value_t::get_uint64() const
{
    const tagged_value_t number = as_number();
    if (const auto* value = std::get_if<std::int64_t>(&number.value_))
        return *value;
    if (const auto* value = std::get_if<std::uint64_t>(&number.value_))
        return *value;
    if (const auto* value = std::get_if<double>(&number.value_)) {
        const bool only_fits_unsigned = *value >= 0x1p63 && *value < 0x1p64;
        return only_fits_unsigned ? static_cast<std::uint64_t>(*value) : real_to_int64(*value);
    }
    return {};
}

std::optional<std::int64_t> tagged_value_t::get_int64() const
{
    return convert<std::int64_t>(get_uint64());
}

std::optional<std::uint32_t> tagged_value_t::get_uint() const
{
    return convert<std::uint32_t>(get_uint64());
}

std::optional<std::int32_t> tagged_value_t::get_int() const
{
    const tagged_value_t number = as_number();
    if (const auto* value = std::get_if<double>(&number.value_))
        return real_to_int(*value);
    return convert<std::int32_t>(number.get_uint64());
}

std::optional<double> tagged_value_t::get_double() const
{
    const tagged_value_t number = as_number();
    if (const auto* value = std::get_if<std::int64_t>(&number.value_))
        return static_cast<double>(*value);
    if (const auto* value = std::get_if<std::uint64_t>(&number.value_))
        return static_cast<double>(*value);
    if (const auto* value = std::get_if<double>(&number.value_))
        return *value;
    return {};
}

std::optional<float> tagged_value_t::get_float() const
{
    return convert<float>(get_double());
}

std::optional<bool> tagged_value_t::get_bool() const
{
    if (is_bool())
        return std::get<bool>(value_);
    return is_number() ? std::optional(*get_double() != 0) : std::nullopt;
}

std::optional<std::string> tagged_value_t::as_string() const
{
    if (is_string())
        return *std::get<text_t>(value_);
    if (is_null())
        return "null";
    if (is_bool())
        return std::get<bool>(value_) ? "true" : "false";
    if (is_signed())
        return std::to_string(std::get<std::int64_t>(value_));
    if (is_unsigned())
        return std::to_string(std::get<std::uint64_t>(value_));
    if (is_real())
        return real_text(std::get<double>(value_));
    return {};
}

std::optional<std::u16string> tagged_value_t::as_wide() const
{
    const auto text = as_string();
    return text ? std::optional(utf8_to_wide(*text)) : std::nullopt;
}

std::int32_t tagged_member_t::key_as_int() const
{
    return leading_int(key);
}
