// The player's turns under the driver, on a small floor with a real presentation: commands that
// cost a turn, the settling of the floor objects met, the items picked up, the script told of
// what the floor left, and the uses of skills that switch the player.

#include "battle/actions/action_rig.h"
#include "battle/act/look_orders.h"
#include "battle/companion_creation.h"
#include "battle/driver/log_batch.h"
#include "battle/driver/main.h"
#include "battle/driver/settle.h"
#include "battle/floor_items.h"
#include "battle/interface/hud/message_box.h"
#include "battle/interface/interface.h"
#include "battle/life_cycle.h"
#include "battle/logic/moved_units.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/use_context.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/lower.h"
#include "core/nodes/driver.h"
#include "corex/app_settings.h"
#include "corex/formats/binary_writer.h"
#include "data/config/entries.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/state/dungeon.h"
#include "data/state/game_data.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"
#include "platform/clock.h"
#include "script/variables.h"

#include <functional>

namespace pellmar::battle {
namespace {

using logic::testing::ActionTest;
namespace row_id = logic::testing::row_id;

constexpr double frame = 1.0 / 60.0;

/// Directions of the grid, as the commands take them.
constexpr std::int32_t east = 2;
constexpr std::int32_t west = 6;

class TurnsTest : public ActionTest {
protected:
    TurnsTest()
    {
        platform::install_clock(clock);
        system->turn.marked_player = system->turn.player;
        system->turn.marked_round = system->turn.round;
    }

    ~TurnsTest() override
    {
        data::latest_result_for_change() = {};
        data::dung2_for_change() = {};
        platform::install_clock(nullptr);
    }

    std::shared_ptr<main_t> make_driver()
    {
        const std::shared_ptr<main_t> driver = main_t::create(*system);
        system->progress.driver = driver;
        return driver;
    }

    void run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            clock->advance(frame);
            system->update(frame);
        }
    }

    /// Runs frames until the player is in control again; false when it never was.
    bool run_until_control(main_t& node, int limit = 600)
    {
        for (int i = 0; i < limit; ++i) {
            run(1);
            if (node.in_control)
                return true;
        }
        return false;
    }

    /// A frame's input, not yet used.
    static inputter::state_t input()
    {
        inputter::state_t state;
        state.pending = true;
        state.focused = true;
        state.stepping = true;
        return state;
    }

    std::shared_ptr<litem_t> lay(std::int32_t id, horizontal_t at)
    {
        data::item_t item(*info::find_unitinf(id));
        return put_item(*system, *item.info, at, drop_mode::as_it_is, item).item;
    }

    bool in_bag(std::int32_t id) const { return data::party_items().contains(id); }

    std::shared_ptr<platform::virtual_clock_t> clock =
        std::make_shared<platform::virtual_clock_t>();
};

TEST_F(TurnsTest, AStepAPassAndAnAttackEachTakeATurnAndGiveControlBack)
{
    const player_ptr player = add_player({2, 2});
    const enemy_ptr enemy = add_enemy({6, 2});
    const std::shared_ptr<main_t> node = make_driver();
    ASSERT_TRUE(run_until_control(*node));

    struct case_t {
        field_action_t action;
        std::int32_t mode;
    };
    const case_t cases[] = {
        {{1, east, false}, 1},
        {{2, -1, false}, 2},
        {{1, east, false}, 1},
        {{3, -1, false}, 3},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.action.kind);
        const std::int32_t turn_before = system->turn.player;
        const inputter::state_t state = input();
        ASSERT_TRUE(node->field_action(state, c.action));
        EXPECT_FALSE(state.pending) << "the input is used up";
        EXPECT_EQ(node->mode, c.mode);
        EXPECT_TRUE(node->swallow_next);
        EXPECT_GT(system->turn.player, turn_before);
        EXPECT_FALSE(node->player_phase()) << "the world's turn has not been closed yet";
        ASSERT_TRUE(run_until_control(*node));
        EXPECT_TRUE(node->player_phase());
        EXPECT_EQ(node->settle_phase, 4);
        EXPECT_EQ(node->lowers, nullptr);
    }
    EXPECT_EQ(player->position(), (horizontal_t{4, 2}));
}

TEST_F(TurnsTest, TheSkipInputHurriesOnlyWhatThePlayerWaitsFor)
{
    add_player({2, 2});
    add_enemy({6, 2});
    const std::shared_ptr<main_t> node = make_driver();
    ASSERT_TRUE(run_until_control(*node));

    // In control, there is nothing to hurry, and what the battle held for it is let go.
    system->progress.skip_handle = std::make_shared<int>(0);
    EXPECT_EQ(system->skip_speed(), 1.0);
    EXPECT_EQ(system->progress.skip_handle, nullptr);

    // Skipping always enabled hurries even then.
    AppSettings.BtlSkipEnable = 1;
    system->progress.skip_handle = std::make_shared<int>(0);
    EXPECT_EQ(system->skip_speed(), 5.0);
    EXPECT_NE(system->progress.skip_handle, nullptr);
    AppSettings = {};

    // While the world's turn is shown, the skip input hurries it.
    ASSERT_TRUE(node->field_action(input(), {1, east, false}));
    run(1);
    ASSERT_FALSE(node->in_control_or_idle());
    EXPECT_EQ(system->skip_speed(), 5.0);
    EXPECT_NE(system->progress.skip_handle, nullptr);
}

