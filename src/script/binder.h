#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

struct lua_State;

/// Makes script functions of C++ ones. The kinds of the arguments come from the signature:
///
///     bind("SetVar", SetScriptVar);
///     bind("_twice", [](int n) { return 2 * n; });
///
/// | parameter                                  | takes                                           |
/// |--------------------------------------------|-------------------------------------------------|
/// | integers, enumerations, `float`, `double`  | a number, or a text that reads as one           |
/// | `bool`                                     | a boolean or nil                                |
/// | `std::string_view`, `std::string`          | a text (UTF-8), a number, or nil as empty       |
/// | `const char*`                              | the same, but nil is null                       |
/// | `std::u16string_view`, `const char16_t*`...| the same, converted from UTF-8; nil is empty    |
/// | `AnsiText`                                 | the same, converted from the ANSI code page     |
///
/// Every argument is required, and one too many is an error. A result is any of those types (a null
/// text is nil), an object below, a `std::optional` (nil when empty), or a `std::tuple` or
/// `std::pair` for several.
namespace script {

struct AnsiText {
    std::u16string wide;
};

/// A result that reaches the script as a userdata of type "BOOL", and so is always true there.
struct BoolObject {
    std::int32_t value = 0;
};

/// A result that reaches the script as a userdata of type "const"; null gives nil.
struct ConstObject {
    const void* address = nullptr;
};

/// A result that reaches the script as a "USERICONINF" with these three fields.
struct UserIconInfo {
    std::int32_t div_x = 0;
    std::int32_t div_y = 0;
    std::int32_t size = 0;
};

namespace detail {

enum class Kind : std::uint8_t {
    string,
    number,
    boolean,
};

using AnyFunction = void (*)();
using NativeFunction = int (*)(lua_State*);

/// Raises the argument error unless the call has exactly such arguments. Returns the bound
/// function.
AnyFunction check_call(lua_State* state, std::span<const Kind> kinds);
/// Turns an exception of the game into a script error.
int raise(lua_State* state, const std::exception& error);

double read_number(lua_State* state, int index);
std::int32_t read_int(lua_State* state, int index);
std::uint32_t read_unsigned(lua_State* state, int index);
bool read_bool(lua_State* state, int index);
const char* read_text(lua_State* state, int index);
const char16_t* read_wide_text(lua_State* state, int index);
AnsiText read_ansi_text(lua_State* state, int index);

template <class T>
concept number = (std::is_arithmetic_v<T> || std::is_enum_v<T>)&&!std::same_as<T, bool>;

template <class T>
constexpr Kind kind_of = std::same_as<T, bool> ? Kind::boolean
                         : number<T>           ? Kind::number
                                               : Kind::string;

template <class T>
T read(lua_State* state, int index)
{
    if constexpr (std::same_as<T, bool>)
        return read_bool(state, index);
    else if constexpr (std::floating_point<T>)
        return static_cast<T>(read_number(state, index));
    else if constexpr (std::is_enum_v<T>)
        return static_cast<T>(read<std::underlying_type_t<T>>(state, index));
    else if constexpr (std::unsigned_integral<T>)
        return static_cast<T>(read_unsigned(state, index));
    else if constexpr (std::integral<T>)
        return static_cast<T>(read_int(state, index));
    else if constexpr (std::same_as<T, AnsiText>)
        return read_ansi_text(state, index);
    else if constexpr (std::same_as<T, const char*>)
        return read_text(state, index);
    else if constexpr (std::constructible_from<T, const char16_t*>)
        return T(read_wide_text(state, index));
    else {
        const char* const text = read_text(state, index);
        return T(text ? text : "");
    }
}

// Each `push` answers the number of values that it pushed.
int push(lua_State* state, std::nullopt_t);
int push(lua_State* state, bool value);
int push(lua_State* state, double value);
int push(lua_State* state, std::string_view text);
int push(lua_State* state, std::u16string_view text);
int push(lua_State* state, const char* text);
int push(lua_State* state, const char16_t* text);
int push(lua_State* state, BoolObject object);
int push(lua_State* state, ConstObject object);
int push(lua_State* state, const UserIconInfo& object);

template <number T>
int push(lua_State* state, T value)
{
    return push(state, static_cast<double>(value));
}

template <class T>
int push(lua_State* state, const std::optional<T>& value)
{
    return value ? push(state, *value) : push(state, std::nullopt);
}

template <class Tuple>
requires(std::tuple_size<Tuple>::value > 0) int push(lua_State* state, const Tuple& values)
{
    std::apply([state](const auto&... value) { (push(state, value), ...); }, values);
    return std::tuple_size_v<Tuple>;
}

template <class Result, class... Args, std::size_t... I>
int invoke(lua_State* state, Result (*function)(Args...), std::index_sequence<I...>)
{
    if constexpr (std::is_void_v<Result>) {
        function(read<std::remove_cvref_t<Args>>(state, I + 1)...);
        return 0;
    } else {
        return push(state, function(read<std::remove_cvref_t<Args>>(state, I + 1)...));
    }
}

/// Shared by all bindings of one signature.
template <class Result, class... Args>
int thunk(lua_State* state)
{
    const std::initializer_list<Kind> kinds = {kind_of<std::remove_cvref_t<Args>>...};
    const auto function = reinterpret_cast<Result (*)(Args...)>(check_call(state, kinds));
    try {
        return invoke(state, function, std::index_sequence_for<Args...>());
    } catch (const std::exception& error) {
        return raise(state, error);
    }
}

} // namespace detail

/// Installs globals in a Lua state.
class Binder {
public:
    /// Opens the binding run time in `state`, with the types of the result objects.
    explicit Binder(lua_State* state);
    Binder(const Binder&) = delete;
    Binder& operator=(const Binder&) = delete;
    ~Binder();

    template <class Result, class... Args>
    void operator()(const char* name, Result (*function)(Args...))
    {
        add(name, detail::thunk<Result, Args...>, reinterpret_cast<detail::AnyFunction>(function));
    }

    /// For a lambda that captures nothing.
    template <class Lambda>
    requires std::is_class_v<Lambda>
    void operator()(const char* name, Lambda lambda) { (*this)(name, +lambda); }

    /// A function that is written against the Lua stack, and checks for itself.
    void native(const char* name, detail::NativeFunction function);
    void constant(const char* name, double value);
    /// A global that is read through `getter` and has no setter.
    void variable(const char* name, detail::NativeFunction getter);

    lua_State* state() const { return state_; }

private:
    void add(const char* name, detail::NativeFunction thunk, detail::AnyFunction function);

    lua_State* state_;
};

} // namespace script
