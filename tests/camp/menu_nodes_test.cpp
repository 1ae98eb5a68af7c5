// The menu tree of a camp visit: what each result closes, and the cursor memory of a rebuild.

#include "camp/node.h"
#include "camp/system.h"
#include "support/camp/camp_rig.h"
#include "ui/widget/menu/menu.h"

#include <gtest/gtest.h>

namespace pellmar::camp {
namespace {

using support::test_menu_t;

class CampMenuNodes : public testing::Test {
protected:
    CampMenuNodes()
    {
        rig.open();
        command = rig.facility->first.lock();
        // command <- first <- second <- third
        std::vector<std::shared_ptr<test_menu_t>> made{command};
        for (int depth = 0; depth < 3; ++depth)
            made.push_back(rig.menu(made.back()));
        weak.assign(made.begin(), made.end());
    }

    /// Which of command, first, second, third still live.
    std::vector<bool> alive() const
    {
        std::vector<bool> live;
        for (const auto& node : weak)
            live.push_back(!node.expired());
        return live;
    }

    std::shared_ptr<test_menu_t> at(int depth) const { return weak[depth].lock(); }

    support::camp_rig_t rig;
    std::shared_ptr<test_menu_t> command;
    std::vector<std::weak_ptr<test_menu_t>> weak;
};

TEST_F(CampMenuNodes, EachMenuKnowsItsAncestorsAndStandsRightOfItsParent)
{
    ASSERT_EQ(at(3)->chain.size(), 4u);
    EXPECT_EQ(at(3)->chain.front().lock(), command);
    EXPECT_EQ(at(3)->chain.back().lock(), at(3));
    EXPECT_EQ(at(1)->placement().y, 133);
    EXPECT_EQ(command->widget->position().x, 70.0f);
    EXPECT_EQ(focus_stack().back().lock(), at(3));
}

TEST_F(CampMenuNodes, ResultsCloseTheMenusTheyNameFromEachDepth)
{
    struct case_t {
        result_id result;
        int depth;
        std::vector<bool> alive;
    };
    // Each case acts from the deepest menu of a tree of that depth.
    const case_t cases[] = {
        {result_id::stay, 3, {true, true, true, true}},
        {result_id::close, 3, {true, true, true, false}},
        {result_id::close_too, 2, {true, true, false}},
        // Back to the command menu's child, which stays.
        {result_id::close_to_submenu, 3, {true, true, false, false}},
        {result_id::close_to_submenu, 2, {true, true, false}},
        {result_id::close_to_submenu, 1, {true, false}},
        // Back to the command menu itself.
        {result_id::close_to_commands, 3, {true, false, false, false}},
        {result_id::close_to_commands, 1, {true, false}},
        {result_id::close_all, 3, {false, false, false, false}},
        {result_id::close_all, 1, {false, false}},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.result) << " from " << c.depth);
        rig.close();
        rig.open();
        std::vector<std::shared_ptr<test_menu_t>> made{rig.facility->first.lock()};
        for (int depth = 0; depth < c.depth; ++depth)
            made.push_back(rig.menu(made.back()));
        weak.assign(made.begin(), made.end());
        std::shared_ptr<test_menu_t> acting = made.back();
        made.clear();
        command.reset();

        inputter::state_t state;
        state.pending = true;
        EXPECT_TRUE(acting->finish(c.result, state));
        EXPECT_FALSE(state.pending);
        acting.reset();
        EXPECT_EQ(alive(), c.alive);
    }
}

TEST_F(CampMenuNodes, UnknownResultsChangeNothing)
{
    command.reset();
    for (const result_id result : {result_id::no_opinion, result_id::refused, result_id{7}}) {
        inputter::state_t state;
        state.pending = true;
        EXPECT_FALSE(at(3)->finish(result, state));
        EXPECT_TRUE(state.pending);
    }
    EXPECT_EQ(alive(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(CampMenuNodes, ASecondCloseAllOfAClosingNodeDoesNothing)
{
    const auto third = at(3);
    command.reset();
    third->close_all();
    EXPECT_EQ(third->closing, 1);
    EXPECT_FALSE(third->is_attached());
    third->close_all();
    EXPECT_EQ(third->closing, 1);
    EXPECT_EQ(alive(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(CampMenuNodes, CancelClosesOnlyTheMenuAndUsesTheInput)
{
    command.reset();
    inputter::state_t state;
    state.pending = true;
    at(2)->cancel(state, false);
    EXPECT_FALSE(state.pending);
    EXPECT_EQ(alive(), (std::vector<bool>{true, true, false, true}));
}

TEST_F(CampMenuNodes, ADecidedRowGoesToTheMenuEvenWithoutAPayload)
{
    command.reset();
    const auto menu = at(3);
    menu2::CMenu2Item* row = menu->widget->grid().GetItemAt(0, 1);
    inputter::state_t state;
    menu->widget->on_decide(state, row, nullptr, false);
    ASSERT_EQ(menu->decided.size(), 1u);
    EXPECT_EQ(menu->decided[0], std::make_pair(row, true));
    // No row is no decide; with a decide anywhere, it is the menu's cancel.
    menu->widget->on_decide(state, nullptr, nullptr, false);
    EXPECT_EQ(menu->decided.size(), 1u);
    menu->widget->grid().decide_anywhere = true;
    state.pending = true;
    menu->widget->on_decide(state, nullptr, nullptr, false);
    EXPECT_EQ(menu->decided.size(), 1u);
    EXPECT_FALSE(state.pending) << "the cancel used the input";
}

TEST_F(CampMenuNodes, ARefreshKeepsTheCursorRowAndTheFocusedRowIsDescribed)
{
    const auto menu = at(3);
    menu->widget->grid().SetCursorAt(0, 2, false);
    menu->focused.clear();
    menu->refresh();
    EXPECT_EQ(menu->current_item(), menu->widget->grid().GetItemAt(0, 2));
    ASSERT_FALSE(menu->focused.empty());
    EXPECT_EQ(menu->focused.back(), 2);
}

TEST_F(CampMenuNodes, AMenuThatGetsTheFocusBackDescribesItsRowAgain)
{
    const auto menu = at(2);
    menu->widget->grid().SetCursorAt(0, 1, false);
    rig.frame();
    menu->focused.clear();
    inputter::state_t state;
    state.pending = true;
    at(3)->cancel(state, false);
    for (int frame = 0; frame < 3; ++frame)
        rig.frame();
    ASSERT_FALSE(menu->focused.empty());
    EXPECT_EQ(menu->focused.back(), 1);
}

TEST_F(CampMenuNodes, ACapturedRowCountsANegativeRequestFromTheEnd)
{
    const auto menu = at(3);
    menu->widget->pending_cursor = -1;
    EXPECT_EQ(menu->capture_position().row, 2);
    menu->widget->pending_cursor = -3;
    EXPECT_EQ(menu->capture_position().row, 0);
    menu->widget.reset();
    const auto none = menu->capture_position();
    EXPECT_EQ(none.row, -1);
    EXPECT_EQ(none.position, -1.0f);
}

TEST_F(CampMenuNodes, TheLastNodeToGoSettlesTheVisitAndCountsNoNodes)
{
    const std::int32_t before = detail::live_node_count();
    EXPECT_GE(before, 4);
    command.reset();
    at(3)->close_all();
    EXPECT_EQ(detail::live_node_count(), before - 4);
    EXPECT_TRUE(rig.system->suiciders.empty());
}

} // namespace
} // namespace pellmar::camp
