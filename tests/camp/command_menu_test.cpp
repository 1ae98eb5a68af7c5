// The camp's command menu: its rows and their payloads, the leave row in a battle, and choices
// that are refused or that end a scripted visit.

#include "camp/balloon_viewer.h"
#include "camp/command_menu.h"
#include "camp/facilities.h"
#include "data/state/party.h"
#include "script/variables.h"
#include "support/camp/visit_rig.h"
#include "ui/any.h"
#include "ui/widget/font_text.h"
#include "ui/widget/menu/menu.h"

#include <algorithm>
#include "data/text/text_tables.h"

namespace pellmar::camp::testing {
namespace {

namespace c = command;
using slot_t = widget::menu::menu_t::slot_t;

/// Lists what it is given.
class listed_t : public command_facilitator_t {
public:
    explicit listed_t(std::vector<row_t> rows) : rows(std::move(rows)) {}
    void list_commands(io_t&, bool, const adder_t& add) override
    {
        for (const row_t& row : rows)
            add(row.id, row.enabled, row.colour);
    }
    std::vector<row_t> rows;
};

class CommandMenu : public CampTest {
protected:
    CommandMenu() { state.pending = true; }

    void choose(std::int64_t payload)
    {
        command_menu()->decide(nullptr, any::CAny(payload), state, false);
        frames(2);
    }

    inputter::state_t state;
};

TEST_F(CommandMenu, RowsCarryTheirIdNegatedWhileRefused)
{
    data::exist_map_for_change() = {10};
    open(std::make_shared<storage_t>());
    frames(2);
    EXPECT_EQ(command_payloads(), (std::vector<std::int64_t>{47, 48, 35, -39, 43}));

    data::exist_map_for_change() = {10, 20};
    command_menu()->refresh();
    EXPECT_EQ(command_payloads(), (std::vector<std::int64_t>{47, 48, 35, 39, 43}));
}

TEST_F(CommandMenu, InABattleLeavingIsTheCloseButtonAndGoesWhenRefused)
{
    auto io = std::make_shared<fake_io_t>();
    io->battle = true;
    open(std::make_shared<listed_t>(
             std::vector<row_t>{{c::belongings, true, 0xFFFFFFFF}, {c::leave, true, 0xFFFFFFFF}}),
         io);
    frames(2);
    EXPECT_EQ(command_payloads(), (std::vector<std::int64_t>{34}));
    const auto* close = command_menu()->widget->button(slot_t::close);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->data.integer64(), 43);

