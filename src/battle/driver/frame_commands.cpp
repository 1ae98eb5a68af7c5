// The end of a frame: the keys held in it, then the player's commands in their order, and the
// guides on the floor as the commands have left the player.

#include "battle/driver/camp_menus.h"
#include "battle/driver/io.h"
#include "battle/driver/main.h"
#include "battle/interface/hud/cockpit.h"
#include "battle/interface/interface.h"
#include "battle/life_cycle.h"
#include "battle/system.h"
#include "battle/unit/player_unit.h"
#include "core/core.h"
#include "core/nodes/driver.h"
#include "data/keys/key_config.h"
#include "data/state/script_values.h"
#include "device/input/input_snapshot.h"

namespace pellmar::battle {

namespace {

// What the direction reader finds buffered: the look-around tap, and whether its key is shared.
constexpr std::uint16_t look_round_fired = 0x0001;
constexpr std::uint16_t look_round_overlapped = 0x0100;

/// The radar's modes in the order that the display keys step through them.
Interface::radar_mode stepped(Interface::radar_mode mode, int step)
{
    using Interface::radar_mode;
    constexpr int first = static_cast<int>(radar_mode::hidden);
    constexpr int count = static_cast<int>(radar_mode::large) - first + 1;
    const int index = (static_cast<int>(mode) - first + (step > 0 ? 1 : count - 1)) % count;
    return static_cast<radar_mode>(first + index);
}

} // namespace

void main_t::read_held_keys(const inputter::state_t& state)
{
    const data::key_enable_t enable = key_enable(state);
    const InputSnapshot& in = input_snapshot();
    data::key_config_t& keys = data::key_config_instance();
    if (state.cursor && state.cursor->locked) {
        // A pointer held in place holds the map view, and nothing looks round.
        map_view_held = true;
        buffered_keys = 0;
    } else {
        map_view_held = keys.map_view.held_any(enable, in.mouseDown(mouse_button::extra1));
        const data::key_tap_t look =
            keys.look_around.tap(map_view_held ? enable : data::key_enable_t{false, false},
                                 in.mousePressed(mouse_button::extra1));
        buffered_keys = static_cast<std::uint16_t>((look.fired ? look_round_fired : 0) |
                                                   (look.overlapped ? look_round_overlapped : 0));
    }
    diagonal_held = keys.diagonal.held_any(enable, false);
}

void main_t::read_commands(const inputter::state_t& state)
{
    // A save that waits for the turn takes it now: a held key would command the next turn in this
    // frame, and the quiet frame that records the turn below might not come for a long while.
    if (auto_save_pending() && in_control && save_waits_for_turn()) {
        auto_save(true, true, false);
        save_waits_for_turn() = false;
    }
    bool consumed = false;
    if (const field_action_t action = read_field_action(state); action.kind != 0)
        consumed = field_action(state, action);
    if (const numbered_press_t command = read_special_command(state, false);
        command.number != 0 && !consumed)
        consumed = special_command(state, command.number);

    if (auto_save_pending() && in_control && !consumed) {
        auto_save(true, true, false);
        core::frame_clock.skip_one_step = true;
        facade.driver_a()->push(facade.callback([] {}));
    }
    if (read_cancel(state, false).pressed)
        open_battle_menu(state);
    if (const numbered_press_t shortcut = read_shortcut(state, false); shortcut.number != 0)
        use_shortcut(state, shortcut.number);
    if (const next_player_t next = read_next_player(state); next.data_id != 0)
        switch_to_player(state, next.data_id);
    switch_player_by_wheel(state);
    open_operation_guide(state);
    open_log_history(state);
    cycle_hud_mode(state);

    const bool buffered = buffered_keys != 0;
    if (const face_t face = read_direction(state); face.direction != stratum::dir::none) {
        const player_ptr player = system.active_player();
        // Turning while the map is looked at uses the map-view key up.
        if (player && player->dir != face.direction && !buffered && map_view_held)
            data::key_config_instance().map_view.mark_held_consumed(key_enable(state));
        turn_to_face(state, face);
    }
    refresh_hover_drawings(state);
    update_diagonal_guide();
    update_map_view_guide();
    update_front_marker(consumed || !in_control);
}

void main_t::cycle_hud_mode(const inputter::state_t& state)
{
    if (!may_act(state))
        return;
    const data::key_enable_t enable = key_enable(state);
    data::key_config_t& keys = data::key_config_instance();
    int step = input_snapshot().mousePressed(mouse_button::middle) ? 1 : 0;
    if (keys.display_mode.first.tap(enable, false).fired)
        --step;
    if (keys.display_mode.second.tap(enable, false).fired)
        ++step;
    if (step == 0)
        return;
    using Interface::radar_mode;
    const std::int32_t stored = data::get_ivalue(data::ivalue::radar_mode);
    const radar_mode old = stored >= static_cast<int>(radar_mode::hidden) &&
                                   stored <= static_cast<int>(radar_mode::large)
                               ? static_cast<radar_mode>(stored)
                               : radar_mode::small;
    const radar_mode mode = stepped(old, step);
    data::set_ivalue(data::ivalue::radar_mode, static_cast<std::int32_t>(mode));
    Interface::cockpit_t& cockpit = facade.cockpit();
    cockpit.radar(mode);
    if (cockpit.shown_radar_mode() == old)
        return;
    take_input(state, true);
    auto_save(true, true, false);
    swallow_next = true;
}

/// The shortcut facility of slot `number - 1`, over a query interface of this battle.
void main_t::use_shortcut(const inputter::state_t& state, std::int32_t number)
{
    right_latch = false;
    const std::shared_ptr<const void> facility =
        make_shortcut(std::make_shared<io_t>(system), shortcut_kind, number - 1);
    camp_menus = facility;
    if (open_box(state, facility))
        facade.cockpit().hide_log_while(facility);
}

/// The wheel and the previous and next player keys step through the party.
void main_t::switch_player_by_wheel(const inputter::state_t& state)
{
    if (!idle || !state.pending)
        return;
    std::int32_t step = 0;
    if (state.cursor) {
        const std::int32_t wheel = state.cursor->wheel;
        step = wheel > wheel_mark ? -1 : wheel < wheel_mark ? 1 : 0;
        wheel_mark = wheel;
    }
    const data::key_enable_t enable = key_enable(state);
    data::key_config_t& keys = data::key_config_instance();
    if (keys.player_switch.first.tap(enable, false).fired)
        --step;
    if (keys.player_switch.second.tap(enable, false).fired)
        ++step;
    if (step == 0)
        return;
    right_latch = false;
    open_box(state, open_player_selection(facade, step, {}));
}

} // namespace pellmar::battle
