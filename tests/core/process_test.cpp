#include "core/process.h"

#include "core/app_state.h"
#include "core/core.h"
#include "core/core_process.h"
#include "core/system_menu_listeners.h"
#include "core/toplevel_draw_list.h"

#include <gtest/gtest.h>

#include <functional>

namespace pellmar {
namespace {

std::string trace;

struct Screen : CProcess {
    using CProcess::CProcess;

    int update(double dt) override
    {
        trace += name() + (dt > 0 ? "+ " : "0 ");
        if (const auto action = std::exchange(once, nullptr))
            action();
        return lets_below_run;
    }
    int draw() override
    {
        trace += name() + "# ";
        return 1;
    }

    std::function<void()> once;
    int lets_below_run = 0;
};

std::string names()
{
    std::string text;
    for (const CProcess* process : ProcessStack::all())
        text += process->name() + " ";
    return text;
}

class Processes : public testing::Test {
protected:
    Processes() { trace.clear(); }
    ~Processes() override
    {
        process::immediate::camp_process_record.release();
        process::stepping::battle_process.release();
    }
};

TEST_F(Processes, ANewTopIsUpdatedAtOnceWithoutTime)
{
    Screen bottom("A");
    bottom.once = [] {
        auto* const brief = new Screen("B");
        brief->once = [brief] { brief->Release(); };
    };
    ProcessStack::update(0.1);
    EXPECT_EQ(trace, "A+ B0 A0 ");
    EXPECT_EQ(names(), "A ");
}

TEST_F(Processes, TheSystemMenuDecidesWhetherTheGameRuns)
{
    Screen game("Game");
    Screen menu(process_name::system_menu);
    menu.update_enabled = false;
    ProcessStack::update(0.1);
    menu.lets_below_run = 1;
    ProcessStack::update(0.1);
    EXPECT_EQ(trace, "SystemMenu+ SystemMenu+ Game+ ");
}

TEST_F(Processes, TheCampDrawsOverItsCallerAndEndsWithItsLastMenu)
{
    Screen script(process_name::script);
    auto menu = std::make_shared<int>();
    const auto factory = [&] {
        auto core = pre_shared::make<core::core_t>();
        core->draw_below = true;
        core->lifelines.push(menu);
        return core;
    };
    EXPECT_EQ(process::immediate::start_camp_process(factory), 1);
    EXPECT_EQ(process::immediate::start_camp_process(factory), -1);
    ProcessStack::draw();
    EXPECT_EQ(trace, "Script# ");
    EXPECT_EQ(names(), "Script Camp ");

    menu.reset();
    ProcessStack::draw();
    EXPECT_EQ(names(), "Script ");
    EXPECT_EQ(process::immediate::camp_process_record.body(), nullptr);
}

TEST_F(Processes, ABattleIsPreparedUnderItsScriptAndGivesTheTopBack)
{
    struct battle_t : core::stepping::core_t {
        using core::stepping::core_t::core_t;
        void on_start() override { trace += "start "; }
        void on_stop() override { trace += "stop "; }
    };
    auto& battle = process::stepping::battle_process;
    Screen script(process_name::script);
    battle.start([] { return pre_shared::make<battle_t>(); });
    EXPECT_EQ(names(), "Battle Script ");

    auto main_node = std::make_shared<int>();
    battle.system<battle_t>()->lifelines.push(main_node);
    battle.body()->draw_enabled = true;
    battle.run();
    battle.run();
    ProcessStack::draw();
    EXPECT_EQ(names(), "Script Battle ");

    main_node.reset();
    ProcessStack::draw();
    EXPECT_EQ(names(), "Battle Script ");
    EXPECT_EQ(trace, "start stop ");
    EXPECT_FALSE(battle.body()->update_enabled);
}

TEST_F(Processes, AScreenReleasedByItsOwnNodeLastsUntilTheStepIsOver)
{
    auto& camp = process::immediate::camp_process_record;
    camp.start([] { return pre_shared::make<core::core_t>(); });
    const std::weak_ptr core = camp.system<core::core_t>();
    const auto node = core.lock()->add(advancer::make_node(0, [&](const auto&) {
        camp.release();
        camp.release();
        EXPECT_FALSE(core.expired());
    }));
    ProcessStack::update(0.1);
    EXPECT_TRUE(core.expired());
    EXPECT_EQ(ProcessStack::top(), nullptr);
}

void note_menu(bool, bool, void* name)
{
    trace += *static_cast<char*>(name);
}

TEST_F(Processes, SystemMenuListenersMayComeAndGoWhileTheyAreTold)
{
    static char a = 'a', b = 'b', c = 'c';
    const SystemMenuListener swap_b_for_c = [](bool opening, bool, void*) {
        if (opening && RemoveSystemMenuListener(note_menu, &b))
            AddSystemMenuListener(note_menu, &c);
    };
    AddSystemMenuListener(note_menu, &a);
    AddSystemMenuListener(swap_b_for_c, nullptr);
    AddSystemMenuListener(note_menu, &b);
    NotifySystemMenuListeners(true, false);
    NotifySystemMenuListeners(false, false);
    EXPECT_EQ(trace, "a"
                     "ca");

    RemoveSystemMenuListener(note_menu, &a);
    RemoveSystemMenuListener(note_menu, &c);
    RemoveSystemMenuListener(swap_b_for_c, nullptr);
}

TEST_F(Processes, TopLevelDrawingKeepsItsOrderAndSkipsWhatWasRemoved)
{
    ToplevelDrawList list;
    const int doomed = 0;
    list.add(2, &doomed, [] { trace += 'x'; });
    list.add(1, nullptr, [] { trace += 'b'; });
    list.add(1, nullptr, [&] { list.remove(&doomed); });
    list.add(-1, nullptr, [] { trace += 'a'; });
    list.draw();
    EXPECT_EQ(trace, "ab");
}

TEST(TypedText, KeepsTheLastCharactersAndGivesAWordOnce)
{
    TypedText text;
    for (const char16_t character : std::u16string(100, u'x') + u"LoSe")
        text.append(character);
    EXPECT_EQ(text.view().size(), 79u);
    EXPECT_FALSE(text.take_word("win"));
    EXPECT_TRUE(text.take_word("lose"));
    EXPECT_FALSE(text.take_word("lose"));
}

} // namespace
} // namespace pellmar