    open(std::make_shared<listed_t>(
             std::vector<row_t>{{c::belongings, true, 0xFFFFFFFF}, {c::leave, false, 0xFFFFFFFF}}),
         io);
    frames(2);
    EXPECT_EQ(command_payloads(), (std::vector<std::int64_t>{34}));
    EXPECT_EQ(command_menu()->widget->button(slot_t::close), nullptr);
}

TEST_F(CommandMenu, OutsideABattleLeavingIsARow)
{
    open(std::make_shared<listed_t>(std::vector<row_t>{{c::leave, false, 0xFFFFFFFF}}));
    frames(2);
    EXPECT_EQ(command_payloads(), (std::vector<std::int64_t>{-43}));
    EXPECT_EQ(command_menu()->widget->button(slot_t::close), nullptr);
}

TEST_F(CommandMenu, ARefusedSaveOnlySaysWhyWhileAnAllowedOneEndsTheScriptedVisit)
{
    auto facility = make_camp(0);
    camp_t* const scripted = facility.get();
    open(std::move(facility));
    frames(2);
    choose(-c::save);
    ASSERT_NE(camp(), nullptr);
    EXPECT_EQ(scripted->result, camp_t::result_none);

    SetScriptVar("Result", -1);
    choose(c::save);
    EXPECT_EQ(camp(), nullptr);
    EXPECT_EQ(GetScriptVar("Result"), camp_t::result_save);
}

TEST_F(CommandMenu, LoadingFromAScriptedCampHandsTheLoadToTheScript)
{
    open(make_camp(0));
    frames(2);
    SetScriptVar("Result", -1);
    choose(c::load);
    EXPECT_EQ(camp(), nullptr);
    EXPECT_EQ(GetScriptVar("Result"), camp_t::result_load);
}

TEST_F(CommandMenu, UnknownCommandsAndASwitchWithNobodyToSwitchToChangeNothing)
{
    data::exist_map_for_change() = {10};
    open(std::make_shared<storage_t>());
    frames(2);
    const auto menu = command_menu();
    for (const std::int64_t payload :
         {std::int64_t{77}, std::int64_t{c::switch_player}, std::int64_t{0}}) {
        choose(payload);
        EXPECT_EQ(command_menu(), menu);
        EXPECT_EQ(camp()->nodes.size(), 1u);
    }
}

TEST_F(CommandMenu, TheTitleQuestionHoldsItsMenuUntilItIsAnswered)
{
    open(std::make_shared<listed_t>(
        std::vector<row_t>{{c::return_to_title, true, 0xFFFFFFFF}}));
    frames(2);
    const std::weak_ptr<command_menu_t> asked = command_menu();
    choose(c::return_to_title);
    // The menu closes under the question: the question still holds it, so the visit waits for
    // the answer; once answered, nothing is left holding the menu and the visit ends.
    asked.lock()->suicide();
    frames(2);
    ASSERT_NE(camp(), nullptr);
    EXPECT_FALSE(asked.expired());

    key('N');
    frames(2);
    EXPECT_EQ(camp(), nullptr);
    EXPECT_TRUE(asked.expired());
}

/// Counts how often the game was asked to appraise the bag at a glance.
class glancing_io_t final : public fake_io_t {
public:
    void refresh_active() override { ++glances; }
    int glances = 0;
};

TEST_F(CommandMenu, ListsOfTheBagAppraiseAtAGlanceFirstAndOthersDoNot)
{
    data::exist_map_for_change() = {10};
    struct case_t {
        std::int64_t command;
        int glances;
    };
    for (const case_t& c : {case_t{c::entrust, 1}, case_t{c::withdraw, 0},
                            case_t{c::belongings, 1}}) {
        SCOPED_TRACE(c.command);
        auto io = std::make_shared<glancing_io_t>();
        open(std::make_shared<storage_t>(), io);
        frames(2);
        choose(c.command);
        EXPECT_EQ(camp()->nodes.size(), 2u);
        EXPECT_EQ(io->glances, c.glances);
    }
}

// The balloon describes a row by the id it carries: a refused command's, negated, names no text.
// Neither the decided command's row changes colour while its list is open.
TEST_F(CommandMenu, ARefusedCommandIsNotDescribedAndADecidedOneKeepsItsColour)
{
    data::exist_map_for_change() = {10};
    open(std::make_shared<storage_t>());
    frames(2);
    const std::shared_ptr<balloon_viewer_t> viewer = camp()->balloon_viewer;
    ASSERT_TRUE(viewer);
    const auto row_of = [&](std::int64_t command) {
        menu2::CMenu2Item* row = nullptr;
        command_menu()->widget->for_each_entry(
            [&](const any::CAny& data, menu2::CMenu2Item& item, menu2::CMenu2Item*) {
                if (data.integer64() == command)
                    row = &item;
                return true;
            });
        return row;
    };
    const auto texts_of = [&](std::int64_t command) {
        std::vector<std::shared_ptr<void>> pieces;
        command_menu()->on_focus(row_of(command), pieces);
        std::vector<std::u16string> texts;
        frames(2);
        // A content of text parts builds font texts only.
        for (const auto& node : viewer->built())
            texts.push_back(static_cast<widget::font_text_t*>(node.get())->text().str());
        return std::pair{pieces.size(), texts};
    };
    const auto [allowed_pieces, allowed] = texts_of(c::entrust);
    EXPECT_EQ(allowed_pieces, 1u);
    EXPECT_NE(std::ranges::find(allowed, bt_menu_text(c::entrust).str()), allowed.end());
    const auto [refused_pieces, refused] = texts_of(-c::switch_player);
    EXPECT_EQ(refused_pieces, 1u);
    EXPECT_EQ(std::ranges::find(refused, bt_menu_text(c::switch_player).str()), refused.end());

    menu2::CMenu2Item* row = row_of(c::entrust);
    ASSERT_NE(row, nullptr);
    const D3DCOLOR before = row->colours[0];
    command_menu()->decide(row, any::CAny(std::int64_t{c::entrust}), state, false);
    frames(2);
    ASSERT_EQ(camp()->nodes.size(), 2u);
    EXPECT_EQ(row_of(c::entrust)->colours[0], before);
}

TEST_F(CommandMenu, LeavingEndsTheVisit)
{
    open(std::make_shared<delivery_t>());
    frames(2);
    choose(c::leave);
    EXPECT_EQ(camp(), nullptr);
}

} // namespace
} // namespace pellmar::camp::testing
