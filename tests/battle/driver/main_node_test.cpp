// The battle's driver under the battle's own core: when the player is in control, what makes it
// wait, and how the battle ends.

#include "battle/driver/main.h"
#include "battle/interface/hud/message_box.h"
#include "battle/interface/interface.h"
#include "battle/logic/skill_use.h"
#include "core/core.h"
#include "core/nodes/driver.h"
#include "core/process.h"
#include "corex/formats/binary_writer.h"
#include "data/info/tables.h"
#include "data/info/floor_row.h"
#include "data/keys/key_config.h"
#include "data/state/dungeon.h"
#include "data/state/party.h"
#include "platform/clock.h"
#include "battle/actions/action_rig.h"

#include <cmath>
#include <limits>

namespace pellmar::battle {
namespace {

using logic::testing::ActionTest;

constexpr double frame = 1.0 / 60.0;

class DriverTest : public ActionTest {
protected:
    DriverTest()
    {
        platform::install_clock(clock);
        // The player's phase has come: the driver does not open with a settling.
        system->turn.marked_player = system->turn.player;
        system->turn.marked_round = system->turn.round;
    }

    ~DriverTest() override
    {
        data::latest_result_for_change() = {};
        platform::install_clock(nullptr);
    }

    std::shared_ptr<main_t> make_driver()
    {
        const std::shared_ptr<main_t> driver = main_t::create(*system);
        system->progress.driver = driver;
        return driver;
    }

    /// Runs frames, each a moment of the host's clock.
    void run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            clock->advance(frame);
            system->update(frame);
        }
    }

    std::weak_ptr<main_t> driver() const { return system->progress.driver; }

    std::shared_ptr<platform::virtual_clock_t> clock =
        std::make_shared<platform::virtual_clock_t>();
};

TEST_F(DriverTest, ThePlayerTakesControlWaitsForAPresentationAndTheBattleEndsOnAResult)
{
    add_player({2, 2});
    make_driver();
    run(1);
    ASSERT_FALSE(driver().expired());
    EXPECT_TRUE(driver().lock()->in_control);
    EXPECT_TRUE(driver().lock()->unresolved);

    // While a presentation runs the player waits, and takes over again once it has played.
    const Interface::interface_t& facade = system->facade();
    facade.driver_a()->push(facade.wait_time(0.2));
    run(1);
    EXPECT_FALSE(driver().lock()->in_control);
    run(20);
    EXPECT_TRUE(driver().lock()->in_control);

    data::latest_result_for_change().kind = data::battle_result::escape;
    run(1);
    EXPECT_TRUE(driver().expired());
}

TEST_F(DriverTest, TheNextDriverIsMadeOnlyOnceTheLastHasEnded)
{
    add_player({2, 2});
    const std::shared_ptr<main_t> first = make_driver();
    first->mode = 3;
    EXPECT_TRUE(first->suicide());
    const std::shared_ptr<main_t> second = make_driver();
    EXPECT_NE(first, second);
    EXPECT_EQ(second->mode, 0);
    EXPECT_TRUE(second->event_tokens.empty());
}

TEST_F(DriverTest, AnOpenBoxKeepsThePlayerWaitingAndItsTimeOutOfTheNextFrame)
{
    add_player({2, 2});
    const std::shared_ptr<main_t> node = make_driver();
    EXPECT_FALSE(node->adopt_token({}, false));

    const std::weak_ptr<Interface::notice_msgbox_t> box =
        Interface::make_notice_msgbox(*system, u"A notice", {});
    ASSERT_TRUE(node->adopt_token(box, false));
    EXPECT_TRUE(node->busy());
    EXPECT_FALSE(node->idle_now());

    core::frame_clock.skip_one_step = false;
    box.lock()->suicide();
    EXPECT_FALSE(node->busy());
    EXPECT_TRUE(core::frame_clock.skip_one_step);
    core::frame_clock.skip_one_step = false;
    EXPECT_FALSE(node->busy());
    EXPECT_FALSE(core::frame_clock.skip_one_step) << "once for each box";
}

/// A screen that stands on the process stack and does nothing.
class screen_t final : public CProcess {
public:
    explicit screen_t(std::string_view name) : CProcess(name) {}
    int update(double) override { return 1; }
    int draw() override { return 0; }
};

