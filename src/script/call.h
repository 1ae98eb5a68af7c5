#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

struct lua_State;

/// A plain value on its way to or from a script: nil, a boolean, a number or a UTF-8 text.
using ScriptValue = std::variant<std::monostate, bool, double, std::string>;

namespace pellmar::lua {

/// One call of a script's function from the game:
///
///     lua::call_t call("BTL_GetStageRank");
///     call.run(stage);
///     return call.integer();
///
/// An error in the function is reported. Where there is no host, no such function or no such
/// result, results read as 0, false and empty. The Lua stack is put back when the object goes.
class call_t {
public:
    /// A global function of the host's state.
    explicit call_t(std::string_view function);
    /// `state` is the host's, or null.
    call_t(lua_State* state, std::string_view function);
    /// A function in a global table.
    call_t(lua_State* state, std::string_view table, std::string_view function);
    call_t(const call_t&) = delete;
    call_t& operator=(const call_t&) = delete;
    ~call_t();

    bool exists() const { return exists_; }

    /// Calls the function, once; true when it exists and did not fail.
    template <class... Args>
    bool run(const Args&... arguments)
    {
        if (!exists_)
            return false;
        (push(arguments), ...);
        return invoke(sizeof...(Args));
    }

    int result_count() const { return result_count_; }
    /// Results count from 0.
    std::int32_t integer(int result = 0) const;
    double number(int result = 0) const;
    bool boolean(int result = 0) const;
    std::string text(int result = 0) const;
    /// Nil for a result that is not plain.
    ScriptValue value(int result = 0) const;

    /// Where a result stands on the Lua stack, for reading a table; 0 when there is no such result.
    int stack_index(int result = 0) const;
    lua_State* state() const { return state_; }

private:
    void push(bool value);
    void push(std::int32_t value) { push(static_cast<double>(value)); }
    void push(std::uint32_t value) { push(static_cast<double>(value)); }
    void push(double value);
    void push(std::string_view value);
    void push(const char* value) { push(std::string_view(value)); }
    void push(const std::string& value) { push(std::string_view(value)); }
    void push(const ScriptValue& value);
    bool invoke(int arguments);

    lua_State* state_;
    int base_ = 0;
    int result_count_ = 0;
    bool exists_ = false;
};

} // namespace pellmar::lua
