// The driver's command readers, pointer and guides, with the default key table and input given
// to a headless window.

#include "battle/driver/camp_menus.h"
#include "battle/driver/main.h"
#include "battle/interface/hud/cockpit.h"
#include "battle/interface/decoration/footer.h"
#include "battle/interface/hud/message_box.h"
#include "battle/life_cycle.h"
#include "battle/interface/interface.h"
#include "battle/system.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/player_unit.h"
#include "core/input/input_mapping.h"
#include "core/nodes/driver.h"
#include "data/keys/key_config.h"
#include "data/state/script_values.h"
#include "data/state/status.h"
#include "device/graphics/view_state.h"
#include "platform/input/scripted_pads.h"
#include "battle/actions/action_rig.h"
#include "support/corex/virtual_machine.h"
#include "support/device/input_rig.h"

namespace pellmar::battle {
namespace {

using logic::testing::ActionTest;
using platform::MouseButton;

class ReaderTest : public ActionTest {
protected:
    ReaderTest()
    {
        data::copy_key_config(data::default_key_config());
        inputter::pointer_mode = false;
        system->turn.marked_player = system->turn.player;
        system->turn.marked_round = system->turn.round;
        player = add_player({2, 2});
        node = main_t::create(*system);
        system->progress.driver = node;
        node->in_control = true;
        state.focused = state.on_top = state.running = state.stepping = true;
        state.core = system.get();
        state.cursor = &cursor;
    }

    ~ReaderTest() override { inputter::pointer_mode = false; }

    /// Delivers what the window was told as one frame, with the frame's input to be had.
    void frame()
    {
        rig.frame();
        state.pending = true;
    }

    void tap_key(int key)
    {
        host.press_key(key);
        frame();
        host.release_key(key);
    }

    /// Whole frames of the battle, as its core runs them.
    void run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            rig.frame();
            machine.advance(1.0 / 60.0);
            system->update(1.0 / 60.0);
        }
    }

    void hold_direction(std::int32_t direction)
    {
        system->input.direction = {input_info::direction_input_t::held, direction, 1.0f};
    }

    support::virtual_machine_t machine;
    platform::HeadlessHost host;
    platform::ScriptedPads pads; ///< Unplugged until a test gives it a state.
    support::input_rig_t rig{host};
    player_ptr player;
    std::shared_ptr<main_t> node;
    input_info::cursor_t cursor;
    inputter::state_t state;
};

TEST_F(ReaderTest, APressWaitsThreeTenthsOfASecondForControl)
{
    for (const auto& [wait, used] : {std::pair{0.29, true}, std::pair{0.31, false}}) {
        SCOPED_TRACE(wait);
        host.press_key('1');
        host.press_key(VK_RETURN);
        frame();
        node->capture_inputs(state);
        host.release_key('1');
        host.release_key(VK_RETURN);
        frame();
        machine.advance(wait);
        EXPECT_EQ(node->read_shortcut(state, false).number, used ? 1 : 0);
        EXPECT_EQ(node->read_field_action(state).kind, used ? 3 : 0) << "confirm attacks";
        EXPECT_EQ(node->read_shortcut(state, false).number, 0) << "a slot is taken once";
    }
}

TEST_F(ReaderTest, TheShortcutKeysFollowOnlyTheKeyboardsSharedRecords)
{
    // A shortcut on the skip key and its pad button: the battle reads shortcuts by keyboard, so
    // what the pad's shared record has seen stays for the camp's menus, which tap the pad too.
    data::key_config_t& keys = data::key_config_instance();
    keys.extra_members[0].set_pad(keys.skip.pad());
    keys.extra_members[0].set_key(keys.skip.key());
    data::rebuild_overlaps(keys);
    auto& pad_record = *keys.extra_members[0].pad_overlaps.at(0);
    auto& key_record = *keys.extra_members[0].key_overlaps.at(0);
    pad_record.state = data::overlapable_t::overlap_t::consumed;
    key_record.state = data::overlapable_t::overlap_t::consumed;
    frame();
    EXPECT_EQ(node->read_shortcut(state, true).number, 0);
    EXPECT_EQ(pad_record.state, data::overlapable_t::overlap_t::consumed);
    EXPECT_EQ(key_record.state, data::overlapable_t::overlap_t::idle) << "the key is up";
}