TEST_F(TurnsTest, ACommandWithoutAPlayerOrOfNoKindDoesNothing)
{
    add_player({2, 2});
    const std::shared_ptr<main_t> node = make_driver();
    ASSERT_TRUE(run_until_control(*node));
    const std::int32_t turn_before = system->turn.player;
    for (const std::int32_t kind : {0, 4}) {
        const inputter::state_t state = input();
        node->right_latch = true;
        EXPECT_FALSE(node->field_action(state, {kind, east, false}));
        EXPECT_FALSE(node->right_latch);
        EXPECT_TRUE(state.pending);
    }
    EXPECT_EQ(system->turn.player, turn_before);
}

TEST_F(TurnsTest, TwoItemsOnOneCellAreBothMetAndTheSettlingEnds)
{
    const player_ptr player = add_player({2, 2});
    lay(row_id::bun, {2, 2});
    lay(row_id::sword, {2, 2});
    const std::shared_ptr<main_t> node = make_driver();
    // The player has just stopped here, and the world has had its turn.
    system->progress.last_settled_cell = -1;
    system->turn.marked_player = system->turn.player - 1;
    const inputter::state_t state = input();
    int calls = 0;
    while (node->settle_needed() && calls < 20) {
        node->settle_step(state);
        ++calls;
        if (calls == 2) {
            EXPECT_NE(node->lowers, nullptr) << "one object a call";
        }
    }
    EXPECT_LT(calls, 20) << "the settling ends";
    EXPECT_EQ(node->settle_phase, 4);
    EXPECT_EQ(node->lowers, nullptr);
    EXPECT_TRUE(in_bag(row_id::bun));
    EXPECT_TRUE(in_bag(row_id::sword));
    EXPECT_TRUE(system->lowers.collect_in_rect(player->area()).empty());
}

TEST_F(TurnsTest, AnObjectAlreadyGoneEndsTheCallAndThePendingOnesAreMetLater)
{
    add_player({2, 2});
    std::shared_ptr<litem_t> first = lay(row_id::bun, {2, 2});
    lay(row_id::sword, {2, 2});
    const std::shared_ptr<main_t> node = make_driver();
    system->progress.last_settled_cell = -1;
    system->turn.marked_player = system->turn.player - 1;
    const inputter::state_t state = input();
    node->settle_step(state); // collects both
    ASSERT_NE(node->lowers, nullptr);
    ASSERT_EQ(node->lowers->entries.size(), 2u);
    // Whatever comes first is taken away before it is met.
    const std::shared_ptr<lower_t> front = node->lowers->entries.front().object.lock();
    system->lowers.erase_id(front->serial());
    const std::int32_t front_id = front->as<litem_t>()->item.id;
    first.reset();
    node->settle_step(state);
    EXPECT_EQ(node->settle_phase, 1) << "still meeting";
    int calls = 0;
    while (node->settle_needed() && calls++ < 20)
        node->settle_step(state);
    EXPECT_EQ(node->lowers, nullptr);
    EXPECT_EQ(node->settle_phase, 4);
    EXPECT_EQ(in_bag(row_id::bun), front_id != row_id::bun);
    EXPECT_EQ(in_bag(row_id::sword), front_id != row_id::sword);
}

TEST_F(TurnsTest, ASettlingThatIsOverStartsAnewWhenTheCountersMoveOn)
{
    add_player({2, 2});
    const std::shared_ptr<main_t> node = make_driver();
    ASSERT_TRUE(run_until_control(*node));
    node->settle_phase = 4; // the last settling is over
    // Something other than a command moved the world on: the frame must not settle for ever.
    system->turn.marked_player = system->turn.player - 1;
    const inputter::state_t state = input();
    int calls = 0;
    while (node->settle_needed() && calls < 20) {
        node->settle_step(state);
        ++calls;
    }
    EXPECT_LT(calls, 20);
    EXPECT_TRUE(node->player_phase());
    EXPECT_EQ(node->settle_phase, 4);
}

TEST_F(TurnsTest, AWalkOfSeveralStepsMovesTheFollowersAndThePlayerStepByStep)
{
    const player_ptr player = add_player({2, 2});
    player->dir = east;
    const valet_ptr follower = add_companion({1, 3});
    const std::shared_ptr<main_t> node = make_driver();
    ASSERT_TRUE(run_until_control(*node));
    node->walk = std::make_unique<main_t::walk_t>();
    node->walk->remaining = 2;
    node->walk->last_x = 2;
    node->walk->last_z = 2;
    node->walk->followers[follower->serial()] = {1, 2};
    const std::int32_t turn_before = system->turn.player;
    run(1);
    // Put in line behind the player at once, and then following it.
    EXPECT_NE(follower->position(), (horizontal_t{1, 3}));
    ASSERT_TRUE(run_until_control(*node));
    EXPECT_EQ(node->walk, nullptr);
    EXPECT_EQ(player->position(), (horizontal_t{4, 2}));
    EXPECT_EQ(system->turn.player, turn_before + 2) << "a turn for each step";
}

TEST_F(TurnsTest, AWalkKeepsItsWayWhenThePlayerIsTurnedAndEndsAtTheWall)
{
    // A blow on the way turned the player round; the walk still goes east, and the wall a step
    // further on ends it before its count, where a step would have gone into the rock.
    const player_ptr player = add_player({7, 2});
    player->dir = west;
    const std::shared_ptr<main_t> node = make_driver();
    ASSERT_TRUE(run_until_control(*node));
    node->walk = std::make_unique<main_t::walk_t>();
    node->walk->remaining = 3;
    node->walk->dir = east;
    node->walk->last_x = 7;
    node->walk->last_z = 2;
    const std::int32_t turn_before = system->turn.player;
    ASSERT_TRUE(run_until_control(*node));
    EXPECT_EQ(node->walk, nullptr);
    EXPECT_EQ(player->position(), (horizontal_t{8, 2}));
    EXPECT_EQ(system->turn.player, turn_before + 1) << "no turn for the step into the wall";
}

