// How a widget menu takes its input: the grid's inputs wait for the menu's own turn among the
// input nodes, so that a node in front of it can take the frame's input first.

#include "device/input/di_application.h"
#include "ui/widget/menu/menu.h"

namespace pellmar::widget::menu {
namespace {

using menu2::Input_ID;

bool pad_button_held(const DIApplication& input, int button)
{
    return (input.pad.rgbButtons[button] & input_down) != 0;
}

/// While a trigger is held, the pad's face and shoulder buttons belong to whatever the trigger
/// chooses, not to the menu.
bool held_for_a_trigger(Input_ID id)
{
    const DIApplication* input = DIApplication::instance();
    constexpr std::uint32_t triggers =
        (pad_trigger::left | pad_trigger::right) << GamepadState::trigger_shift;
    if (!input || !input->gamepad || !(input->gamepad->current.buttons & triggers))
        return false;
    switch (id) {
    case Input_ID::page_up: return pad_button_held(*input, pad_button::left_shoulder);
    case Input_ID::page_down: return pad_button_held(*input, pad_button::right_shoulder);
    case Input_ID::decide:
        return pad_button_held(*input, pad_button::a) || pad_button_held(*input, pad_button::y);
    case Input_ID::cancel:
        return pad_button_held(*input, pad_button::b) || pad_button_held(*input, pad_button::x);
    default: return false;
    }
}

} // namespace

Input_ID menu_t::defer_input(input_t input, bool thumb_drag)
{
    if (!input.by_pointer && held_for_a_trigger(input.id))
        return Input_ID::swallowed;
    if (thumb_drag)
        return Input_ID::none; // The grid follows the thumb itself.
    pending_inputs_.push_back(input);
    return Input_ID::swallowed;
}

void menu_t::on_input(const inputter::state_t& state)
{
    if (!state.pending) {
        pending_inputs_.clear();
        grid_events_.clear();
        return;
    }
    if (pending_inputs_.empty() && script_inputs_.empty())
        update_buttons(state);
    if (pending_inputs_.empty() && !script_inputs_.empty()) {
        release_buttons(state);
        advance_script();
    }
    if (!pending_inputs_.empty()) {
        release_buttons(state);
        if (replay_inputs(state))
            state.consume();
    }
}

void menu_t::update_buttons(const inputter::state_t& state)
{
    for (const slot_t slot : {slot_t::close, slot_t::left, slot_t::right}) {
        aux_button_t* pressed = button(slot);
        const std::optional<aux_button_t::firing_t> firing = pressed ? pressed->update(state)
                                                                     : std::nullopt;
        if (!firing)
            continue;
        // The callback may replace the button.
        const any::CAny data = pressed->data;
        switch (slot) {
        case slot_t::close:
            if (!firing->was_repeating && on_cancel)
                on_cancel(state, nullptr, &data, true);
            break;
        case slot_t::left:
            if (on_left)
                on_left(state, nullptr, &data, firing->was_repeating, true);
            break;
        case slot_t::right:
            if (on_right)
                on_right(state, nullptr, &data, firing->was_repeating, true);
            break;
        }
    }
}

void menu_t::release_buttons(const inputter::state_t& state)
{
    for (const auto& held : buttons_)
        if (held)
            held->set_idle(state);
}

/// A queued input moves the cursor first, in the next layout, and acts only once that is done.
void menu_t::advance_script()
{
    script_input_t& next = script_inputs_.front();
    if (next.cursor) {
        pending_cursor = *next.cursor;
        next.cursor.reset();
        return;
    }
    if (pending_cursor)
        return;
    pending_inputs_.push_back({next.id, false, false});
    script_inputs_.pop_front();
}

bool menu_t::replay_inputs(const inputter::state_t& state)
{
    bool used = deliver_events(state);
    while (!pending_inputs_.empty()) {
        input_t input = pending_inputs_.front();
        pending_inputs_.pop_front();
        if (input_hook) {
            const Input_ID before = input.id;
            used |= input_hook(state, *grid_, input.id, input.repeat, input.by_pointer);
            if (input.id == Input_ID::none)
                input.id = before;
        }
        used |= grid_->ProcessInput(input.id, input.repeat, input.by_pointer);
        used |= deliver_events(state);
    }
    return used;
}

bool menu_t::deliver_events(const inputter::state_t& state)
{
    if (!on_decide && !on_cancel) {
        grid_events_.clear();
        return false;
    }
    // A click that ends on the close button of a menu that decides anywhere is a cancel.
    const aux_button_t* close = button(slot_t::close);
    bool closing = close && close->decide_as_cancel && close->was_just_released();
    bool used = false;
    while (!grid_events_.empty()) {
        const grid_event_t event = grid_events_.front();
        grid_events_.pop_front();
        menu2::CMenu2Item* item = event.row >= 0 ? grid_->GetItemAt(0, event.row) : nullptr;
        if (closing && event.decided && !item) {
            closing = false;
            close = button(slot_t::close);
            const any::CAny data = close ? close->data : any::CAny{};
            if (const select_handler_t handler = on_cancel)
                used |= handler(state, nullptr, &data, event.by_pointer);
            continue;
        }
        // A copy, for the handler may replace itself.
        const select_handler_t handler = event.decided ? on_decide : on_cancel;
        if (handler)
            used |= handler(state, item, user_data_of(item), event.by_pointer);
    }
    return used;
}

} // namespace pellmar::widget::menu