TEST_F(DriverTest, ABlockingRequestOrAWaitForTheScreenToComeBackKeepsThePlayerWaiting)
{
    add_player({2, 2});
    const std::shared_ptr<main_t> node = make_driver();
    const inputter::state_t state;
    const auto capture_dropped = [&] {
        node->shortcut_slot.number = 3;
        node->input_captured = true;
        node->capture_inputs(state);
        return node->shortcut_slot.number == 0 && !node->input_captured;
    };
    ASSERT_FALSE(node->busy());

    system->progress.blocking = 1;
    EXPECT_TRUE(node->busy());
    EXPECT_TRUE(capture_dropped());
    system->progress.blocking = 0;
    EXPECT_FALSE(node->busy());

    // The battle's screen waits under another one: busy until that one has gone.
    auto* battle_screen = new screen_t("Battle");
    auto* above = new screen_t("Above");
    system->progress.awaited_top = battle_screen->serial();
    EXPECT_TRUE(node->busy());
    EXPECT_TRUE(capture_dropped());
    EXPECT_TRUE(system->progress.awaited_top) << "still waited for";
    above->Release();
    EXPECT_FALSE(node->busy());
    EXPECT_FALSE(system->progress.awaited_top) << "the wait is over";
    battle_screen->Release();
}

TEST_F(DriverTest, TheBattlesKeysApplyOnlyOnTopAndWhileTheBattleAsksForThem)
{
    add_player({2, 2});
    const std::shared_ptr<main_t> node = make_driver();
    inputter::state_t state;
    state.focused = state.running = state.stepping = true;
    struct row_t {
        bool on_top;
        bool asked;
        bool in_force;
    };
    for (const row_t row : {row_t{true, true, true}, row_t{false, true, false},
                            row_t{true, false, false}, row_t{true, true, true}}) {
        state.on_top = row.on_top;
        system->progress.assigns_keys = row.asked;
        node->on_input(state);
        EXPECT_EQ(node->key_assignment != nullptr, row.in_force)
            << "on top " << row.on_top << ", asked " << row.asked;
    }
}

TEST_F(DriverTest, ControlThatComesBackEndsAWaitForAKeyToBindAndComesARefreshLater)
{
    add_player({2, 2});
    const std::shared_ptr<main_t> node = make_driver();
    const auto screen = std::make_shared<int>(0);
    data::key_reception() = {screen, 3, data::key_device::keyboard};
    inputter::state_t state;
    state.focused = state.stepping = true;
    clock->advance(frame);
    ASSERT_TRUE(node->idle_now());

    node->refresh_control(state);
    EXPECT_FALSE(node->in_control);
    EXPECT_FALSE(data::key_reception().running());
    node->refresh_control(state);
    EXPECT_TRUE(node->in_control);

    // A wait whose screen has gone holds nothing up.
    node->in_control = false;
    data::key_reception() = {std::make_shared<int>(0), 3, data::key_device::keyboard};
    node->refresh_flags(state);
    EXPECT_TRUE(node->in_control);
    data::key_reception() = {};
}

