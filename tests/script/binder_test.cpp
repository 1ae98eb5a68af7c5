#include "script/binder.h"

#include "support/script/script_rig.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace script {
namespace {

void bind_probes(lua_State* state)
{
    Binder bind(state);
    bind("none", [] {});
    bind("int", [](int value) { return value; });
    bind("unsigned", [](std::uint32_t value) { return value; });
    bind("flag", [](bool value) { return value; });
    bind("text", [](const char* value) { return value; });
    bind("wide", [](std::u16string_view value) { return std::pair(value, value.size()); });
    bind("both",
         [](const std::string& a, float b) { return std::tuple(a, b, std::optional<int>()); });
    bind("yes_no", [](int value) { return BoolObject{value}; });
    bind("icon", [] { return UserIconInfo{4, 2, 32}; });
    bind("throws", [](std::string) -> int { throw std::domain_error("no such floor"); });
}

class Binding : public testing::Test {
protected:
    support::script_rig_t lua{bind_probes};
};

TEST_F(Binding, ConvertsArgumentsAndResults)
{
    const std::pair<const char*, const char*> cases[] = {
        {"none()", ""},
        {"int(2.9), int(-2.9), int('12')", "2 -2 12"},
        {"int(0/0), int(3e9)", "-2147483648 -2147483648"},
        {"unsigned(0xFF0090FF), unsigned(-1)", "4278227199 4294967295"},
        {"flag(true), flag(nil)", "true false"},
        {"text(12), text(nil)", "12 nil"},
        {"wide('é𝄞')", "é𝄞 3"},
        {"wide(nil)", " 0"},
        {"both(nil, 0.5)", " 0.5 nil"},
        {"tolua.type(yes_no(0)), yes_no(0) and 'true'", "BOOL true"},
    };
    for (const auto& [call, results] : cases)
        EXPECT_EQ(lua.eval(call), results) << call;
}

TEST_F(Binding, NamesTheFirstWrongArgumentAndWhereItWasGiven)
{
    const std::pair<std::string, std::string> cases[] = {
        {"none(nil)", "#1 is 'nil'; '[no object]'"},
        {"int(1, 2)", "#2 is 'number'; '[no object]'"},
        {"int(nil)", "#1 is 'nil'; 'number'"},
        {"int('x')", "#1 is 'string'; 'number'"},
        {"int(icon())", "#1 is 'USERICONINF'; 'number'"},
        {"int(USERICONINF)", "#1 is 'class USERICONINF'; 'number'"},
        {"flag(1)", "#1 is 'number'; 'boolean'"},
        {"flag()", "#1 is '[no object]'; 'boolean'"},
        {"text()", "#1 is '[no object]'; 'string'"},
        {"both({}, {})", "#1 is 'table'; 'string'"},
        {"both('a')", "#2 is '[no object]'; 'number'"},
    };
    for (const auto& [call, fault] : cases) {
        const std::string expected = "SCRIPT RUNTIME ERROR\ntest:2: error in function '" +
                                     call.substr(0, call.find('(')) + "'.\n     argument " + fault +
                                     " expected.\n";
        EXPECT_EQ(lua.run("\n" + call).substr(0, expected.size()), expected);
    }
}

TEST_F(Binding, AnExceptionOfTheGameIsAScriptError)
{
    EXPECT_NE(lua.run("throws(string.rep('x', 99))").find("no such floor"), std::string::npos);
}

TEST_F(Binding, AUserIconIsARecordOfThreeNumbers)
{
    EXPECT_EQ(lua.run("i = icon(); i.size = 7.9; return i.div_x, i.div_y, i.size"), "4 2 7");
    EXPECT_NE(lua.run("i.div_x = 'wide'")
                  .find("invalid type in variable assignment.\n"
                        "     value is 'string'; 'number' expected."),
              std::string::npos);
    EXPECT_NE(
        lua.run("USERICONINF['.get'].size({})").find("invalid 'self' in accessing variable 'size'"),
        std::string::npos);
}

} // namespace
} // namespace script