TEST_F(ReaderTest, ATriggerHeldTurnsThePadsButtonsIntoTheTenShortcuts)
{
    // The left trigger's page holds shortcuts 1 to 5, the right's 6 to 10: a face button each,
    // and the shoulders share the fifth. Without a trigger the buttons are the pad's own.
    const struct {
        const char* trigger;
        const char* button;
        int number;
    } cases[] = {
        {"PadLT", "Pad1", 1}, {"PadLT", "Pad4", 4}, {"PadLT", "Pad6", 5},
        {"PadRT", "Pad2", 7}, {"PadRT", "Pad5", 10}, {nullptr, "Pad1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        if (c.trigger)
            pads.set(c.trigger, true);
        frame();
        pads.set(c.button, true);
        frame();
        EXPECT_EQ(node->read_shortcut(state, true).number, c.number);
        pads.set(c.button, false);
        if (c.trigger)
            pads.set(c.trigger, false);
        frame();
    }
}

TEST_F(ReaderTest, NothingIsCapturedWhileABoxIsOpenAndWhatWasIsDropped)
{
    tap_key('1');
    node->capture_inputs(state);
    ASSERT_TRUE(node->input_captured);
    node->adopt_token(Interface::make_notice_msgbox(*system, u"A notice", {}), false);
    tap_key('2');
    node->capture_inputs(state);
    EXPECT_FALSE(node->input_captured);
    EXPECT_EQ(node->shortcut_slot.number, 0);
}

TEST_F(ReaderTest, TheCancelKeyOnlyEndsTheMapView)
{
    for (const bool map_view : {false, true}) {
        node->map_view_held = map_view;
        host.press_key(VK_ESCAPE);
        frame();
        EXPECT_EQ(node->read_cancel(state, true).pressed, !map_view);
        host.release_key(VK_ESCAPE);
        frame();
    }
}

TEST_F(ReaderTest, ARightClickCancelsOnlyWhenItBeganOverTheField)
{
    for (const bool began_inside : {false, true}) {
        SCOPED_TRACE(began_inside);
        node->pointer->inside = began_inside;
        host.press_button(MouseButton::right);
        frame();
        EXPECT_FALSE(node->read_cancel(state, true).pressed) << "not on the press";
        node->pointer->inside = true;
        host.release_button(MouseButton::right);
        frame();
        EXPECT_EQ(node->read_cancel(state, true).pressed, began_inside);
        EXPECT_FALSE(node->right_latch);
    }
}

TEST_F(ReaderTest, TheDiagonalKeyLetsOnlyDiagonalStepsThrough)
{
    node->diagonal_held = true;
    for (std::int32_t direction = 0; direction < stratum::dir::count; ++direction) {
        SCOPED_TRACE(direction);
        hold_direction(direction);
        frame();
        node->read_field_action(state); // the press is new: the first step waits
        machine.advance(0.2);
        frame();
        const field_action_t action = node->read_field_action(state);
        EXPECT_EQ(action.kind, direction % 2 == 1 ? 1 : 0);
        hold_direction(stratum::dir::none);
        frame();
        node->read_field_action(state);
    }
}

TEST_F(ReaderTest, AStepIntoAUnitActsOnItOnlyWhenItIsConcealed)
{
    const enemy_ptr enemy = add_enemy({3, 2});
    for (const bool concealed : {false, true}) {
        SCOPED_TRACE(concealed);
        enemy->set_data_row(enemy->row(), false, concealed);
        node->held_direction.reset();
        hold_direction(stratum::dir::east);
        frame();
        node->read_field_action(state);
        machine.advance(0.2);
        frame();
        const field_action_t action = node->read_field_action(state);
        if (concealed) {
            EXPECT_EQ(action.kind, 2);
            EXPECT_EQ(action.value, stratum::dir::east);
            EXPECT_TRUE(action.flag);
            EXPECT_FALSE(node->held_direction);
        } else {
            // The player only turns toward what it sees standing in its way.
            EXPECT_EQ(action.kind, 0);
            ASSERT_TRUE(node->held_direction);
            frame();
            EXPECT_EQ(node->read_direction(state).direction, stratum::dir::east);
        }
        hold_direction(stratum::dir::none);
        frame();
        node->read_field_action(state);
    }
}

TEST_F(ReaderTest, APointerHeldInPlaceHoldsTheMapViewAndTurnsThePlayerTheWayItPoints)
{
    cursor.locked = true;
    cursor.direction = {input_info::direction_input_t::pressed, stratum::dir::south, 1.0f};
    host.press_button(MouseButton::extra1); // would look round, were the pointer free
    frame();
    node->read_held_keys(state);
    EXPECT_TRUE(node->map_view_held);
    EXPECT_EQ(node->buffered_keys, 0);
    host.release_button(MouseButton::extra1);

    // Its way comes before a direction kept from the keys, which it drops.
    node->held_direction = std::make_unique<input_info::direction_input_t>(
        input_info::direction_input_t{input_info::direction_input_t::held, stratum::dir::east});
    EXPECT_EQ(node->read_direction(state).direction, stratum::dir::south);
    EXPECT_FALSE(node->held_direction);

    // Free again, the pointer's way counts for nothing.
    cursor.locked = false;
    frame();
    node->read_held_keys(state);
    EXPECT_FALSE(node->map_view_held);
    EXPECT_EQ(node->read_direction(state).direction, stratum::dir::none);
}

TEST_F(ReaderTest, TheHoverIsLookedAtOnlyWhenThePointerEntersAnotherCell)
{
    const enemy_ptr enemy = add_enemy({4, 2});
    inputter::pointer_mode = true;
    node->pointer->cell_x = 4;
    node->pointer->cell_z = 2;
    node->update_hover();
    ASSERT_TRUE(node->hover.valid);
    EXPECT_FALSE(node->hover.own_area);
    EXPECT_EQ(node->hover.x0, 4);

    enemy->move_to({5, 3});
    node->update_hover();
    EXPECT_TRUE(node->hover.valid) << "within the same cell";
    node->pointer->cell_x = 2;
    node->update_hover();
    EXPECT_TRUE(node->hover.valid && node->hover.own_area);
    node->pointer->cell_x = 4;
    node->update_hover();
    EXPECT_FALSE(node->hover.valid);

    inputter::pointer_mode = false;
    node->pointer->cell_x = 2;
    node->update_hover();
    EXPECT_FALSE(node->hover.valid) << "no hover outside pointer mode";
}

TEST_F(ReaderTest, TheFrontMarkerShowsAfterAMomentAndFollowsTheFacing)
{
    // The player's weapon reaches the cell ahead, as a shape of the shared table.
    data::status_for_change().derived.weapon_skill = 0x22000001;
    add_enemy({2, 3}); // south of the player, who faces south
    node->update_front_marker(false);
    EXPECT_FALSE(node->front_marker.drawing) << "armed in the first frame of control";
    node->update_front_marker(false);
    EXPECT_TRUE(node->front_marker.drawing) << "a facing not seen before is looked at at once";

    node->update_front_marker(true);
    EXPECT_FALSE(node->front_marker.drawing) << "a command hides it";
    EXPECT_EQ(node->front_marker.next_time, 0.0);
    // Control again, facing as before: the marker waits a tenth of a second.
    node->update_front_marker(false);
    machine.advance(0.05);
    node->update_front_marker(false);
    EXPECT_FALSE(node->front_marker.drawing);
    machine.advance(0.06);
    node->update_front_marker(false);
    EXPECT_TRUE(node->front_marker.drawing);

    player->dir = stratum::dir::north;
    node->update_front_marker(false);
    EXPECT_FALSE(node->front_marker.drawing) << "recomputed at once for the new facing";
    player->dir = stratum::dir::south;
    node->update_front_marker(false);
    EXPECT_TRUE(node->front_marker.drawing);
    data::status_for_change().derived.weapon_skill = 0;
}

TEST_F(ReaderTest, ThePointerIsInsideOverTheScreenOrWhileCaptured)
{
    const RECT& screen = graphic::view_state().screen_rect;
    ASSERT_GT(screen.right - screen.left, 1);
    struct case_t {
        float x;
        bool captured;
        bool inside;
    };
    for (const case_t& each : {case_t{-5.0f, false, false}, case_t{-5.0f, true, true},
                               case_t{1.0f, false, true},
                               case_t{static_cast<float>(screen.right - screen.left), false,
                                      false}}) {
        cursor = {each.x, 1.0f, each.captured, 0};
        node->update_pointer(state, player.get());
        EXPECT_EQ(node->pointer->inside, each.inside) << each.x << " " << each.captured;
    }
    node->update_pointer(state, nullptr);
    EXPECT_EQ(node->pointer->direction, stratum::dir::none) << "no player to point from";
    EXPECT_TRUE(std::isnan(node->pointer->angle));
}

TEST_F(ReaderTest, AHeldArrowKeyWalksThePlayerAndControlComesBack)
{
    run(1);
    ASSERT_TRUE(node->in_control);
    host.press_key(VK_RIGHT);
    run(30);
    host.release_key(VK_RIGHT);
    run(60);
    EXPECT_GT(player->position().x, 2) << "it stepped east";
    EXPECT_EQ(player->dir, stratum::dir::east);
    EXPECT_TRUE(node->in_control);
    EXPECT_EQ(system->turn.marked_player, system->turn.player);
}

TEST_F(ReaderTest, ThePartysHpPlatesStayHiddenWhileThePlayerStepsAndComeBackWithControl)
{
    run(1);
    ASSERT_TRUE(node->in_control);
    ASSERT_FALSE(Interface::footer_t::hp_plate_suppressors().any());
    ASSERT_TRUE(node->field_action(state, {1, stratum::dir::east}));
    const std::weak_ptr<const void> held = system->progress.held_presentation;
    ASSERT_FALSE(held.expired());
    run(1);
    EXPECT_TRUE(Interface::footer_t::hp_plate_suppressors().any()) << "while the step plays";
    run(60);
    ASSERT_TRUE(node->in_control);
    EXPECT_TRUE(held.expired());
    EXPECT_FALSE(Interface::footer_t::hp_plate_suppressors().any());
}

TEST_F(ReaderTest, AWheelTurnAndTheNextPlayerKeyInOneFrameCancelOut)
{
    run(1);
    ASSERT_TRUE(node->idle);
    host.turn_wheel(1);
    host.press_key(VK_NEXT);
    run(1);
    EXPECT_TRUE(node->event_tokens.empty()) << "no selection was opened";
    EXPECT_TRUE(node->in_control);
}

/// A camp that keeps what it opens until the test lets it go.
class keeping_menus_t final : public camp_menus_t {
public:
    keeping_menus_t() { set_camp_menus(this); }
    ~keeping_menus_t() override { set_camp_menus(nullptr); }

    std::shared_ptr<const void> make_shortcut(const std::shared_ptr<camp::io_t>& io,
                                              std::int32_t kind, std::int32_t index) override
    {
        asked.emplace_back(kind, index, io != nullptr);
        opened = std::make_shared<int>(0);
        return opened;
    }

    std::vector<std::tuple<std::int32_t, std::int32_t, bool>> asked;
    std::shared_ptr<const void> opened;
};

TEST_F(ReaderTest, AShortcutOpensTheCampsFacilityAndThePlayerWaitsWhileItIsOpen)
{
    keeping_menus_t menus;
    run(1);
    ASSERT_TRUE(node->in_control);
    host.press_key('2');
    run(1);
    host.release_key('2');
    run(3);
    ASSERT_EQ(menus.asked.size(), 1u) << "the press is taken once";
    EXPECT_EQ(menus.asked.front(), std::tuple(shortcut_kind, 1, true)) << "slot 2 of the battle";
    EXPECT_FALSE(node->in_control);
    menus.opened.reset();
    run(2);
    EXPECT_TRUE(node->in_control) << "control comes back when it closes";
    EXPECT_EQ(menus.asked.size(), 1u);
}

TEST_F(ReaderTest, RandomPressesAlwaysGiveControlBack)
{
    add_enemy({6, 6});
    const int keys[] = {VK_LEFT, VK_UP,    VK_RIGHT,  VK_DOWN, VK_RETURN, VK_SPACE, VK_TAB,
                        VK_LSHIFT, VK_ESCAPE, '1',    VK_PRIOR, VK_NEXT,  'Z'};
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    int idle_frames = 0;
    int longest_wait = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        const int key = keys[(next() >> 8) % std::size(keys)];
        if ((next() >> 8) % 2 == 0)
            host.press_key(key);
        else
            host.release_key(key);
        run(1);
        if (!node->is_attached())
            break;
        idle_frames = node->in_control ? 0 : idle_frames + 1;
        longest_wait = std::max(longest_wait, idle_frames);
    }
    EXPECT_LT(longest_wait, 600) << "control came back within ten seconds each time";
    EXPECT_GT(system->turn.player, 100) << "the presses gave the player many turns";
}

