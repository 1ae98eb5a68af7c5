#include "script/binder.h"

#include "corex/code_page.h"
#include "corex/numbers.h"
#include "corex/work_buffer.h"
#include "script/lua.h"

#include <cstdlib>

namespace script {

namespace {

constexpr int name_upvalue = lua_upvalueindex(1);
constexpr int function_upvalue = lua_upvalueindex(2);

constexpr const char* const_type = "const";
constexpr const char* bool_type = "BOOL";
constexpr const char* user_icon_type = "USERICONINF";

bool has_kind(lua_State* state, int index, detail::Kind kind, tolua_Error& error)
{
    switch (kind) {
    case detail::Kind::string: return tolua_isstring(state, index, 0, &error);
    case detail::Kind::number: return tolua_isnumber(state, index, 0, &error);
    case detail::Kind::boolean: return tolua_isboolean(state, index, 0, &error);
    }
    return false;
}

/// Hands an object to the Lua state, which frees it when it is collected.
int push_owned(lua_State* state, void* object, const char* type)
{
    tolua_pushusertype(state, object, type);
    tolua_register_gc(state, lua_gettop(state));
    return 1;
}

int collect_USERICONINF(lua_State* state)
{
    delete static_cast<UserIconInfo*>(tolua_tousertype(state, 1, nullptr));
    return 0;
}

struct IconField {
    const char* name;
    std::int32_t UserIconInfo::*member;
};

constexpr IconField div_x{"div_x", &UserIconInfo::div_x};
constexpr IconField div_y{"div_y", &UserIconInfo::div_y};
constexpr IconField size{"size", &UserIconInfo::size};

std::int32_t& field_of_self(lua_State* state, const IconField& field)
{
    tolua_Error error;
    void* const self = tolua_isusertype(state, 1, user_icon_type, 0, &error)
                           ? tolua_tousertype(state, 1, nullptr)
                           : nullptr;
    if (!self)
        luaL_error(state, "invalid 'self' in accessing variable '%s'", field.name);
    return static_cast<UserIconInfo*>(self)->*field.member;
}

template <const IconField& field>
void bind_icon_field(lua_State* state)
{
    const auto get = [](lua_State* state) {
        return detail::push(state, field_of_self(state, field));
    };
    const auto set = [](lua_State* state) {
        std::int32_t& value = field_of_self(state, field);
        if (tolua_Error error; !tolua_isnumber(state, 2, 0, &error))
            tolua_error(state, "#vinvalid type in variable assignment.", &error);
        value = detail::read_int(state, 2);
        return 0;
    };
    tolua_variable(state, field.name, get, set);
}

void bind_user_icon_class(lua_State* state)
{
    tolua_cclass(state, user_icon_type, user_icon_type, "", collect_USERICONINF);
    tolua_beginmodule(state, user_icon_type);
    bind_icon_field<div_x>(state);
    bind_icon_field<div_y>(state);
    bind_icon_field<size>(state);
    tolua_endmodule(state);
}

} // namespace

namespace detail {

AnyFunction check_call(lua_State* state, std::span<const Kind> kinds)
{
    tolua_Error error;
    int index = 0;
    bool fits = true;
    for (const Kind kind : kinds)
        fits = fits && has_kind(state, ++index, kind, error);

    if (!fits || !tolua_isnoobj(state, index + 1, &error)) {
        // Not on the Lua stack, where it would pass for the argument that is missing.
        const std::string message =
            std::string("#ferror in function '") + lua_tostring(state, name_upvalue) + "'.";
        tolua_error(state, message.c_str(), &error);
    }
    return reinterpret_cast<AnyFunction>(lua_touserdata(state, function_upvalue));
}

int raise(lua_State* state, const std::exception& error)
{
    return luaL_error(state, "error in function '%s'.\n     %s", lua_tostring(state, name_upvalue),
                      error.what());
}

double read_number(lua_State* state, int index)
{
    return lua_tonumber(state, index);
}

std::int32_t read_int(lua_State* state, int index)
{
    return real_to_int(read_number(state, index));
}

std::uint32_t read_unsigned(lua_State* state, int index)
{
    // Scripts spell colours and masks both ways: 0xFFFFFFFF and -1.
    const double value = read_number(state, index);
    return value >= 0.0 && value < 0x1p32 ? static_cast<std::uint32_t>(value)
                                          : static_cast<std::uint32_t>(real_to_int(value));
}

bool read_bool(lua_State* state, int index)
{
    return lua_toboolean(state, index);
}

const char* read_text(lua_State* state, int index)
{
    return lua_tostring(state, index);
}

const char16_t* read_wide_text(lua_State* state, int index)
{
    return utf8_to_wide_temp(read_text(state, index));
}

AnsiText read_ansi_text(lua_State* state, int index)
{
    return {to_wide(read<std::string_view>(state, index))};
}

int push(lua_State* state, std::nullopt_t)
{
    lua_pushnil(state);
    return 1;
}

int push(lua_State* state, bool value)
{
    lua_pushboolean(state, value);
    return 1;
}

int push(lua_State* state, double value)
{
    lua_pushnumber(state, value);
    return 1;
}

int push(lua_State* state, std::string_view text)
{
    lua_pushlstring(state, text.empty() ? "" : text.data(), text.size());
    return 1;
}

int push(lua_State* state, std::u16string_view text)
{
    return push(state, wide_to_utf8(text));
}

int push(lua_State* state, const char* text)
{
    return text ? push(state, std::string_view(text)) : push(state, std::nullopt);
}

int push(lua_State* state, const char16_t* text)
{
    return text ? push(state, std::u16string_view(text)) : push(state, std::nullopt);
}

int push(lua_State* state, BoolObject object)
{
    return push_owned(state, tolua_copy(state, &object.value, sizeof object.value), bool_type);
}

int push(lua_State* state, ConstObject object)
{
    tolua_pushusertype(state, const_cast<void*>(object.address), const_type);
    return 1;
}

int push(lua_State* state, const UserIconInfo& object)
{
    return push_owned(state, new UserIconInfo(object), user_icon_type);
}

} // namespace detail

Binder::Binder(lua_State* state) : state_(state)
{
    tolua_open(state_);
    for (const char* type : {const_type, user_icon_type, bool_type})
        tolua_usertype(state_, type);
    tolua_module(state_, nullptr, 1);
    tolua_beginmodule(state_, nullptr);
    bind_user_icon_class(state_);
}

Binder::~Binder()
{
    tolua_endmodule(state_);
}

void Binder::native(const char* name, detail::NativeFunction function)
{
    tolua_function(state_, name, function);
}

void Binder::constant(const char* name, double value)
{
    tolua_constant(state_, name, value);
}

void Binder::variable(const char* name, detail::NativeFunction getter)
{
    tolua_variable(state_, name, getter, nullptr);
}

void Binder::add(const char* name, detail::NativeFunction thunk, detail::AnyFunction function)
{
    lua_pushstring(state_, name);
    lua_pushlightuserdata(state_, reinterpret_cast<void*>(function));
    lua_pushcclosure(state_, thunk, 2);
    lua_setglobal(state_, name);
}

} // namespace script
