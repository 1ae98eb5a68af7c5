#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace any {

/// What a menu row carries for its owner: nothing, a truth value, an integer, a text, or an object
/// of any copyable type. A value that was moved from is empty.
class CAny {
public:
    enum class Kind : std::uint8_t { empty, boolean, integer, text, object };

    CAny() = default;
    /// Enumerations count as integers.
    template <class T>
    requires(std::integral<T> || std::is_enum_v<T>) CAny(T value)
    {
        if constexpr (std::same_as<T, bool>)
            value_ = value;
        else
            value_ = static_cast<std::int64_t>(value);
    }
    CAny(std::u16string text) : value_(std::move(text)) {}

    template <class T>
    static CAny of(T object)
    {
        CAny result;
        result.value_.emplace<Object>().held = std::move(object);
        return result;
    }

    CAny(const CAny&) = default;
    CAny& operator=(const CAny&) = default;
    CAny(CAny&& other) noexcept : value_(std::exchange(other.value_, {})) {}
    CAny& operator=(CAny&& other) noexcept
    {
        value_ = std::exchange(other.value_, {});
        return *this;
    }

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool empty() const { return kind() == Kind::empty; }
    bool is_boolean() const { return kind() == Kind::boolean; }
    bool is_integer() const { return kind() == Kind::integer; }

    /// False for any other kind.
    bool boolean() const { return is_boolean() && std::get<bool>(value_); }
    /// `otherwise` for any other kind.
    std::int64_t integer64(std::int64_t otherwise = 0) const
    {
        return is_integer() ? std::get<std::int64_t>(value_) : otherwise;
    }
    std::int32_t integer(std::int32_t otherwise = 0) const
    {
        return static_cast<std::int32_t>(integer64(otherwise));
    }
    /// Null for any other kind.
    const std::u16string* text() const { return std::get_if<std::u16string>(&value_); }

    /// The object that `of` was given, or null when there is none of exactly this type.
    template <class T>
    const T* get() const
    {
        const Object* object = std::get_if<Object>(&value_);
        return object ? std::any_cast<T>(&object->held) : nullptr;
    }
    template <class T>
    T* get()
    {
        return const_cast<T*>(std::as_const(*this).get<T>());
    }
    template <class T>
    bool holds() const
    {
        return get<T>() != nullptr;
    }

private:
    struct Object {
        std::any held;
    };

    /// In the order of `Kind`.
    std::variant<std::monostate, bool, std::int64_t, std::u16string, Object> value_;
};

} // namespace any