TEST_F(DriverTest, ANewTurnsVoicesAreCalledForOnceControlComesBack)
{
    add_player({2, 2});
    const std::shared_ptr<main_t> node = make_driver();
    inputter::state_t state;
    state.focused = state.stepping = true;
    clock->advance(frame);
    ASSERT_TRUE(node->idle_now());
    const struct {
        const char* name;
        bool asked;
        info::floor_kind kind;
        std::int32_t announced;
        std::int32_t announced_after;
        bool pending_after; ///< The expedition's own request, set before each case.
    } cases[] = {
        {"not asked", false, info::floor_kind::boss, 0, 0, true},
        {"a boss floor reached", true, info::floor_kind::boss, 0, 7, true},
        {"a boss floor already announced", true, info::floor_kind::boss, 7, 7, false},
        {"another floor", true, info::floor_kind::normal, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        system->floor_info.descriptor.kind = c.kind;
        system->floor_info.descriptor.number = 7;
        data::dungeon_state_for_change().announced_floor = c.announced;
        data::dungeon_state_for_change().pending_cue = true;
        system->progress.turn_start_cues = c.asked;
        node->in_control = false;
        node->refresh_flags(state);
        ASSERT_TRUE(node->in_control);
        EXPECT_FALSE(system->progress.turn_start_cues);
        EXPECT_EQ(data::dungeon_state().announced_floor, c.announced_after);
        EXPECT_EQ(data::dungeon_state().pending_cue, c.pending_after);
        node->refresh_flags(state);
        EXPECT_EQ(data::dungeon_state().pending_cue, c.pending_after) << "only as control comes";
    }
    data::dungeon_state_for_change().announced_floor = 0;
    data::dungeon_state_for_change().pending_cue = false;
}

TEST_F(DriverTest, TheHoldOffKeepsTheLaterDeadline)
{
    add_player({2, 2});
    const std::shared_ptr<main_t> node = make_driver();
    node->extend_hold_off(0.8);
    clock->advance(0.5);
    node->extend_hold_off(0.8);
    node->extend_hold_off(0.1);
    node->extend_hold_off(std::numeric_limits<double>::quiet_NaN());
    clock->advance(0.7);
    EXPECT_FALSE(node->idle_now());
    clock->advance(0.2);
    EXPECT_TRUE(node->idle_now());
}

TEST_F(DriverTest, ADefeatAsksThePlayerAndEitherAnswerEndsTheBattle)
{
    make_driver();
    run(1);
    ASSERT_FALSE(driver().expired());
    const std::shared_ptr<main_t> node = driver().lock();
    EXPECT_FALSE(node->idle) << "the box is up";
    EXPECT_FALSE(node->in_control);
    EXPECT_FALSE(node->defeat_armed);
    ASSERT_EQ(node->event_tokens.size(), 1u);
    EXPECT_TRUE(node->busy());

    // No goes ahead at once.
    const std::shared_ptr<const void> box = node->event_tokens.front().lock();
    ASSERT_TRUE(box);
    const auto* query = static_cast<const Interface::query_msgbox_t*>(box.get());
    const_cast<Interface::query_msgbox_t*>(query)->suicide();
    EXPECT_FALSE(node->is_attached());
}

TEST_F(DriverTest, ADefeatOfABattleToEndAtOnceAsksNothing)
{
    system->progress.finish_at_once = true;
    make_driver();
    run(1);
    EXPECT_TRUE(driver().expired());
}

TEST_F(DriverTest, AReservedVictoryWaitsForTheLastTrackedUnit)
{
    add_player({2, 2});
    const enemy_ptr boss = add_enemy({5, 2});
    system->population.tracked.push_back(boss);
    make_driver();
    system->progress.win = win_check::reserved;
    run(1);
    // Checked at once while the boss stands, then only when control begins again.
    EXPECT_EQ(system->progress.win, win_check::armed);

    system->population.tracked.clear();
    run(1);
    EXPECT_EQ(system->progress.win, win_check::armed) << "not while control lasts";

    system->progress.win = win_check::reserved;
    run(1);
    EXPECT_EQ(system->progress.win, win_check::off);
    EXPECT_FALSE(driver().lock()->in_control) << "the event is being shown";
}

TEST_F(DriverTest, QueuedSkillsWithoutAPlayerAreDroppedInTheSameFrame)
{
    const info::skillinf_t row{};
    system->queues.follow_ups.push_back({&row, true});
    system->queues.push_handover({.row = &row, .priority = 2});
    system->queues.push_handover({.row = &row, .priority = 1});
    system->queues.scheduled_uses = {{0, &row, -1}, {0, &row, -1}};
    system->queues.scripted_uses = {{0, &row, -1}, {0, &row, -1}};
    system->progress.finish_at_once = true; // the defeat ends the node without a box
    make_driver();
    run(1);
    EXPECT_TRUE(system->queues.follow_ups.empty());
    EXPECT_TRUE(system->queues.handovers.empty());
    EXPECT_TRUE(system->queues.scheduled_uses.empty());
    EXPECT_TRUE(system->queues.scripted_uses.empty());
}

TEST_F(DriverTest, ASideFloorGreetsThePartyWithANoticeThatThePlayerWaitsFor)
{
    binary_writer_t writer;
    writer.begin_object();
    {
        const auto log = writer.object("2");
        writer.put("6", "The air is still here");
    }
    world.files.add(u"data\\btText.dat", writer.finish());
    info::reset_tables();
    add_player({2, 2});
    for (const info::floor_kind kind : {info::floor_kind::normal, info::floor_kind::special}) {
        SCOPED_TRACE(static_cast<int>(kind));
        system->floor_info.descriptor.kind = kind;
        const std::shared_ptr<main_t> node = main_t::create(*system);
        EXPECT_EQ(node->event_tokens.size(), kind == info::floor_kind::special ? 1u : 0u);
        EXPECT_EQ(node->busy(), kind == info::floor_kind::special);
        node->suicide();
    }
}

TEST_F(DriverTest, BadgesAreShownAnewOnceTheStepCounterHasStoodStillAQuarterSecond)
{
    add_player({2, 2});
    add_enemy({5, 2});
    const std::shared_ptr<main_t> node = make_driver();
    run(1);
    ASSERT_TRUE(node->in_control);
    inputter::state_t state;
    static_cast<advancer::state_t&>(state) = advancer::state_t::of(0.1);
    // The refresh that has shown the badges waits, without end, for the counter to move.
    const auto shown_after = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            node->on_input(state);
        return std::isinf(node->condition_quiet_time);
    };
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step);
        ++system->turn.steps;
        EXPECT_FALSE(shown_after(1)) << "the counter has just moved";
        EXPECT_FALSE(shown_after(2)) << "a fifth of a second of quiet";
        EXPECT_TRUE(shown_after(1)) << "past a quarter second";
        EXPECT_TRUE(shown_after(20)) << "and not again while nothing moves";
    }
}

} // namespace
} // namespace pellmar::battle