TEST_F(TurnsTest, ASkippedStopIsNotRecordedAndTheMarkIsCleared)
{
    add_player({2, 2});
    lay(row_id::bun, {2, 2});
    const std::shared_ptr<main_t> node = make_driver();
    system->progress.last_settled_cell = -1;
    system->turn.marked_player = system->turn.player - 1;
    data::set_ivalue(data::ivalue::skip_stop_record, 1);
    const inputter::state_t state = input();
    for (int calls = 0; node->settle_needed() && calls < 20; ++calls)
        node->settle_step(state);
    EXPECT_EQ(data::get_ivalue(data::ivalue::skip_stop_record), 0);
    EXPECT_FALSE(in_bag(row_id::bun));
}

// A floor in full light shows its whole map as the player settles; otherwise only what the player
// has seen of it.
TEST_F(TurnsTest, AFloorInFullLightIsKnownWholeOnceThePlayerSettles)
{
    add_player({2, 2});
    const std::shared_ptr<main_t> node = make_driver();
    ASSERT_TRUE(run_until_control(*node));
    const horizontal_t far_corner{system->floor->width() - 1, system->floor->height() - 1};
    for (const bool lit : {false, true}) {
        SCOPED_TRACE(lit);
        data::dungeon_state_for_change().lighting = lit ? 1 : 0;
        system->turn.marked_player = system->turn.player - 1;
        node->settle_phase = 0;
        const inputter::state_t state = input();
        for (int calls = 0; node->settle_needed() && calls < 20; ++calls)
            node->settle_step(state);
        EXPECT_EQ((system->floor->cell(far_corner).sight & stratum::sight::revealed) != 0, lit);
    }
    data::dungeon_state_for_change().lighting = 0;
}

TEST_F(TurnsTest, WalkingOntoAnItemPicksItUpOnce)
{
    const player_ptr player = add_player({2, 2});
    const std::shared_ptr<litem_t> bun = lay(row_id::bun, {3, 2});
    const std::shared_ptr<main_t> node = make_driver();

    player->move_to({3, 2});
    system->lowers.mark_changed();
    const pick_up_result_t first = node->auto_pick_up(*player);
    ASSERT_EQ(first.picked.size(), 1u);
    EXPECT_EQ(first.picked.front(), bun);
    EXPECT_FALSE(first.blocked);
    EXPECT_TRUE(in_bag(row_id::bun));
    EXPECT_EQ(system->progress.last_settled_cell, player->cell());

    // Laid again on the same cell: the cell has been settled already.
    lay(row_id::bun, {3, 2});
    const pick_up_result_t second = node->auto_pick_up(*player);
    EXPECT_TRUE(second.picked.empty());
    EXPECT_TRUE(second.refused.empty());
}

/// The lines of the pickup, in words of their own.
class PickupLinesTest : public TurnsTest {
protected:
    PickupLinesTest()
    {
        binary_writer_t writer;
        writer.begin_object();
        {
            const auto log = writer.object(std::to_string(static_cast<int>(text_table::log)));
            writer.put("9", "got <item>");
            writer.put("114", "left <item>");
        }
        world.files.add(u"data\\btText.dat", writer.finish());
    }
};

TEST_F(PickupLinesTest, AnItemTheBagHasNoRoomForIsToldLeftOnTheWalkAndNotOnTheStop)
{
    const player_ptr player = add_player({2, 2});
    const std::shared_ptr<litem_t> bun = lay(row_id::bun, {2, 2});
    const std::shared_ptr<main_t> node = make_driver();
    data::party_items_for_change().limit = static_cast<std::int32_t>(data::party_items().size());

    log_batch_t batch(*system);
    const lower_event_result_t stopped = node->item_event(*bun, *player, batch);
    EXPECT_TRUE(batch.lines.empty()) << "stopping on it shows nothing";
    EXPECT_EQ(stopped.index, -1);
    EXPECT_FALSE(stopped.chain);

    order_list_t orders;
    EXPECT_FALSE(logic::pick_up_at_feet(orders, *player));
    ASSERT_EQ(orders.size(), 1u);
    const auto* line = dynamic_cast<const act::log_t*>(orders.front().get());
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(std::u16string_view(line->log_text.view()).starts_with(u"left "))
        << "the walk onto it tells that it was left";
    EXPECT_FALSE(in_bag(row_id::bun));
}

TEST_F(TurnsTest, PickingUpAnItemStartsTheBagsPickOver)
{
    const player_ptr player = add_player({2, 2});
    const std::shared_ptr<litem_t> bun = lay(row_id::bun, {2, 2});
    const std::shared_ptr<main_t> node = make_driver();
    data::party_items_for_change().selected = 3;
    log_batch_t batch(*system);
    node->item_event(*bun, *player, batch);
    EXPECT_TRUE(in_bag(row_id::bun));
    EXPECT_EQ(data::party_items().selected, 0u);
}

