// The battle's diagnostic lines and its state report.

#include "battle/actions/action_rig.h"
#include "battle/driver/main.h"
#include "battle/driver/state_report.h"
#include "battle/driver/state_texts.h"
#include "battle/unit/creation.h"
#include "corex/code_page.h"
#include "data/info/tables.h"
#include "support/corex/log_capture.h"

#include <gmock/gmock.h>

namespace pellmar::battle {
namespace {

using logic::testing::ActionTest;
namespace row_id = logic::testing::row_id;
using testing::HasSubstr;
using testing::StartsWith;

TEST(StateTexts, AMissedRayReadsAsNoCellAndNoNumber)
{
    const pointer_t pointer;
    turn_counters_t turn;
    EXPECT_EQ(to_narrow(pointer_cell_text(pointer, turn)),
              "grid(-2147483648,-2147483648) internal(-2147483648,-2147483648:-1) offset(0,0) "
              "dir(Unknown) turn(1:1:0)");
    EXPECT_EQ(to_narrow(pointer_float_text(pointer)),
              "grid(nan,nan) internal(nan,nan:-1) offset(nan,nan) dir(nan)");
    EXPECT_EQ(to_narrow(pointer_screen_text(pointer)),
              "OffScreen world(nan,nan,nan) screen(nan,nan)");

    turn.stopped = 3;
    EXPECT_THAT(to_narrow(pointer_cell_text(pointer, turn)), HasSubstr("turn(1:1:0-3)"));
}

TEST(StateTexts, APointerOnTheFloorGivesItsCellAndDirection)
{
    stratum::publish_floor_size(10, 8);
    pointer_t pointer;
    pointer.cell_x = 4;
    pointer.cell_z = 5;
    pointer.grid_x = 4.5f; // Halves go to the even cell: 4, and 6 below.
    pointer.grid_z = 5.5f;
    pointer.rounded_x = 1;
    pointer.rounded_z = -2;
    pointer.offset_x = 0.5f;
    pointer.offset_z = -1.25f;
    pointer.angle = 1.5707964f;
    pointer.direction = stratum::dir::east;
    pointer.captured = true;
    turn_counters_t turn;
    turn.player = 7;
    turn.round = 6;
    turn.steps = 9;
    EXPECT_EQ(to_narrow(pointer_cell_text(pointer, turn)),
              "grid(2,3) internal(4,5:54) offset(1,-2) dir(East) turn(6:7:9)");
    EXPECT_EQ(to_narrow(pointer_float_text(pointer)),
              "grid(2.5,3.5) internal(4.5,5.5:64) offset(0.5,-1.25) dir(90)");
    EXPECT_THAT(to_narrow(pointer_screen_text(pointer)), StartsWith("On Screen world("));
    pointer.captured = false;
    pointer.inside = true;
    EXPECT_THAT(to_narrow(pointer_screen_text(pointer)), StartsWith("on screen world("));
}

TEST(StateTexts, DirectionsOutsideTheEightAreNumbered)
{
    const std::pair<std::int32_t, std::string> names[] = {
        {-1, "Unknown"}, {0, "North"}, {3, "SE"}, {7, "NW"}, {8, "DIR(8)"}, {-2, "DIR(-2)"}};
    for (const auto& [direction, name] : names)
        EXPECT_EQ(to_narrow(direction_name(direction)), name) << direction;
}

TEST(StateTexts, AFloorHeaderNamesItsKindAndFlagsInTheirOrder)
{
    const auto header = [](std::uint32_t type_word, std::string_view label) {
        debug_line_t line;
        write_floor_header(
            line, label, 2005, 12,
            info::floor_descriptor_t::from_word(static_cast<std::int32_t>(5 | (type_word << 16))));
        return to_narrow(line.text());
    };
    EXPECT_EQ(header(3, ""), "serial:2005 floor:5 level:12 type:boss");
    EXPECT_EQ(header(7, "x"), "x\tserial:2005 floor:5 level:12 type:(7)");
    EXPECT_EQ(header(0x1D00 | 1, ""),
              "serial:2005 floor:5 level:12 type:monster:no_rest:pre_rest:last:all_last");
    EXPECT_EQ(header(0x200, ""), "serial:2005 floor:5 level:12 type:normal:pre_boss");
}

class StateReport : public ActionTest {
protected:
    /// A companion that follows in `order`; a `late` one came with a group.
    valet_ptr add_follower(horizontal_t position, std::int32_t order, bool late)
    {
        auto companion = std::make_shared<valet_unit_t>(
            unit::make_creation(*system, *info::find_unitinf(row_id::slime), position,
                                stratum::dir::south, unit_flag::companion),
            follow_key_t{order, late}, 0);
        system->units.insert(companion);
        system->companions.register_unit(companion);
        return companion;
    }

