#include "script/lua_script.h"

#include "core/core.h"
#include "core/core_process.h"
#include "script/binder.h"
#include "script/call.h"
#include "script/host_library.h"
#include "script/lua.h"
#include "script/script_events.h"
#include "script/script_process.h"
#include "script/variables.h"
#include "support/corex/game_files.h"
#include "support/corex/log_capture.h"
#include "support/script/script_rig.h"

#include <gtest/gtest.h>

namespace {

using namespace pellmar;

/// Labels are coroutines; `note` leaves a trace.
constexpr std::string_view library = R"(
    trace = ""
    function note(text) trace = trace .. text .. " " end
    function script(name, labels)
        local thread
        _G["_" .. name .. "_exist_"] = function(label) return labels[label] ~= nil end
        _G["_" .. name .. "_jump_"] = function(label) thread = coroutine.create(labels[label]) end
        _G["_" .. name .. "_loop_"] = function()
            local running = thread
            coroutine_resume(running)
            return coroutine.status(thread) == "dead" and "e" or "c"
        end
    end)";

void bind_flow(lua_State* state)
{
    script::Binder bind(state);
    bind("call", CallScript);
    bind("jump", JumpScript);
    bind("load_game", [](std::u16string_view script) {
        InitScriptSystem();
        if (ExecScriptEntry(script, "top"))
            CallScriptFunction("load_init");
    });
}

class Scripts : public testing::Test {
protected:
    Scripts() { lua.run(library); }
    ~Scripts() override { process::stepping::battle_process.release(); }

    void add(std::u16string name, std::string_view source)
    {
        files.add(u"script\\" + name + u".lua", source);
    }

    /// Runs a frame and answers what the scripts noted.
    std::string frame()
    {
        ProcessStack::update(0.1);
        return lua.run("local text = trace; trace = ''; return text");
    }

    support::test_files_t files;
    support::log_capture_t log;
    support::script_rig_t lua{bind_flow};
};

TEST_F(Scripts, ACalledScriptRunsInAProcessOfItsOwnAndTheCallerGoesOn)
{
    add(u"main", R"(script("main", {
        top = function() note "a"; call("side-quest", "go"); coroutine.yield(); jump "last" end,
        last = function() note "d" end}))");
    add(u"side-quest", R"(script("side_quest", {
        go = function() note "b"; coroutine.yield(); note "c" end}))");

    ASSERT_TRUE(CallScript(u"main", "top"));
    EXPECT_EQ(frame(), "a b ");
    EXPECT_EQ(ProcessStack::all().size(), 2u);
    EXPECT_EQ(std::u16string(GetScriptStackName(0)), u"side-quest");
    EXPECT_STREQ(GetScriptStackLabel(1), "top");
    EXPECT_EQ(GetScriptStackName(2), nullptr);

    EXPECT_EQ(frame(), "c ");
    EXPECT_STREQ(GetScriptStackLabel(), "last");
    EXPECT_EQ(frame(), "d ");
    EXPECT_EQ(ProcessStack::top(), nullptr);
    EXPECT_EQ(log.text(), "");
}

TEST_F(Scripts, ALoadInsideACallChangesTheScriptWhenTheCallReturns)
{
    add(u"title", R"(script("title", {
        top = function() load_game "saved"; note "still"; coroutine.yield(); note "never" end}))");
    add(u"saved", R"(script("saved", {top = function() note "resumed"; coroutine.yield() end})
        function load_init() note "init" end)");
    SetScriptVar("Gold", 5);
    CallScript(u"title", "top");
    CallScript(u"", "top");

    EXPECT_EQ(frame(), "still init resumed ");
    EXPECT_EQ(GetScriptStackSize(), 1u);
    EXPECT_EQ(GetScriptVar("Gold"), 5);
}

TEST_F(Scripts, TheLoopRestsWhileTheStageWaitsOrTheSystemMenuIsOpen)
{
    struct Stage : ScriptStage {
        void update(double) override {}
        bool is_waiting() const override { return waiting; }
        void draw(bool) override {}
        int on_message(const WindowMessage&) override { return 1; }
        bool waiting = true;
    } stage;
    struct Menu : CProcess {
        Menu() : CProcess(process_name::system_menu) {}
        int update(double) override { return 1; }
        int draw() override { return 1; }
    };
    script_environment.stage = &stage;
    add(u"main", R"(script("main", {top = function() note "ran" end}))");
    CallScript(u"main", "top");

    EXPECT_EQ(frame(), "");
    stage.waiting = false;
    {
        const Menu menu;
        EXPECT_EQ(frame(), "");
    }
    EXPECT_EQ(frame(), "ran ");
}

TEST_F(Scripts, FaultsAreReportedWithTheirPlaceAndEndTheScript)
{
    const std::string starts = "function _bad_exist_() return true end function _bad_jump_() end\n";
    const std::pair<std::string, std::string> cases[] = {
        {"\nif then", "SCRIPT SYNTAX ERROR\nbad.lua:2:"},
        {"\x1BLua", "SCRIPT FILE ERROR\nbad.lua"},
        {"error({})", "SCRIPT RUNTIME ERROR\n(the error is a table)\ncall stack:"},
        {starts + "function _bad_loop_() return 'x' end", "_bad_loop_ is missing, or answered"},
        {starts + "function _bad_loop_() return 1 + _bad_loop_() end", "bad.lua:2: stack overflow"},
        {"function deep() local x = nil + 1 end\nscript('bad', {top = function() deep() end})",
         "call stack:\n  bad.lua:1: in 'deep'\n  bad.lua:2\n"},
    };
    for (const auto& [source, report] : cases) {
        const int errors = LuaScript::Get()->error_count();
        log.clear();
        add(u"bad", source);
        InitScriptSystem();
        CallScript(u"bad", "top");
        frame();
        EXPECT_TRUE(log.contains(report)) << log.text();
        EXPECT_EQ(LuaScript::Get()->error_count(), errors + 1) << source;
        EXPECT_EQ(GetScriptStackSize(), 0u);
        EXPECT_EQ(lua_gettop(GetScriptState()), 0);
    }
}