TEST_F(TurnsTest, AnItemOnACellWithATrapStopsThePlayerAndIsNotPickedUp)
{
    const player_ptr player = add_player({2, 2});
    lay(row_id::bun, {2, 2});
    add_trap({2, 2}, row_id::shelter);
    const std::shared_ptr<main_t> node = make_driver();
    const pick_up_result_t result = node->auto_pick_up(*player);
    EXPECT_TRUE(result.blocked);
    EXPECT_TRUE(result.picked.empty());
    EXPECT_FALSE(in_bag(row_id::bun));
}

TEST_F(TurnsTest, TheScriptIsToldOfOneKindAtATimeAndThePlayerWaitsForIt)
{
    add_player({2, 2});
    data::dung2_t& record = data::dung2_for_change();
    record.capture_list = {{501, 3}, {502, 4}, {501, 3}};
    record.youkon_list = {7, 8, 7, 7};
    SetScriptVar("BtlArg0", 0);
    SetScriptVar("BtlArg1", 0);
    const std::shared_ptr<main_t> node = make_driver();
    run(1);
    EXPECT_TRUE(record.capture_list.empty());
    EXPECT_EQ(record.youkon_list.size(), 4u) << "the youkon wait for the captures";
    EXPECT_TRUE(node->busy());
    EXPECT_FALSE(node->in_control);

    // The captures reach the script in the order they came, and only then the youkon.
    for (int i = 0; i < 60 && !record.youkon_list.empty(); ++i) {
        run(1);
        if (!record.youkon_list.empty()) {
            EXPECT_EQ(GetScriptVar("BtlArg1"), 0) << "no youkon yet";
        }
    }
    EXPECT_TRUE(record.youkon_list.empty());
    EXPECT_EQ(GetScriptVar("BtlArg0"), 502) << "the last capture";
    EXPECT_TRUE(run_until_control(*node));
    EXPECT_EQ(GetScriptVar("BtlArg1"), 1) << "the second cell, once";
}

TEST_F(TurnsTest, EqualEntriesBecomeOneEventThatCountsThem)
{
    add_player({2, 2});
    struct case_t {
        std::deque<std::int32_t> youkon;
        std::uint64_t events;
        std::int32_t last_count;
    };
    const case_t cases[] = {
        {{7, 8, 7, 7}, 2, 1},
        {{7, 7, 7}, 1, 3},
    };
    for (const case_t& c : cases) {
        data::dung2_for_change().youkon_list = c.youkon;
        const std::uint64_t serial_before = logic::use_serial;
        EXPECT_TRUE(system->play_youkon_events());
        EXPECT_EQ(logic::use_serial - serial_before, c.events);
        EXPECT_FALSE(system->play_youkon_events()) << "taken";
        run(5);
        EXPECT_EQ(GetScriptVar("BtlArg1"), c.last_count);
    }
}

TEST_F(TurnsTest, AKotodamaTellsItsNumberAndGroup)
{
    add_player({2, 2});
    data::dung2_for_change().kotodama_list = {{18 | (3 << 20), 5}};
    EXPECT_TRUE(system->play_kotodama_events());
    run(5);
    EXPECT_EQ(GetScriptVar("BtlArg0"), 18);
    EXPECT_EQ(GetScriptVar("BtlArg1"), 3);
}

TEST_F(TurnsTest, FollowUpsAreUsedAtOnceAndTheLastIsThePlayersTurn)
{
    add_player({2, 2});
    const std::shared_ptr<main_t> node = make_driver();
    ASSERT_TRUE(run_until_control(*node));
    const info::skillinf_t* blow = info::find_skillinf(logic::testing::blow_skill);
    ASSERT_NE(blow, nullptr);
    std::deque<follow_up_t> queue{{blow, false}, {blow, true}, {blow, false}};
    auto_save_pending() = false;
    const std::int32_t turn_before = system->turn.player;
    const inputter::state_t state = input();
    node->run_follow_up_uses(*system->active_player(), state, queue);
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(node->mode, 4);
    EXPECT_FALSE(state.pending);
    EXPECT_TRUE(auto_save_pending()) << "one entry asked for a save";
    EXPECT_EQ(system->turn.player, turn_before + 1) << "only the last is a turn";
    EXPECT_TRUE(run_until_control(*node));
}

TEST_F(TurnsTest, UsesQueuedByTheSetUpOrTheScriptsAreThePlayersOneAtATime)
{
    add_player({2, 2});
    const std::shared_ptr<main_t> node = make_driver();
    ASSERT_TRUE(run_until_control(*node));
    const info::skillinf_t* blow = info::find_skillinf(logic::testing::blow_skill);
    ASSERT_NE(blow, nullptr);
    auto_save_pending() = false;

    // The set-up's: one a frame, an entry without a skill dropped on the way.
    std::deque<queued_use_t>& scheduled = system->queues.scheduled_uses;
    scheduled = {{0, nullptr, -1}, {0, blow, -1}, {0, blow, -1}};
    std::int32_t turn = system->turn.player;
    run(1);
    EXPECT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(system->turn.player, turn + 1);
    EXPECT_EQ(node->mode, 4);
    ASSERT_TRUE(run_until_control(*node));
    EXPECT_TRUE(scheduled.empty());
    EXPECT_EQ(system->turn.player, turn + 2);

    // The scripts': only while the player could give a command.
    std::deque<queued_use_t>& scripted = system->queues.scripted_uses;
    scripted = {{0, nullptr, -1}, {0, blow, -1}};
    turn = system->turn.player;
    run(1);
    EXPECT_TRUE(scripted.empty());
    EXPECT_EQ(system->turn.player, turn + 1);
    EXPECT_FALSE(node->in_control);
    ASSERT_TRUE(run_until_control(*node));
}

