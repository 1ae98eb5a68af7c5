// The readers of the player's keyed commands. A press made while the player waits is captured in
// a slot with the time it came; the consume form hands it out once the player may act, if it is
// at most 0.3 s old.

#include "battle/driver/main.h"
#include "battle/interface/hud/cockpit.h"
#include "battle/interface/hud/log_window.h"
#include "battle/interface/interface.h"
#include "battle/system.h"
#include "battle/unit/player_unit.h"
#include "core/core.h"
#include "corex/clock.h"
#include "data/keys/key_config.h"
#include "data/state/party.h"
#include "device/input/input_snapshot.h"

#include <algorithm>
#include <utility>

namespace pellmar::battle {

namespace {

/// How long a captured press waits for the player.
constexpr double slot_window = 0.3;

// A captured press keeps whether its key was shared beside the press itself.
constexpr std::uint16_t slot_pressed = 1;
constexpr std::uint16_t slot_overlapped = 2;

constexpr std::int32_t first_special_command = 0x10000050;

bool fresh(double captured_at)
{
    return GetElapsedSeconds() - captured_at <= slot_window;
}

// The pad's thumb buttons, which no command of the key table has at first, stand for F2 and F5.
constexpr int pad_guide = pad_button::right_thumb;
constexpr int pad_log_history = pad_button::left_thumb;

/// Whether pad `button` went down with no trigger held, while no command of the key table is on
/// it: a player who put one there has the button for that command alone.
bool free_pad_button_pressed(int button)
{
    if (QueryPointerState() != 0 || !input_snapshot().padPressed(button))
        return false;
    bool bound = false;
    std::as_const(data::key_config_instance())
        .for_each_member([&](const data::overlapable_t& member, int) {
            bound = member.pad() == button + 1;
            return bound;
        });
    return !bound;
}

} // namespace

data::key_enable_t main_t::key_enable(const inputter::state_t& state) const
{
    const bool keyboard = state.core == nullptr || !state.core->debug.holds_keys();
    return data::make_enable(keyboard);
}

bool main_t::may_act(const inputter::state_t& state) const
{
    return in_control && unresolved && state.pending;
}

key_slot_t main_t::take_key_slot(key_slot_t& slot)
{
    key_slot_t taken = slot;
    if (!fresh(slot.time))
        taken.keys = 0;
    slot.keys = 0;
    return taken;
}

number_slot_t main_t::take_number_slot(number_slot_t& slot)
{
    number_slot_t taken = slot;
    if (!fresh(slot.time))
        taken = {};
    slot.number = 0;
    slot.modifier = false;
    return taken;
}

cell_slot_t main_t::take_cell_slot()
{
    cell_slot_t taken = cell_slot;
    if (!fresh(cell_slot.time))
        taken.cell = -1;
    cell_slot.cell = -1;
    cell_slot.taken = false;
    return taken;
}

cancel_press_t main_t::read_cancel(const inputter::state_t& state, bool capture)
{
    const InputSnapshot& in = input_snapshot();
    const bool latched = right_latch;
    const bool let_go = right_latch && !in.mouseDown(mouse_button::right);
    if (let_go)
        right_latch = false;
    if (!capture) {
        if (!may_act(state))
            return {};
        const std::uint16_t keys = take_key_slot(cancel_slot).keys;
        return {(keys & slot_pressed) != 0, (keys & slot_overlapped) != 0};
    }
    // Only a right click that began over the field cancels, when it is let go.
    bool fire = false;
    if (pointer->inside) {
        if (latched)
            fire = let_go && in.mouseReleased(mouse_button::right);
        else if (in.mousePressed(mouse_button::right))
            right_latch = true;
    }
    fire = fire || in.keyPressed(VK_ESCAPE);
    const data::key_tap_t tap = data::key_config_instance().cancel.tap(key_enable(state), fire);
    if (!tap.fired)
        return {};
    // While the map is being looked at, the cancel key only ends that.
    return {!map_view_held, tap.overlapped};
}

numbered_press_t main_t::read_shortcut(const inputter::state_t& state, bool capture)
{
    if (!capture) {
        if (!may_act(state))
            return {};
        const number_slot_t taken = take_number_slot(shortcut_slot);
        return {taken.number, taken.modifier};
    }
    const data::key_enable_t enable = key_enable(state);
    numbered_press_t press;
    std::int32_t number = 0;
    // Every binding is read on the keyboard, so that each one's shared keys are followed in
    // every frame; the pad's records are the camp's, whose menus tap the pad as well.
    for (data::overlapable_t& binding : data::key_config_instance().extra_members) {
        ++number;
        const data::key_tap_t tap = binding.device_tap(data::key_device::keyboard, enable.keyboard);
        binding.track_overlaps(data::key_device::keyboard, enable.keyboard, tap.fired);
        if (tap.fired && press.number == 0)
            press = {number, tap.overlapped};
    }
    // The pad's shortcuts are its buttons while a trigger is held, when the pad's own bindings
    // stand aside: they do not wait for its pointer state to read 0.
    if (press.number == 0 && enable.keyboard)
        press.number = pad_shortcut_number(input_snapshot());
    return press;
}

numbered_press_t main_t::read_special_command(const inputter::state_t& state, bool capture)
{
    if (!capture) {
        if (!may_act(state))
            return {};
        const number_slot_t taken = take_number_slot(command_slot);
        return {taken.number, taken.modifier};
    }
    const data::key_enable_t enable = key_enable(state);
    data::key_config_t& keys = data::key_config_instance();
    std::int32_t command = first_special_command;
    for (data::overlapable_t* binding :
         {&keys.special_first, &keys.special_second, &keys.special_third}) {
        if (const data::key_tap_t tap = binding->tap(enable, false); tap.fired)
            return {command, tap.overlapped};
        ++command;
    }
    return {};
}

next_player_t main_t::read_next_player(const inputter::state_t& state)
{
    if (!may_act(state))
        return {};
    const std::set<std::int32_t>& members = data::exist_map();
    if (members.size() < 2)
        return {};
    bool by_pointer = false;
    if (!data::key_config_instance().next_member.tap(key_enable(state), false).fired) {
        if (!input_snapshot().mousePressed(mouse_button::extra2))
            return {};
        by_pointer = true;
    }
    const player_ptr player = system.active_player();
    if (!player)
        return {};
    const auto at = members.find(player->row().id);
    if (at == members.end())
        return {};
    const auto next = std::next(at);
    return {next == members.end() ? *members.begin() : *next, by_pointer};
}

void main_t::open_operation_guide(const inputter::state_t& state)
{
    if (may_act(state) &&
        (input_snapshot().keyPressed(VK_F2) || free_pad_button_pressed(pad_guide)))
        open_manual(state);
}

void main_t::open_manual(const inputter::state_t& state)
{
    right_latch = false;
    open_box(state, facade.cockpit().manual({}));
}

void main_t::open_log_history(const inputter::state_t& state)
{
    if (free_pad_button_pressed(pad_log_history))
        log_history_asked = true;
    if (!log_history_asked)
        return;
    // Asked for while a turn plays out, the log opens once the player has the turn again; asked
    // for over a box, it goes with the box.
    const bool box_open =
        !std::ranges::all_of(event_tokens, &std::weak_ptr<const void>::expired);
    if (!in_control && unresolved && !box_open)
        return;
    // Nor is it lost in a frame whose input the battle does not take, such as the first ones after
    // the window menu has given the focus back: it opens with the next frame that takes input.
    if (!state.pending && !box_open)
        return;
    log_history_asked = false;
    if (!may_act(state))
        return;
    open_box(state, facade.cockpit().make_stable_log(false, {}));
}

void main_t::capture_inputs(const inputter::state_t& state)
{
    if (!event_tokens.empty() || system.progress.blocking != 0 || waits_for_top()) {
        if (input_captured) {
            confirm_slot.keys = 0;
            cancel_slot.keys = 0;
            cell_slot.cell = -1;
            cell_slot.taken = false;
            shortcut_slot.number = 0;
            shortcut_slot.modifier = false;
            command_slot.number = 0;
            command_slot.modifier = false;
            input_captured = false;
        }
        return;
    }
    if (!state.stepping)
        return;
    const double now = GetElapsedSeconds();
    const InputSnapshot& in = input_snapshot();
    if (swallow_next && !busy())
        swallow_next = false;

    if (data::key_config_instance().confirm.pressed_any(key_enable(state))) {
        confirm_slot = {now, slot_pressed};
        input_captured = true;
    }
    if (pointer->inside && in.mouseDown(mouse_button::left) &&
        (mode == 3 || in.mousePressed(mouse_button::left))) {
        const stratum::grid_no cell = stratum::grid_index(pointer->cell_x, pointer->cell_z);
        if (cell != stratum::no_grid) {
            cell_slot = {now, cell, false};
            input_captured = true;
        }
    }
    // A press of a shared key just after a box opened belongs to the box.
    const auto swallowed = [this](bool overlapped) {
        if (!overlapped || !swallow_next)
            return false;
        swallow_next = false;
        return true;
    };
    if (const cancel_press_t cancel = read_cancel(state, true);
        cancel.pressed && !swallowed(cancel.overlapped)) {
        cancel_slot = {now, static_cast<std::uint16_t>(
                                slot_pressed | (cancel.overlapped ? slot_overlapped : 0))};
        input_captured = true;
    }
    if (const numbered_press_t shortcut = read_shortcut(state, true);
        shortcut.number != 0 && !swallowed(shortcut.overlapped)) {
        shortcut_slot = {now, shortcut.number, shortcut.overlapped};
        input_captured = true;
    }
    if (const numbered_press_t command = read_special_command(state, true);
        command.number != 0 && !swallowed(command.overlapped)) {
        command_slot = {now, command.number, command.overlapped};
        input_captured = true;
    }
}

} // namespace pellmar::battle
