// The battle's developer console: words typed with the Applications key held act on the battle.

#include "battle/actions/action_rig.h"
#include "battle/driver/console.h"
#include "battle/driver/main.h"
#include "battle/interface/hud/cockpit.h"
#include "battle/interface/hud/party_panel.h"
#include "battle/interface/interface.h"
#include "data/valet/valets.h"
#include "core/app_state.h"
#include "data/info/tables.h"
#include "data/state/script_values.h"
#include "data/state/status.h"
#include "support/corex/log_capture.h"
#include "support/corex/virtual_machine.h"
#include "support/device/input_rig.h"

#include <gmock/gmock.h>

namespace pellmar::battle {
namespace {

using logic::testing::ActionTest;
using testing::HasSubstr;
using testing::StartsWith;

class ConsoleTest : public ActionTest {
protected:
    ConsoleTest()
    {
        // Floors of the second stratum, and the first of the third.
        std::vector<info::floorinf_t> floors;
        for (const std::int32_t id : {2001, 2003, 2004, 2005, 3001}) {
            info::floorinf_t row{.id = id, .level = id % 1000 + 10};
            row.descriptor.number = static_cast<std::uint16_t>(id % 1000);
            floors.push_back(row);
        }
        world.files.add_table(u"btFloor", floors);
        system->floor_info.id = 2005;
        system->floor_info.level = 15;
        system->floor_info.descriptor.number = 5;
        std::vector<info::unitinf_t> rows = logic::testing::rig_units();
        info::unitinf_t stairs{.id = stairs_id, .kind = info::unit_kind::portal, .size = 1};
        stairs.trap = info::trap_kind::exit;
        rows.push_back(stairs);
        world.files.add_table(u"btUnit", rows);
        player = add_player({2, 2});
        make_node();
        typed_text.clear();
    }

    static constexpr std::int32_t stairs_id = 603;

    void make_node()
    {
        const std::shared_ptr<main_t> made = main_t::create(*system);
        system->progress.driver = made;
        made->in_control = true;
        node = made;
    }

    ~ConsoleTest() override
    {
        typed_text.clear();
        saving_enabled = 0;
        data::latest_result_for_change() = {};
    }

    /// Types `text` and hands a frame to the console, the Applications key held or not.
    bool type(std::string_view text, bool applications = true)
    {
        for (const char character : text)
            typed_text.append(static_cast<char16_t>(character));
        if (applications)
            host.press_key(VK_APPS);
        else
            host.release_key(VK_APPS);
        rig.frame();
        state.pending = true;
        return console();
    }

    bool console()
    {
        const std::shared_ptr<main_t> held = node.lock();
        return held && held->debug_console(state);
    }

    /// The core still holds the driver: it has not ended.
    bool node_in_core() const { return !node.expired(); }

    support::virtual_machine_t machine;
    platform::HeadlessHost host;
    support::input_rig_t rig{host};
    support::log_capture_t log;
    player_ptr player;
    std::weak_ptr<main_t> node;
    inputter::state_t state;
};

TEST_F(ConsoleTest, EachEndingWordSetsItsResultWhateverTheCaseAndEndsTheDriver)
{
    struct case_t {
        const char* typed;
        data::battle_result kind;
        std::int32_t value;
        const char* echo;
    };
    const case_t cases[] = {
        {"xxLoSe", data::battle_result::lose, exit_target::next, "@LOSE\t"},
        {"ESC", data::battle_result::escape, 0, "@ESC\t"},
        {"logout", data::battle_result::out, 0, "@OUT\t"},
        {"Next", data::battle_result::next, exit_target::next, "@NEXT\t"},
    };
    for (const case_t& c : cases) {
        make_node();
        data::latest_result_for_change() = {};
        log.clear();
        EXPECT_TRUE(type(c.typed)) << c.typed;
        EXPECT_EQ(data::latest_result().kind, c.kind) << c.typed;
        EXPECT_EQ(data::latest_result().value, c.value) << c.typed;
        EXPECT_FALSE(state.pending) << c.typed;
        EXPECT_FALSE(node_in_core()) << c.typed;
        EXPECT_THAT(log.text(), StartsWith(c.echo)) << c.typed;
        EXPECT_TRUE(typed_text.view().empty()) << "a word fires once";
        typed_text.clear();
    }
}

TEST_F(ConsoleTest, ALossTellsWhetherABossStillStands)
{
    const enemy_ptr boss = add_enemy({5, 5});
    boss->flags.set(unit_flag::boss, true);
    EXPECT_TRUE(type("lose"));
    EXPECT_TRUE(data::latest_result().boss_alive);

    make_node();
    EXPECT_FALSE(type("esc")) << "a decided battle keeps the console silent";
    EXPECT_EQ(typed_text.view(), "esc");
}

TEST_F(ConsoleTest, WordsWaitForTheApplicationsKeyAndTheTextStaysMeanwhile)
{
    EXPECT_FALSE(type("log", false));
    EXPECT_EQ(typed_text.view(), "log");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(type("", true)) << "the report leaves the battle running";
    EXPECT_THAT(log.text(), StartsWith("@LOG\tserial:2005 floor:5 level:15 type:normal"));
    EXPECT_TRUE(log.contains("-------------------------"));
    EXPECT_TRUE(node_in_core());
}

TEST_F(ConsoleTest, AFloorJumpGoesToTheNextFloorOfTheStratumFromTheNumberTyped)
{
    EXPECT_TRUE(type("0003F"));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "@3F",
                  "before\tserial:2005 floor:5 level:15 type:normal style:Normal difficulty: "
                  "turn:pc1:ex0:en1",
                  "after \tserial:2003 floor:3 level:13 type:normal",
                  "",
              }));
    EXPECT_EQ(data::get_ivalue(data::ivalue::next_floor), 2003);
    EXPECT_EQ(data::latest_result().kind, data::battle_result::next);
    EXPECT_EQ(data::latest_result().value, exit_target::next);
    EXPECT_FALSE(node_in_core());
}