TEST_F(TurnsTest, ThePlayerIsShownAgainOnceNothingGuardsItsCells)
{
    add_player({2, 2});
    const std::shared_ptr<main_t> node = make_driver();
    ASSERT_TRUE(run_until_control(*node));
    turn_queues_t& queues = system->queues;
    auto guard = std::make_shared<int>(0);
    queues.guarded_cells = {stratum::grid_index(2, 2)};
    queues.cell_guard = guard;
    run(1);
    EXPECT_FALSE(queues.guarded_cells.empty()) << "still guarded";
    queues.handed_off_cells = {stratum::grid_index(3, 2)};
    guard.reset();
    run(1);
    EXPECT_TRUE(queues.guarded_cells.empty());
    EXPECT_TRUE(queues.handed_off_cells.empty());
}

/// A row that switches the player, as the use event sequence reads it.
info::skillinf_t switch_row(void (*set)(info::skillinf_t&))
{
    info::skillinf_t row = *info::find_skillinf(logic::testing::blow_skill);
    set(row);
    return row;
}

TEST_F(TurnsTest, AUseWithoutASwitchIsTheUsersTurnAndSetsTheMemberToReturnTo)
{
    const player_ptr player = add_player({2, 2});
    const std::shared_ptr<main_t> node = make_driver();
    ASSERT_TRUE(run_until_control(*node));
    std::int32_t& return_member = system->progress.return_member;

    struct case_t {
        const char* name;
        info::skillinf_t row;
        std::int32_t before;
        std::int32_t after;
    };
    const case_t cases[] = {
        // Back to oneself: no switch, and nobody is remembered any more.
        {"return", switch_row([](info::skillinf_t& r) { r.return_member = true; }),
         player->base_id(), 0},
        {"remember", switch_row([](info::skillinf_t& r) { r.remember_member = true; }), 0,
         player->base_id()},
        // A member who is not in the party: no switch, nothing remembered.
        {"absent", switch_row([](info::skillinf_t& r) { r.to_member_30 = true; }), 0, 0},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        return_member = c.before;
        const std::int32_t turn_before = system->turn.player;
        logic::use_context_t context = logic::use_context_t::for_skill(c.row);
        const inputter::state_t state = input();
        node->run_event_sequence(*player, state, context);
        EXPECT_EQ(return_member, c.after);
        EXPECT_EQ(system->active_player(), player);
        EXPECT_EQ(node->mode, 4) << "the use went through the turn";
        EXPECT_EQ(system->turn.player, turn_before + 1);
        ASSERT_TRUE(run_until_control(*node));
    }
}

/// The hero's friend walks beside the hero as the partner of the two.
class PartnerTest : public TurnsTest {
protected:
    PartnerTest()
    {
        std::vector<info::unitinf_t> units = logic::testing::rig_units();
        info::unitinf_t partner = support::creature_row(support::world::friend_);
        partner.kind = info::unit_kind::member;
        units.push_back(partner);
        world.files.add_table(u"btUnit", units);
        data::exist_map_for_change() = {row_id::hero, support::world::friend_};
        data::party_items_for_change().items = {data::item_t(*info::find_unitinf(row_id::bun))};
    }

    ~PartnerTest() override { data::party_items_for_change().items.clear(); }
};

TEST_F(PartnerTest, TheCounterpartLeavesWithEveryUseButAReturnWhileThePartnerStays)
{
    const player_ptr player = add_player({2, 2});
    const std::shared_ptr<main_t> node = make_driver();
    ASSERT_TRUE(run_until_control(*node));

    struct case_t {
        const char* name;
        info::skillinf_t row;
        bool item;
        bool counterpart_stays;
    };
    const case_t cases[] = {
        {"a skill", switch_row([](info::skillinf_t&) {}), false, false},
        {"a bun from the bag", switch_row([](info::skillinf_t&) {}), true, false},
        {"a switch to a member not in the party",
         switch_row([](info::skillinf_t& r) { r.to_member_30 = true; }), false, false},
        {"a return to oneself", switch_row([](info::skillinf_t& r) { r.return_member = true; }),
         false, true},
    };
    auto use = [&](const case_t& c) {
        logic::use_context_t context = c.item ? logic::use_context_t::for_bag_item(0, c.row)
                                              : logic::use_context_t::for_skill(c.row);
        const inputter::state_t state = input();
        node->run_event_sequence(*player, state, context);
        ASSERT_TRUE(run_until_control(*node));
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        system->counterpart = nullptr;
        ASSERT_TRUE(make_pending_companion(*system, support::world::friend_, true, nullptr, 0));
        const bogey_ptr counterpart = system->counterpart;
        use(c);
        EXPECT_EQ(system->counterpart != nullptr, c.counterpart_stays);
        EXPECT_EQ(system->counterpart == counterpart, c.counterpart_stays);
    }

    // The partner who walks beside the leader is not the counterpart: no use sends them away.
    system->counterpart = nullptr;
    ASSERT_TRUE(make_walking_partner(*system, support::world::friend_, true, nullptr, 0));
    const bogey_ptr partner = system->partner;
    EXPECT_FALSE(make_pending_companion(*system, support::world::friend_, true, nullptr, 0))
        << "nobody walks the floor twice";
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        use(c);
        EXPECT_EQ(system->partner, partner);
    }
}

/// The hero appraises what it picks up.
class AppraisingTest : public TurnsTest {
protected:
    AppraisingTest()
    {
        std::vector<info::passiveinf_t> passives = logic::testing::rig_passives();
        passives.push_back({.owner_id = row_id::hero, .kind = info::passive::appraises_pickups});
        world.files.add_table(u"btPassive", passives);
    }
};