TEST_F(ReaderTest, TheMiddleButtonAndTheDisplayKeysStepTheRadarRound)
{
    using Interface::radar_mode;
    struct case_t {
        std::int32_t stored; ///< Game value 5 before the press.
        std::vector<int> keys; ///< Pressed in one frame; 0 stands for the middle button.
        radar_mode shown;
    };
    const case_t cases[] = {
        {1, {0}, radar_mode::small},      {2, {0}, radar_mode::large},
        {3, {0}, radar_mode::hidden},     {0, {0}, radar_mode::large},
        {1, {VK_END}, radar_mode::small}, {1, {VK_HOME}, radar_mode::large},
        {3, {VK_HOME}, radar_mode::small}, {2, {VK_HOME}, radar_mode::hidden},
        {0, {VK_HOME}, radar_mode::hidden},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.stored << ", " << c.keys.size() << " keys");
        data::set_ivalue(data::ivalue::radar_mode, c.stored);
        system->facade().cockpit().radar(static_cast<radar_mode>(c.stored));
        node->in_control = true; // taking the input asks the battle again, which has no turn here
        node->swallow_next = false;
        auto_save_pending() = true;
        for (const int key : c.keys)
            key == 0 ? host.press_button(MouseButton::middle) : host.press_key(key);
        frame();
        node->cycle_hud_mode(state);
        for (const int key : c.keys)
            key == 0 ? host.release_button(MouseButton::middle) : host.release_key(key);
        EXPECT_EQ(data::get_ivalue(data::ivalue::radar_mode), static_cast<std::int32_t>(c.shown));
        EXPECT_EQ(system->facade().cockpit().shown_radar_mode(), c.shown);
        EXPECT_TRUE(node->swallow_next);
        EXPECT_FALSE(state.pending) << "the press is used up";
        EXPECT_FALSE(auto_save_pending()) << "the choice is saved at once";
        frame();
    }
}