TEST_F(ConsoleTest, AFloorJumpTakesTheFirstFloorAboveTheOneBeforeTheNumber)
{
    EXPECT_TRUE(type("2f")) << "there is no floor 2002";
    EXPECT_EQ(data::get_ivalue(data::ivalue::next_floor), 2003);
}

TEST_F(ConsoleTest, AFloorJumpIsRefusedOutsideItsBounds)
{
    struct case_t {
        const char* typed;
        const char* left; ///< In the typed text afterwards.
    };
    const case_t cases[] = {
        {"0f", "0f"},        // No floor: the text is tested by the later words.
        {"999f", ""},        // No floor above it in the stratum.
        {"1000f", ""},       // Four digits are refused.
        {"4294969299f", ""}, // However many the digits, nothing wraps to another floor.
    };
    for (const case_t& c : cases) {
        typed_text.clear();
        log.clear();
        EXPECT_FALSE(type(c.typed)) << c.typed;
        EXPECT_EQ(typed_text.view(), c.left) << c.typed;
        EXPECT_FALSE(data::latest_result().is_decided()) << c.typed;
        EXPECT_TRUE(node_in_core()) << c.typed;
    }
}

TEST_F(ConsoleTest, AFloorJumpIsRefusedFromASideFloorOnTheWayToASkipOrFromTheLastId)
{
    data::latest_result_for_change().value = exit_target::skip;
    EXPECT_FALSE(type("3f"));
    data::latest_result_for_change().value = 0;
    system->floor_info.descriptor.kind = info::floor_kind::boss;
    EXPECT_FALSE(type("3f"));
    system->floor_info.descriptor.kind = info::floor_kind::normal;
    system->floor_info.id = std::numeric_limits<std::int32_t>::max();
    EXPECT_FALSE(type("999f")) << "no floor lies past the last id";
    EXPECT_TRUE(node_in_core());
    EXPECT_FALSE(data::latest_result().is_decided());
}

TEST_F(ConsoleTest, RevealWordsFlipTheirBitsAndTheWholeMaskGoesOffFirst)
{
    std::uint32_t& mask = system->general.markers.by_options;
    EXPECT_FALSE(type("rmap"));
    EXPECT_EQ(mask, 1u);
    EXPECT_THAT(log.text(), StartsWith("@RMAP on \t"));
    EXPECT_FALSE(state.pending);
    log.clear();
    type("RMAP");
    EXPECT_EQ(mask, 0u);
    EXPECT_THAT(log.text(), StartsWith("@RMAP off\t"));

    mask = 0x21;
    type("opm");
    EXPECT_EQ(mask, 0u) << "a mask with any bit goes off";
    type("opm");
    EXPECT_EQ(mask, ~0u);
    EXPECT_EQ(system->general.markers.combined & 0x21u, 0x21u) << "the radar takes it up";
}

TEST_F(ConsoleTest, SavingIsToggledUnlessTheBattleForbidsIt)
{
    type("save");
    EXPECT_EQ(saving_enabled, 1);
    EXPECT_THAT(log.text(), StartsWith("@SAVE on \t"));
    type("save");
    EXPECT_EQ(saving_enabled, 0);
    system->progress.save_disabled = true;
    type("save");
    EXPECT_EQ(saving_enabled, 0);
}

TEST_F(ConsoleTest, MaximumMpGoesDownByTwoButNotBelowTwo)
{
    data::set_ivalue(data::ivalue::mp_max, 3);
    type("spdn");
    EXPECT_EQ(data::get_ivalue(data::ivalue::mp_max), 2);
    type("spdn");
    EXPECT_EQ(data::get_ivalue(data::ivalue::mp_max), 2);
    type("spup");
    EXPECT_EQ(data::get_ivalue(data::ivalue::mp_max), 4);
}