TEST_F(AppraisingTest, AnItemPickedUpIsAppraisedAtOnce)
{
    const player_ptr player = add_player({2, 2});
    data::item_t potion(*info::find_unitinf(row_id::potion), data::appraisal::unappraised);
    ASSERT_TRUE(potion.needs_appraisal());
    put_item(*system, *potion.info, {2, 2}, drop_mode::as_it_is, potion);
    const std::shared_ptr<main_t> node = make_driver();
    const pick_up_result_t result = node->auto_pick_up(*player);
    ASSERT_EQ(result.picked.size(), 1u);
    const data::item_list_t& bag = data::party_items();
    const auto found = std::ranges::find(bag, row_id::potion, &data::item_t::id);
    ASSERT_NE(found, bag.end());
    EXPECT_FALSE(found->needs_appraisal());
}

TEST_F(TurnsTest, WithoutThePassiveAnItemPickedUpStaysUnknown)
{
    const player_ptr player = add_player({2, 2});
    data::item_t potion(*info::find_unitinf(row_id::potion), data::appraisal::unappraised);
    put_item(*system, *potion.info, {2, 2}, drop_mode::as_it_is, potion);
    const std::shared_ptr<main_t> node = make_driver();
    ASSERT_EQ(node->auto_pick_up(*player).picked.size(), 1u);
    const data::item_list_t& bag = data::party_items();
    const auto found = std::ranges::find(bag, row_id::potion, &data::item_t::id);
    ASSERT_NE(found, bag.end());
    EXPECT_TRUE(found->needs_appraisal());
}

/// A kind of food whose row asks that the game data be worked out anew once it is in the bag.
class MarkedItemTest : public TurnsTest {
protected:
    static constexpr std::int32_t marked = 620;

    MarkedItemTest()
    {
        std::vector<info::unitinf_t> units = logic::testing::rig_units();
        info::unitinf_t row = *std::ranges::find(units, row_id::bun, &info::unitinf_t::id);
        row.id = marked;
        row.report_marked = true;
        units.push_back(row);
        world.files.add_table(u"btUnit", units);
    }
};

TEST_F(MarkedItemTest, PickingUpAMarkedItemMovesTheGameDataOnWhicheverWayItIsTaken)
{
    const player_ptr player = add_player({2, 2});
    const std::shared_ptr<main_t> node = make_driver();
    const auto by_stopping = [&](litem_t& item) {
        log_batch_t batch(*system);
        node->item_event(item, *player, batch);
    };
    const auto by_walking = [&](litem_t&) {
        system->progress.last_settled_cell = -1;
        ASSERT_EQ(node->auto_pick_up(*player).picked.size(), 1u);
    };
    const struct {
        std::int32_t id;
        bool moves_on;
    } cases[] = {{row_id::bun, false}, {marked, true}};
    for (const auto& take : {std::function<void(litem_t&)>(by_stopping), {by_walking}})
        for (const auto& [id, moves_on] : cases) {
            const std::shared_ptr<litem_t> item = lay(id, {2, 2});
            const std::int32_t before = data::revision();
            take(*item);
            EXPECT_TRUE(in_bag(id)) << id;
            EXPECT_EQ(data::revision() != before, moves_on) << id;
        }
}

/// Stairs, an exit and a trap that lies hidden, on a floor of their own.
class TrapsTest : public TurnsTest {
protected:
    static constexpr std::int32_t stairs = 610;
    static constexpr std::int32_t exit = 611;
    static constexpr std::int32_t hidden = 612;
    static constexpr std::int32_t lasting = 613;
    static constexpr std::int32_t inert = 614;
    static constexpr std::int32_t bare = 615;    ///< A floor trap that shows nothing.
    static constexpr std::int32_t showing = 616; ///< The same, with a skill of its own to show.

    /// With `passives` besides those of the rig.
    explicit TrapsTest(const std::vector<info::passiveinf_t>& passives = {})
    {
        if (!passives.empty()) {
            std::vector<info::passiveinf_t> rows = logic::testing::rig_passives();
            rows.insert(rows.end(), passives.begin(), passives.end());
            world.files.add_table(u"btPassive", rows);
        }
        std::vector<info::unitinf_t> units = logic::testing::rig_units();
        units.push_back({.id = stairs, .kind = info::unit_kind::portal, .size = 1});
        units.back().trap = info::trap_kind::warp;
        units.push_back({.id = exit, .kind = info::unit_kind::portal, .size = 1});
        units.back().trap = info::trap_kind::exit;
        units.push_back({.id = hidden, .kind = info::unit_kind::trap, .size = 1});
        units.back().laid_hidden = true;
        units.push_back({.id = lasting, .kind = info::unit_kind::trap, .size = 1});
        units.back().trap = info::trap_kind::limited;
        units.push_back({.id = inert, .kind = info::unit_kind::trap, .size = 1});
        units.back().trap = static_cast<info::trap_kind>(7);
        units.push_back({.id = bare, .kind = info::unit_kind::trap, .size = 1});
        units.push_back({.id = showing, .kind = info::unit_kind::trap, .size = 1});
        units.back().trap_skill_id = logic::testing::blow_skill;
        world.files.add_table(u"btUnit", units);
        player = add_player({2, 2});
    }

    player_ptr player;