TEST_F(ReaderTest, TheDisplayKeysTogetherOrOutOfControlChangeNothing)
{
    for (const bool in_control : {true, false}) {
        SCOPED_TRACE(in_control);
        node->in_control = in_control;
        data::set_ivalue(data::ivalue::radar_mode, 2);
        node->swallow_next = false;
        host.press_key(VK_HOME);
        host.press_key(VK_END);
        if (!in_control)
            host.press_button(MouseButton::middle);
        frame();
        node->cycle_hud_mode(state);
        host.release_key(VK_HOME);
        host.release_key(VK_END);
        host.release_button(MouseButton::middle);
        EXPECT_EQ(data::get_ivalue(data::ivalue::radar_mode), 2);
        EXPECT_FALSE(node->swallow_next);
        frame();
    }
}

TEST_F(ReaderTest, TheAskedForLogHistoryOpensWhenThereIsOneAndThePlayerMayActOrWhenTheTurnEnds)
{
    run(1);
    ASSERT_TRUE(node->in_control);
    node->log_history_asked = true;
    run(2);
    EXPECT_FALSE(node->log_history_asked);
    EXPECT_TRUE(node->in_control) << "an empty history opens nothing";

    system->facade().cockpit().log(1, u"Maren strikes.");
    system->facade().cockpit().log(2, u"The owl staggers.");
    const auto notice = Interface::make_notice_msgbox(*system, u"A notice", {});
    node->adopt_token(notice, false);
    node->log_history_asked = true;
    run(2);
    EXPECT_FALSE(node->log_history_asked) << "asked while busy, it is dropped";
    node->event_tokens.clear();
    notice.lock()->suicide();
    run(3);
    ASSERT_TRUE(node->in_control) << "and does not open once the box has gone";

    // Asked for while a turn plays out, it waits for the turn's end.
    const Interface::interface_t& facade = system->facade();
    facade.driver_a()->push(facade.wait_time(0.2));
    run(1);
    ASSERT_FALSE(node->in_control);
    node->log_history_asked = true;
    run(2);
    EXPECT_TRUE(node->log_history_asked) << "kept while the turn plays";
    EXPECT_TRUE(node->event_tokens.empty());
    run(20);
    EXPECT_FALSE(node->log_history_asked);
    EXPECT_FALSE(node->in_control) << "the player waits while the history is open";
    ASSERT_EQ(node->event_tokens.size(), 1u);
    EXPECT_FALSE(node->event_tokens.front().expired());
}