TEST_F(Scripts, WhatIsMissingIsNamedAndStartsNothing)
{
    add(u"main", R"(script("main", {top = function() end}))");
    EXPECT_TRUE(ScriptExists(u"main", "top"));
    EXPECT_FALSE(ScriptExists(u"other", "top"));
    EXPECT_FALSE(StartScript(u"main", "bottom", ": CallScript:"));
    EXPECT_FALSE(JumpScript("top"));
    EXPECT_FALSE(LoadScript(u"other"));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "script: CallScript:: main [bottom] is not found.",
                               "error: JumpScript: script is not found. [top]",
                               "error: LoadScript: script is not found. \\script\\other.lua"}));
    EXPECT_EQ(ProcessStack::top(), nullptr);
}

TEST_F(Scripts, ACallFromTheGameLeavesTheStackAsItWas)
{
    lua.run("function rank(n, s) return n + 1.5, s end; hooks = {bad = function() error 'x' end}");
    {
        lua::call_t call("rank");
        ASSERT_TRUE(call.run(2, "two"));
        EXPECT_EQ(call.integer(), 3);
        EXPECT_EQ(call.value(1), ScriptValue("two"));
        EXPECT_EQ(call.value(2), ScriptValue());
    }
    EXPECT_FALSE(lua::call_t("absent").run(1));
    EXPECT_FALSE(lua::call_t(nullptr, "rank").run(1));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(lua::call_t(GetScriptState(), "hooks", "bad").run());
    EXPECT_TRUE(log.contains("SCRIPT RUNTIME ERROR"));
    EXPECT_EQ(lua_gettop(GetScriptState()), 0);
}

TEST_F(Scripts, TheHostsOwnFunctions)
{
    script_environment.arguments = {"wendrel", "camp"};
    EXPECT_EQ(lua.eval("_argc(), _argv(1), _argv(2)"), "2 camp nil");
    EXPECT_EQ(lua.eval("bit.band(0xFFFFFFFF, -2, 7), bit.bxor(5, 1), bit.bnot(0)"), "6 4 -1");
    EXPECT_EQ(lua.eval("bit.lshift(1, 4), bit.rshift(-1, 28), bit.lshift(1, 32)"), "16 15 0");
    EXPECT_EQ(lua.eval("flag.test(6, 2), flag.set(6, 1), flag.clear(6, 2)"), "true 7 4");
    EXPECT_EQ(lua.eval("coroutine_resume(coroutine.create(function(a) return a, 2 end), 1)"),
              "true 1 2");
    lua.run("print('é', nil, 1)");
    EXPECT_EQ(log.text(), "é\tnil\t1\n");

    int registrations = 0;
    for (int i = 0; i < 2; ++i)
        bind_to_global_for_lua(GetScriptState(), "once", [&](lua_State*) { ++registrations; });
    EXPECT_EQ(registrations, 1);
}

TEST_F(Scripts, AScreensEventsRunOneAtATimeAndHoldItsEndBack)
{
    struct battle_t : core::stepping::core_t, core::has_adv_t {
        explicit battle_t(const std::shared_ptr<battle_t>& self)
            : core::stepping::core_t(self), has_adv_t(static_cast<core::core_t&>(*this))
        {
        }
    };
    add(u"battle", R"(script("battle", {kill = function() note "kill"; coroutine.yield() end}))");
    auto& process = process::stepping::battle_process;
    process.start([] { return pre_shared::make<battle_t>(); });
    process.run();

    const auto battle = process.system<battle_t>();
    const auto note = [this](std::string text) {
        return [this, text] { lua.run("note '" + text + "'"); };
    };
    battle->push_script_event({u"", "absent", note("<0"), note("0>")});
    battle->push_script_event({u"", "kill", note("<1"), note("1>")});
    battle->push_script_event({u"", "kill", note("<2"), note("2>")});

    EXPECT_EQ(frame(), "<0 0> <1 kill ");
    EXPECT_EQ(frame(), "1> <2 kill ");
    EXPECT_TRUE(battle->draw());
    EXPECT_EQ(frame(), "2> ");
    EXPECT_FALSE(battle->draw());
}

TEST(ScriptVariables, TheSaveSectionRoundTripsAndABrokenOneChangesNothing)
{
    ScriptVariables saved;
    saved.set_pair("b", 7, -2);
    saved.set_real("a", 1.5);
    byte_writer_t writer;
    saved.write(writer);
    using namespace std::string_view_literals;
    EXPECT_EQ(text_of_bytes(writer.data()), "SCR \1\0\0\0\x20\0\0\0"
                                            "a\0\0\0\0\0\0\0\xF8\x3F"
                                            "b\0\7\0\0\0\xFE\xFF\xFF\xFF"sv);

    ScriptVariables loaded;
    loaded.set_integer("old", 1);
    for (std::size_t size = 0; size < writer.size(); ++size) {
        byte_reader_t cut(byte_view_t(writer.data()).first(size));
        EXPECT_FALSE(loaded.read(cut));
        EXPECT_TRUE(loaded.contains("old"));
    }
    writer.u8(42);
    byte_reader_t reader(writer.data());
    EXPECT_TRUE(loaded.read(reader));
    EXPECT_EQ(loaded.entries(), saved.entries());
    EXPECT_EQ(reader.u8(), 42);
}

} // namespace