    std::shared_ptr<ltrap_t> trap(std::int32_t row, std::int32_t target)
    {
        const std::shared_ptr<ltrap_t> made = add_trap({2, 2}, row);
        made->target = target;
        return made;
    }

    /// The box that the trap left open, answered.
    static void answer(const lower_event_result_t& result, bool yes)
    {
        ASSERT_TRUE(result.box);
        auto* box = static_cast<Interface::query_msgbox_t*>(const_cast<void*>(result.box.get()));
        box->answered_yes = yes;
        box->suicide();
    }
};

TEST_F(TrapsTest, StairsAskToLeaveAndEitherAnswerLeaves)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        data::latest_result_for_change() = {};
        const std::shared_ptr<main_t> node = make_driver();
        log_batch_t batch(*system);
        const lower_event_result_t result =
            node->trap_event(*trap(stairs, 5), *player, batch, false);
        EXPECT_FALSE(result.restart);
        EXPECT_TRUE(node->busy()) << "the question is open";
        answer(result, yes);
        run(60);
        EXPECT_EQ(data::latest_result().kind, data::battle_result::next);
        EXPECT_EQ(data::latest_result().value, 5);
        EXPECT_FALSE(node->is_attached()) << "the floor is left";
    }
}

TEST_F(TrapsTest, AnExitLeavesOnlyWhenThePlayerSaysYes)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        data::latest_result_for_change() = {};
        const std::shared_ptr<main_t> node = make_driver();
        log_batch_t batch(*system);
        answer(node->trap_event(*trap(exit, exit_target::rescue), *player, batch, false), yes);
        run(30);
        EXPECT_EQ(data::latest_result().is_decided(), yes);
        EXPECT_EQ(node->is_attached(), !yes);
        if (yes) {
            EXPECT_EQ(data::latest_result().value, exit_target::rescue);
        }
        node->suicide();
    }
}

TEST_F(TrapsTest, AHiddenTrapPassedOverIsFoundAndDoesNothing)
{
    player->move_to({1, 2});
    const std::shared_ptr<ltrap_t> trap = add_trap({2, 2}, hidden);
    trap->hidden = true;
    const std::shared_ptr<main_t> node = make_driver();
    // The player walked over it to the next cell.
    node->met_areas.push_back({2, 2, 3, 2 + 1, false});
    system->progress.last_settled_cell = -1;
    system->turn.marked_player = system->turn.player - 1;
    const inputter::state_t state = input();
    for (int calls = 0; node->settle_needed() && calls < 20; ++calls)
        node->settle_step(state);
    EXPECT_FALSE(trap->hidden);
    EXPECT_NE(system->lowers.find(trap->serial()), nullptr) << "it stays";
    EXPECT_FALSE(data::latest_result().is_decided());
    EXPECT_TRUE(node->is_attached());
}

TEST_F(TrapsTest, OnlyFloorTrapsAreAvoidedOrFoundInPassing)
{
    // Every floor trap is avoided now; the stairs are not floor traps, and still ask.
    support::set_config(config::entry::trap_avoid_chance, 1.0);
    const std::shared_ptr<main_t> node = make_driver();
    {
        log_batch_t batch(*system);
        const lower_event_result_t result =
            node->trap_event(*trap(stairs, 5), *player, batch, false);
        EXPECT_TRUE(result.box) << "the stairs ask";
        answer(result, false);
        run(60);
    }
    const std::shared_ptr<main_t> again = make_driver();
    log_batch_t batch(*system);
    const lower_event_result_t result = again->trap_event(*trap(hidden, 5), *player, batch, false);
    EXPECT_FALSE(result.box);
    EXPECT_FALSE(again->busy()) << "the floor trap was avoided";
    again->suicide();
    support::set_config(config::entry::trap_avoid_chance, 0.0);

    // Passed over, hidden stairs stay hidden; a hidden floor trap is found.
    for (const std::int32_t row : {stairs, hidden}) {
        SCOPED_TRACE(row);
        data::latest_result_for_change() = {};
        player->move_to({1, 2});
        const std::shared_ptr<ltrap_t> lying = add_trap({2, 2}, row);
        lying->hidden = true;
        const std::shared_ptr<main_t> walker = make_driver();
        walker->met_areas.push_back({2, 2, 3, 2 + 1, false});
        system->progress.last_settled_cell = -1;
        system->turn.marked_player = system->turn.player - 1;
        const inputter::state_t state = input();
        for (int calls = 0; walker->settle_needed() && calls < 20; ++calls)
            walker->settle_step(state);
        EXPECT_EQ(lying->hidden, row == stairs);
        EXPECT_FALSE(data::latest_result().is_decided()) << "passing over never leaves the floor";
        system->lowers.erase_id(lying->serial());
        walker->suicide();
    }
}

/// A floor trap with a skill that is always avoided, unless units that the battle counts make it
/// go off.
class TrapModifiersTest : public TrapsTest {
protected:
    static constexpr std::int32_t springer = row_id::greedy; ///< Makes traps go off for sure.

    TrapModifiersTest()
        : TrapsTest({{.owner_id = springer, .kind = info::passive::trap_chance, .rate = 1.0f}})
    {
        support::set_config(config::entry::trap_avoid_chance, 1.0);
    }

    bool goes_off()
    {
        const std::shared_ptr<main_t> node = make_driver();
        log_batch_t batch(*system);
        const std::shared_ptr<ltrap_t> lying = trap(showing, 5);
        const lower_event_result_t result = node->trap_event(*lying, *player, batch, false);
        // Going off, the trap plays its skill, and what follows waits for it.
        const bool played = result.chain && !result.chain->is_finished();
        run(600);
        system->lowers.erase_id(lying->serial());
        node->suicide();
        return played;
    }
};