    support::log_capture_t log;
};

TEST_F(StateReport, TheFloorStateLineTellsTheFloorAndTheTurns)
{
    system->floor_info.id = 1001;
    system->floor_info.level = 40;
    system->floor_info.descriptor.number = 1;
    system->turn.steps = 4;
    EXPECT_EQ(to_narrow(floor_state_text(*system, "@X")),
              "@X\tserial:1001 floor:1 level:40 type:normal style:Normal difficulty: "
              "turn:pc1:ex4:en1");
    system->turn.stopped = 2;
    log_floor_state(*system, "");
    EXPECT_TRUE(log.contains("serial:1001 floor:1 level:40 type:normal style:Normal difficulty: "
                             "turn:pc1:ex4:en1:tw2"));
}

TEST_F(StateReport, ListsThePlayerThenTheCompanionsInOrderThenTheRestAndTheFloorObjects)
{
    const player_ptr player = add_player({2, 2});
    const valet_ptr late = add_follower({3, 2}, 0, true);
    const valet_ptr second = add_follower({4, 2}, 2, false);
    const valet_ptr first = add_follower({5, 2}, 1, false);
    const enemy_ptr enemy = add_enemy({2, 4});
    enemy->flags.set(unit_flag::boss, true);
    const std::shared_ptr<ltrap_t> trap = add_trap({6, 6}, row_id::portal);
    trap->target = 42;

    EXPECT_TRUE(report_unit_less(*player, *first));
    EXPECT_TRUE(report_unit_less(*first, *second));
    EXPECT_TRUE(report_unit_less(*second, *enemy));
    EXPECT_TRUE(report_unit_less(*enemy, *late)) << "one that came late goes after all";

    main_t::write_state_report(*system);
    // What the tables report of themselves as they are first read is not the report's.
    std::vector<std::string> lines = log.lines();
    std::erase_if(lines, [](const std::string& line) {
        return line.find("): error: ") != std::string::npos;
    });
    const auto at = [&](std::string_view part) {
        return std::find_if(
                   lines.begin(), lines.end(),
                   [&](const std::string& line) { return line.find(part) != std::string::npos; }) -
               lines.begin();
    };
    ASSERT_EQ(lines.front(), "-------------------------");
    EXPECT_EQ(lines[1], "-------------------------") << "no item is marked";
    EXPECT_THAT(lines[2], HasSubstr(" Pos:(2,2),South Lv:1 HP:20/20"));
    EXPECT_THAT(lines[2], HasSubstr(" MP:"));
    EXPECT_THAT(lines[2], HasSubstr(" Money:"));
    EXPECT_LT(at(" order:1"), at(" order:2"));
    EXPECT_LT(at(" order:2"), at(" boss"));
    EXPECT_LT(at(" boss"), at(" order:0.devil"));
    EXPECT_THAT(lines[static_cast<std::size_t>(at(" order:1"))], HasSubstr(" active"));
    EXPECT_THAT(lines[static_cast<std::size_t>(at(" Pos:(6,6)"))], HasSubstr(" no:2a"));
    EXPECT_LT(at(" no:2a"), at("grid        ")) << "the grid follows the objects";
    const auto exactly = [&](std::string_view line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    EXPECT_LT(at("grid        "), exactly("item")) << "the floor's candidates, none here";
    EXPECT_LT(exactly("item"), exactly("extra"));
    EXPECT_LT(exactly("trap"), exactly("stopper"));
    EXPECT_LT(exactly("stopper"), static_cast<std::ptrdiff_t>(lines.size()));
    EXPECT_EQ(lines.back(), "-------------------------");
}

TEST(StateReportText, FiguresRoundAwayFromTheirLastBitAndPairsOfZerosAreLeftOut)
{
    const std::pair<double, std::int64_t> figures[] = {
        {2.9999999999999996, 3},
        {-2.9999999999999996, -3},
        {2.5, 2},
        {0.0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {-1.0, -1}};
    for (const auto& [value, figure] : figures)
        EXPECT_EQ(report_integer(value), figure) << value;

    console_report_t report;
    report_stat_pair(report, u'L', 0.0, 0.0);
    report_stat_pair(report, u'A', 2.0, -1.0);
    report_stat_pair(report, u'D', 0.0, 3.0);
    EXPECT_EQ(to_narrow(report.text.text()), " A:+2-1 D:+0+3");
    report.text = {};
}

TEST(StateReportText, ALongReportReachesTheLogInWholeLines)
{
    support::log_capture_t log;
    std::vector<std::size_t> pieces;
    {
        console_report_t report;
        for (int i = 0; i < 800; ++i) {
            report.text << std::u16string(40, u'x');
            report_end_line(report);
        }
        pieces.push_back(log.text().size());
    }
    pieces.push_back(log.text().size());
    EXPECT_GT(pieces.front(), 0u) << "a piece went before the end";
    EXPECT_LT(pieces.front(), pieces.back());
    const std::string text = log.text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 800);
    for (const std::string& line : log.lines())
        EXPECT_TRUE(line.empty() || line == std::string(40, 'x')) << "no line is split";
}

TEST(StateReportText, AWordWrappedLineEndsOnceItPassesTheWidth)
{
    support::log_capture_t log;
    {
        console_report_t report;
        for (int i = 0; i < 20; ++i)
            report_word_wrapped(report, u"abcdefghi");
        report_word_wrapped(report, u"");
        report_end_line(report);
    }
    const std::vector<std::string> lines = log.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 160u) << "the word that passes 150 stays on its line";
    EXPECT_EQ(lines[1].size(), 40u);
}

} // namespace
} // namespace pellmar::battle