TEST_F(ReaderTest, ThePadsRightThumbOpensTheOperationGuideAsF2Does)
{
    run(1);
    ASSERT_TRUE(node->in_control);
    pads.set("Pad10", true);
    run(2);
    pads.set("Pad10", false);
    EXPECT_FALSE(node->in_control) << "the player waits while the guide is open";
    EXPECT_EQ(node->event_tokens.size(), 1u);
}

TEST_F(ReaderTest, ThePadsLeftThumbAsksForTheLogHistoryUnlessTheKeyTableHasACommandOnIt)
{
    system->facade().cockpit().log(1, u"Maren strikes.");
    constexpr int display_back = 8, left_thumb = 8;
    data::key_config_instance().set_pad(display_back, left_thumb);
    run(1);
    ASSERT_TRUE(node->in_control);
    const auto press = [this] {
        pads.set("Pad9", true);
        run(2);
        pads.set("Pad9", false);
        run(1);
    };
    press();
    EXPECT_TRUE(node->in_control) << "the button is the display's";
    EXPECT_TRUE(node->event_tokens.empty());
    data::key_config_instance().set_pad(display_back, -1);
    press();
    EXPECT_FALSE(node->in_control) << "the player waits while the history is open";
    EXPECT_EQ(node->event_tokens.size(), 1u);
}

} // namespace
} // namespace pellmar::battle