TEST_F(TrapModifiersTest, TheUnitsThatTheBattleCountsTurnTheChanceOfATrapWhileTheyLive)
{
    EXPECT_FALSE(goes_off()) << "the player alone avoids it";
    enemy_ptr enemy = add_enemy({6, 2}, springer);
    EXPECT_FALSE(goes_off()) << "a unit that is not counted changes nothing";
    system->trap_modifiers.register_unit(enemy);
    system->trap_modifiers.register_unit(enemy);
    EXPECT_TRUE(goes_off());
    EXPECT_EQ(system->trap_modifiers.size(), 1u) << "entered once";
    system->units.erase(enemy->serial());
    enemy.reset();
    EXPECT_FALSE(goes_off()) << "gone, it counts no more";
    EXPECT_EQ(system->trap_modifiers.size(), 0u);
}

TEST_F(TrapsTest, WhileTimeStandsStillOnlyStairsAndExitsAnswer)
{
    system->general.time_stop = time_stop_record_t{};
    const std::shared_ptr<main_t> node = make_driver();
    log_batch_t lines(*system);
    // Set off from the menu under the player, the trap's own skill is not played.
    const lower_event_result_t sealed = node->trap_event(*trap(showing, 5), *player, lines, false);
    EXPECT_TRUE(sealed.sealed);
    ASSERT_NE(sealed.chain, nullptr) << "the menu hears that the battle answered";
    EXPECT_EQ(sealed.box, nullptr);
    run(60);
    EXPECT_TRUE(sealed.chain->is_finished());
    EXPECT_FALSE(node->busy());

    const lower_event_result_t stairs_ask =
        node->trap_event(*trap(stairs, 5), *player, lines, false);
    EXPECT_FALSE(stairs_ask.sealed);
    EXPECT_TRUE(stairs_ask.box) << "the stairs still ask";
    answer(stairs_ask, false);
    run(60);
    system->general.time_stop.reset();
}

TEST_F(TrapsTest, TrapsOfTheLastingKindsAreNeverMet)
{
    const std::shared_ptr<main_t> node = make_driver();
    for (const std::int32_t row : {lasting, inert}) {
        SCOPED_TRACE(row);
        log_batch_t lines(*system);
        const lower_event_result_t result = node->trap_event(*trap(row, 5), *player, lines, false);
        EXPECT_EQ(result.chain, nullptr);
        EXPECT_EQ(result.box, nullptr);
        EXPECT_TRUE(lines.lines.empty());
        EXPECT_FALSE(node->busy());
    }
}

TEST_F(TrapsTest, ATrapsOwnSkillIsPlayedByThePlayerAndEndsThePresentation)
{
    const std::shared_ptr<main_t> node = make_driver();
    log_batch_t lines(*system);
    const lower_event_result_t plain = node->trap_event(*trap(bare, 5), *player, lines, false);
    const lower_event_result_t shown = node->trap_event(*trap(showing, 5), *player, lines, false);
    ASSERT_NE(plain.chain, nullptr);
    ASSERT_NE(shown.chain, nullptr);
    EXPECT_TRUE(plain.chain->is_finished()) << "nothing to wait for";
    EXPECT_FALSE(shown.chain->is_finished()) << "what follows waits for the skill's presentation";
    run(600);
    EXPECT_TRUE(shown.chain->is_finished()) << "which plays to its end";
}

/// The hero carries a charm against traps: the sword, given up in the trap's place.
class TrapCharmTest : public TrapsTest {
protected:
    TrapCharmTest()
        : TrapsTest({{.owner_id = logic::testing::row_id::hero,
                      .kind = info::passive::trap_support,
                      .subject = logic::testing::row_id::sword,
                      .rate = 0.0f}})
    {
    }
};

TEST_F(TrapCharmTest, AWornCharmIsGivenUpUnlessItIsStuckToItsWearer)
{
    const struct {
        const char* name;
        bool locked;
        bool spent;
    } cases[] = {{"worn", false, true}, {"worn and stuck", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data::item_list_t& bag = data::party_items_for_change();
        bag.items.clear();
        data::item_t sword(*info::find_unitinf(logic::testing::row_id::sword));
        sword.wearer = logic::testing::row_id::hero;
        if (c.locked)
            sword.flags |= data::item_flag::locked;
        bag.items.push_back(sword);
        player->drop_caches();
        const std::shared_ptr<main_t> node = make_driver();
        log_batch_t lines(*system);
        node->trap_event(*trap(bare, 5), *player, lines, false);
        EXPECT_EQ(data::party_items().empty(), c.spent);
    }
}

TEST_F(TrapsTest, ThePartnerSteppingInIsSeenWhileThePlayerStandsAside)
{
    const std::shared_ptr<main_t> node = make_driver();
    const std::size_t before = system->suiciders.size();
    const anchor_t shown = node->show_partner_support(node->facade.driver_b()->visit_all(),
                                                      *player, support::world::friend_);
    ASSERT_TRUE(shown);
    run(2);
    EXPECT_EQ(system->suiciders.size(), before + 1) << "a mark pops up over the player";
    run(120);
    EXPECT_EQ(system->suiciders.size(), before);
    EXPECT_TRUE(shown->is_finished());
    EXPECT_EQ(player->position(), (horizontal_t{2, 2})) << "the player stays on its cell";
}

} // namespace
} // namespace pellmar::battle
