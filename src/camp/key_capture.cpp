// The capture screen of the key configuration: it waits for the key or button to bind.

#include "camp/key_capture.h"

#include "battle/interface/hud/message_box.h"
#include "camp/balloon_viewer.h"
#include "camp/plain_balloons.h"
#include "camp/system.h"
#include "core/app_state.h"
#include "core/input/pointer_glide.h"
#include "corex/app_settings.h"
#include "corex/format.h"
#include "data/text/text_tables.h"
#include "device/input/di_application.h"
#include "device/input/input_names.h"
#include "device/input/input_snapshot.h"
#include "device/sound/sound_effects.h"
#include "platform/input/virtual_keys.h"
#include "ui/menu2/input_event.h"
#include "ui/widget/menu/menu.h"

namespace pellmar::camp {

namespace {

constexpr int row_size = 25;
constexpr D3DCOLOR caption_colour = 0xFF00FFFF;
constexpr D3DCOLOR grey = 0xFF808080;
/// Among the camp's input nodes, after the menus that take number keys.
constexpr std::int32_t capture_input_order = static_cast<std::int32_t>(0x80000004u);

namespace text {
constexpr std::int32_t back = 43;
constexpr std::int32_t clear = 66;
constexpr std::int32_t keyboard_caption = 312;
constexpr std::int32_t pad_caption = 313;
constexpr std::int32_t refused = 314;
constexpr std::int32_t back_row = 318;
constexpr std::int32_t clear_row = 319;
} // namespace text

constexpr std::int32_t clear_payload = 66;
constexpr std::int32_t back_payload = 43;

bool is_down(std::uint8_t state)
{
    return (state & 0x80u) != 0;
}

/// Keys and buttons that may already be down when the screen opens count on release, once they
/// have been seen up.
bool counts_on_release_key(int key)
{
    return key == VK_BACK || key == VK_SPACE;
}
bool counts_on_release_pad(int button)
{
    return button == 1 || button == 2;
}

/// Whether input `index` counts this frame: pressed, or for a held kind released after it was
/// seen up. `held` is cleared in a frame in which the input is up.
bool counts(bool on_release, bool& held, bool was_down, bool down)
{
    if (!on_release)
        return !was_down && down;
    if (held) {
        if (!down)
            held = false;
        return false;
    }
    return was_down && !down;
}

} // namespace

bool capture_menu_filter(menu2::Input_ID& code, bool by_pointer)
{
    if (by_pointer)
        return false;
    if (code == menu2::Input_ID::cancel && is_down(input_snapshot().keys[VK_ESCAPE]))
        return false;
    code = menu2::Input_ID::swallowed;
    return true;
}

kc_reception_node_t::kc_reception_node_t(const std::shared_ptr<kc_reception_node_t>& self, system_t& system,
                                         const chain_t& ancestors, int device, int command)
    : key_config_base_t(self, system, ancestors),
      inputter::node_t(capture_input_order),
      device(device),
      command(command)
{
    if (system.balloon_viewer)
        description = command_description(*system.balloon_viewer, device, command);
    held_keys.fill(true);
    held_pads.fill(true);
    build();
}

bool kc_reception_node_t::attach(bool first)
{
    if (const auto locked = std::dynamic_pointer_cast<kc_reception_node_t>(self.lock())) {
        if (first)
            register_input_node(*system, std::static_pointer_cast<inputter::node_t>(locked));
        data::key_reception() = {locked, command, device};
    }
    return key_config_base_t::attach(first);
}

bool kc_reception_node_t::waits() const
{
    const data::key_reception_t& reception = data::key_reception();
    return reception.running() && !reception.owner.owner_before(self) &&
           !self.owner_before(reception.owner);
}

bool kc_reception_node_t::has_binding()
{
    if (device == data::key_device::pad)
        return table->has_pad(command);
    if (data::key_command::is_cursor(command))
        return table->key_of(command) != 0;
    return table->has_key(command);
}

void kc_reception_node_t::build()
{
    ready = false;
    build_widget(
        row_size, {}, -1, -1, 1, [this](widget::menu::menu_t& menu, position_restorer_t::store_t&) {
            menu.set_icon_image(u"battle\\bt_icons16");
            const std::int32_t caption = device == data::key_device::pad ? text::pad_caption
                                                                         : text::keyboard_caption;
            menu.set_caption(FormatString(bt_menu_text(caption).view(),
                                          bt_text_get(text_table::key_command, command))
                                 .view(),
                             caption_colour);
            const bool bound = has_binding();
            menu.add_item(bt_menu_text(text::clear_row).view(),
                          any::CAny(bound ? clear_payload : -clear_payload),
                          bound ? widget::menu::menu_t::white : grey);
            menu.add_item(bt_menu_text(text::back_row).view(), any::CAny(back_payload));
            // The cursor starts on the way back, so that the command's description stays.
            menu.pending_cursor = 1;
            if (device == data::key_device::keyboard)
                menu.input_hook = [](const inputter::state_t&, menu2::CMenu2&,
                                     menu2::Input_ID& code, bool&, bool& by_pointer) {
                    return capture_menu_filter(code, by_pointer);
                };
        });
    // What was pending when the screen opened must not be bound.
    DIApplication::ClearInput(AppState.paused);
    ready = true;
}

void kc_reception_node_t::decide(menu2::CMenu2Item* /*item*/, const any::CAny& payload,
                                 const inputter::state_t& state, bool flag)
{
    const auto hold = self.lock();
    if (device == data::key_device::keyboard && !flag)
        return;
    const std::int32_t id = payload.is_integer() ? payload.integer() : 0;
    if (id == back_payload) {
        sound::play_se(sound::cue::cancel);
        state.consume();
        suicide();
        return;
    }
    if (id == clear_payload) {
        const bool cleared = device == data::key_device::pad ? set_pad(command, -1)
                                                             : set_key(command, 0);
        if (cleared) {
            saved_and_closed(state);
            return;
        }
    }
    sound::play_se(sound::cue::refuse);
}

void kc_reception_node_t::on_focus(menu2::CMenu2Item* item, pieces_t& pieces)
{
    const any::CAny* payload = item && widget ? widget->user_data_of(item) : nullptr;
    // While the pointer glides to the screen, the rows it passes over describe nothing.
    const bool gliding = AppSettings.CursorAutoMove != 0 && PointerGlide.is_running();
    if (!payload || !ready || gliding || !system->balloon_viewer)
        return;
    const std::int64_t id = payload->is_integer() ? payload->integer64() : 0;
    const std::int64_t shown = id < 0 ? -id : id;
    if (shown == back_payload && !back_description_held)
        pieces.push_back(make_text_balloon(*system->balloon_viewer, text::back));
    else if (shown == clear_payload) {
        back_description_held = false;
        pieces.push_back(make_text_balloon(*system->balloon_viewer, text::clear));
    }
}

void kc_reception_node_t::saved_and_closed(const inputter::state_t& state)
{
    table->save();
    sound::play_se(sound::cue::decide);
    state.consume();
    suicide();
}

void kc_reception_node_t::on_input(const inputter::state_t& state)
{
    if (!waits()) {
        // The wait was ended from elsewhere: a battle gave the player control back.
        suicide();
        return;
    }
    if (!state.pending || !widget)
        return;
    // Only while the screen is the front menu: a key that closes a notice over it is not bound.
    const menu2::CMenu2& grid = widget->grid();
    if (!grid.IsVisible() || !grid.IsActive() || !grid.IsFront())
        return;
    const auto hold = self.lock();
    const InputSnapshot& in = input_snapshot();
    if (device == data::key_device::keyboard)
        read_keyboard(in, state);
    else if (device == data::key_device::pad)
        read_pad(in, state);
}

void kc_reception_node_t::read_keyboard(const InputSnapshot& in, const inputter::state_t& state)
{
    if (in.keysPrevious[VK_ESCAPE] != 0 && in.keys[VK_ESCAPE] == 0) {
        sound::play_se(sound::cue::cancel);
        state.consume();
        suicide();
        return;
    }
    for (int key = 1; key < virtual_key_count; ++key) {
        if (key == VK_ESCAPE)
            continue;
        const auto index = static_cast<std::size_t>(key);
        bool pressed_only = false;
        const bool on_release = counts_on_release_key(key);
        bool& held = on_release ? held_keys[index] : pressed_only;
        if (!counts(on_release, held, is_down(in.keysPrevious[index]), is_down(in.keys[index])))
            continue;
        if (take_key(static_cast<std::uint8_t>(key), state))
            return;
    }
}

bool kc_reception_node_t::take_key(std::uint8_t key, const inputter::state_t& state)
{
    const data::key_check_t check = data::check_key_for_command(*table, command, key);
    if (check.status == data::key_check_t::refused) {
        Interface::make_notice_msgbox(
            *system, FormatString(bt_menu_text(text::refused).view(), GetKeyNameByVirtualKey(key)),
            {});
        sound::play_se(sound::cue::refuse);
        return false;
    }
    if (check.status != data::key_check_t::accepted || !set_key(command, key)) {
        sound::play_se(sound::cue::refuse);
        return false;
    }
    for (const int other : check.shared_with)
        set_key(other, 0);
    // The act command and its modifier never share a device.
    if (command == data::key_command::act)
        set_key(data::key_command::act_modifier, 0);
    else if (command == data::key_command::act_modifier)
        set_key(data::key_command::act, 0);
    if (!set_key(command, key))
        return false;
    saved_and_closed(state);
    return true;
}

void kc_reception_node_t::read_pad(const InputSnapshot& in, const inputter::state_t& state)
{
    for (int button = 0; button < 32; ++button) {
        const auto index = static_cast<std::size_t>(button);
        if (!counts(counts_on_release_pad(button), held_pads[index],
                    is_down(in.padPrevious.rgbButtons[index]), is_down(in.pad.rgbButtons[index])))
            continue;
        if (take_pad(button, state))
            return;
    }
}

bool kc_reception_node_t::take_pad(int button, const inputter::state_t& state)
{
    const std::vector<int> conflicts =
        data::collect_conflicts(*table, data::key_device::pad, command, button + 1);
    if (!set_pad(command, button)) {
        sound::play_se(sound::cue::refuse);
        return false;
    }
    for (const int other : conflicts)
        set_pad(other, -1);
    if (command == data::key_command::act)
        set_pad(data::key_command::act_modifier, -1);
    else if (command == data::key_command::act_modifier)
        set_pad(data::key_command::act, -1);
    if (!set_pad(command, button)) {
        sound::play_se(sound::cue::refuse);
        return false;
    }
    saved_and_closed(state);
    return true;
}

} // namespace pellmar::camp