TEST_F(ConsoleTest, AfterALevelWordTheShortOnesWorkAloneAndEachHeals)
{
    EXPECT_FALSE(type("uu", false)) << "not before a level word";
    EXPECT_EQ(player->level(), 1);
    typed_text.clear();

    player->set_party_hp(3.0);
    type("lvu");
    EXPECT_EQ(player->level(), 2);
    EXPECT_TRUE(system->progress.level_cheat_latch);
    EXPECT_EQ(player->capped_value(), player->max_hp()) << "a level step heals";

    player->set_party_hp(3.0);
    log.clear();
    type("uu", false);
    EXPECT_EQ(player->level(), 3);
    EXPECT_EQ(player->capped_value(), player->max_hp());
    EXPECT_THAT(log.text(), StartsWith("@UU\t"));
    type("nn", false);
    EXPECT_EQ(player->level(), 2);
}

// A companion that waits off the floor shows its new level on its panel as well.
TEST_F(ConsoleTest, FullRaisesTheCompanionsWaitingOffTheFloorOnTheirPanels)
{
    const std::int32_t waiting = logic::testing::row_id::fighter;
    ASSERT_TRUE(data::add_valet(waiting).valet);
    data::set_valet_level(waiting, 1);
    Interface::cockpit_t& cockpit = system->facade().cockpit();
    cockpit.add_valet_panel(waiting, 1, true, 10, 20);
    type("full");
    rig.frame();
    const std::int32_t raised = data::valet_level(waiting);
    ASSERT_GT(raised, 1);
    const auto panel = cockpit.find_valet_by_actor(waiting);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->level, raised);
}

TEST_F(ConsoleTest, GaugeWordsEmptyTheirGaugeAndCureFillsThemAll)
{
    type("dying");
    EXPECT_EQ(player->hp(), 1.0);
    type("hungry");
    EXPECT_EQ(data::party_hunger(), 0);
    type("flabby");
    EXPECT_EQ(data::party_mp(), 0);

    type("cure");
    EXPECT_EQ(player->capped_value(), player->max_hp());
    EXPECT_EQ(data::party_hunger(), data::party_hunger_max());
    EXPECT_EQ(data::party_mp(), data::party_mp_max());
    EXPECT_FALSE(state.pending);
}

TEST_F(ConsoleTest, EscapeAbandonsTheBattleOnlyWhereTheBattleAllowsIt)
{
    host.press_key(VK_ESCAPE);
    state.pending = true;
    rig.frame();
    EXPECT_FALSE(console());
    EXPECT_FALSE(data::latest_result().is_decided());
    host.release_key(VK_ESCAPE);
    rig.frame();

    system->progress.start.resume = true;
    host.press_key(VK_ESCAPE);
    rig.frame();
    EXPECT_TRUE(console());
    EXPECT_FALSE(node_in_core());
    EXPECT_EQ(data::latest_result().kind, data::battle_result::escape);
}

TEST_F(ConsoleTest, WinWithoutAWayOutDefeatsEveryEnemyAndLeavesTheFramePending)
{
    const enemy_ptr enemy = add_enemy({5, 5});
    EXPECT_FALSE(type("win"));
    EXPECT_TRUE(state.pending) << "the rest of the frame sees the same input";
    EXPECT_EQ(system->units.by_serial(enemy->serial()), nullptr) << "the enemy has left";
    EXPECT_TRUE(log.contains("@WIN massacre\t"));
    EXPECT_FALSE(data::latest_result().is_decided());
}

TEST_F(ConsoleTest, WinTakesAWayOutThatLiesOnTheFloor)
{
    add_enemy({5, 5});
    const std::shared_ptr<ltrap_t> stairs = add_trap({6, 6}, stairs_id);
    stairs->target = exit_target::exit;
    EXPECT_TRUE(type("win"));
    EXPECT_FALSE(node_in_core());
    EXPECT_EQ(data::latest_result().kind, data::battle_result::next);
    EXPECT_EQ(data::latest_result().value, exit_target::exit);
}

TEST(ConsoleFloorNumber, IsReadWholeAndRefusedPastThreeDigits)
{
    EXPECT_EQ(console::floor_jump_number("abc12f"), 12);
    EXPECT_EQ(console::floor_jump_number("f"), 0);
    EXPECT_EQ(console::floor_jump_number("000999F"), 999);
    EXPECT_EQ(console::floor_jump_number("1000f"), std::nullopt);
    EXPECT_EQ(console::floor_jump_number(std::string(78, '9') + "f"), std::nullopt);
}

TEST(TypedWords, ANullWordEmptiesTheText)
{
    typed_text.clear();
    for (const char16_t character : std::u16string(u"LOSE"))
        typed_text.append(character);
    EXPECT_FALSE(typed_text_ends_with("alose")) << "never read before the text's start";
    EXPECT_FALSE(typed_text_ends_with(nullptr));
    EXPECT_TRUE(typed_text.view().empty());
    typed_text.clear();
}

} // namespace
} // namespace pellmar::battle
