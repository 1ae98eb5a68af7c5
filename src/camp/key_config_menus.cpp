// The key configuration: the choice of device and the list of commands with their bindings.

#include "camp/key_config_menus.h"

#include "battle/interface/hud/message_box.h"
#include "camp/balloon_viewer.h"
#include "camp/child_menu.h"
#include "camp/key_capture.h"
#include "camp/plain_balloons.h"
#include "camp/system.h"
#include "corex/app_settings.h"
#include "corex/format.h"
#include "data/query/io.h"
#include "data/text/text_tables.h"
#include "device/sound/sound_effects.h"
#include "ui/widget/menu/menu.h"

namespace pellmar::camp {

namespace {

constexpr int row_size = 20;
constexpr D3DCOLOR caption_colour = 0xFF00FFFF;
constexpr int targets_rows = 15;
constexpr int targets_width = 380;
/// Keeps the keyboard's key names together in the value column.
constexpr std::uint32_t key_value_flags = 0x800;

/// The texts of the key configuration, in the menu texts.
namespace text {
constexpr std::int32_t unbound = 15;
constexpr std::int32_t back = 43;
constexpr std::int32_t caption = 63;
constexpr std::int32_t keyboard = 64;
constexpr std::int32_t pad = 65;
constexpr std::int32_t reset = 67;
constexpr std::int32_t ask_reset = 316;
constexpr std::int32_t was_reset = 317;
constexpr std::int32_t skip_alone = 320;
constexpr std::int32_t skip_with_modifier = 321;
} // namespace text

/// The variants of a command's entry in the key texts.
constexpr std::size_t command_body = 1;
constexpr std::size_t command_title = 5;

/// The rows of the lists that are not commands.
constexpr std::int32_t back_row = 0;
constexpr std::int32_t reset_row = std::numeric_limits<std::int32_t>::min();

wstring_t key_text(std::int32_t id, std::size_t variant = 0)
{
    return bt_text_get(text_table::key_command, id, variant);
}

std::optional<std::int32_t> integer_of(const any::CAny* payload)
{
    if (!payload || !payload->is_integer())
        return std::nullopt;
    return payload->integer();
}

/// Whether command 4, which turns the skip into another command, has a binding on `device`.
bool modifier_bound(int device)
{
    const data::key_config_t& keys = data::key_config_instance();
    return device == data::key_device::pad ? keys.act_modifier.pad() > 0
                                           : keys.act_modifier.key() != 0;
}

} // namespace

const std::array<kc_target_row_t, 33> kc_target_rows{{
    {2, -1},   {3, -1},   {4, -1},   {51, 2},   {50, 2},   {53, 2},   {52, 2},
    {54, 2},   {57, 2},   {56, 2},   {55, 2},   {1, -1},   {5, -1},   {6, -1},
    {15, -1},  {7, -1},   {8, -1},   {9, -1},   {10, -1},  {11, -1},  {12, -1},
    {13, -1},  {14, -1},  {100, 2},  {101, 2},  {102, 2},  {103, 2},  {104, 2},
    {105, 2},  {106, 2},  {107, 2},  {108, 2},  {109, 2},
}};

wstring_t key_device_name(int device)
{
    return bt_menu_text(device == data::key_device::pad ? text::pad : text::keyboard);
}

std::shared_ptr<void> command_description(balloon_viewer_t& viewer, int device, std::int32_t id)
{
    if (id == reset_row)
        return make_text_balloon(viewer, text::reset);
    if (id == back_row)
        return make_text_balloon(viewer, text::back);
    const wstring_t own_title = bt_text_variant_count(text_table::key_command, id) > command_title
                                    ? key_text(id, command_title)
                                    : wstring_t();
    const wstring_t title = own_title.empty() ? key_text(id) : own_title;
    const wstring_t body =
        id == data::key_command::skip
            ? bt_menu_text(modifier_bound(device) ? text::skip_with_modifier : text::skip_alone)
            : key_text(id, command_body);
    return make_titled_balloon(viewer, title, body, true, true);
}

// The common part

key_config_base_t::key_config_base_t(const std::shared_ptr<node_t>& self, system_t& system,
                                     const chain_t& ancestors)
    : menu_node_t(self, system, ancestors), table(&data::key_config_instance())
{
    if (system.balloon_viewer)
        balloon_token = system.balloon_viewer->show();
}

bool key_config_base_t::set_key(int id, std::uint8_t key)
{
    return table->set_key(id, key);
}

bool key_config_base_t::set_pad(int id, int button)
{
    return table->set_pad(id, button);
}

// The choice of device

key_config_menu_t::key_config_menu_t(const std::shared_ptr<node_t>& self, system_t& system,
                                     const chain_t& ancestors)
    : key_config_base_t(self, system, ancestors), position(placement())
{
    build();
}

void key_config_menu_t::build()
{
    build_widget(row_size, position, -1, -1, 1,
                 [this](widget::menu::menu_t& menu, position_restorer_t::store_t&) {
                     menu.set_icon_image(u"battle\\bt_icons16");
                     menu.set_caption(bt_menu_text(text::caption).view(), caption_colour);
                     menu.add_item(bt_menu_text(text::keyboard).view(),
                                   any::CAny(data::key_device::keyboard));
                     menu.add_item(bt_menu_text(text::pad).view(),
                                   any::CAny(data::key_device::pad));
                     if (io->in_battle())
                         menu.set_close_button(any::CAny(-1));
                     else
                         menu.add_item(bt_menu_text(text::back).view(), any::CAny(-1));
                 });
}

void key_config_menu_t::decide(menu2::CMenu2Item* item, const any::CAny& payload,
                               const inputter::state_t& state, bool /*flag*/)
{
    const auto hold = self.lock();
    const std::optional<std::int32_t> device = integer_of(&payload);
    if (device == data::key_device::keyboard || device == data::key_device::pad) {
        open_child_menu(*this, item, state, [&] {
            return pre_shared::make<kc_targets_menu_t>(*system, chain, *device);
        });
        return;
    }
    sound::play_se(sound::cue::cancel);
    state.consume();
    suicide();
}

void key_config_menu_t::on_focus(menu2::CMenu2Item* item, pieces_t& pieces)
{
    const any::CAny* payload = item && widget ? widget->user_data_of(item) : nullptr;
    if (!payload || !system->balloon_viewer)
        return;
    const std::optional<std::int32_t> id = integer_of(payload);
    text_id shown = 0;
    if (id == data::key_device::keyboard)
        shown = text::keyboard;
    else if (id == data::key_device::pad)
        shown = text::pad;
    else if (!id || id == -1)
        shown = text::back;
    if (shown != 0)
        pieces.push_back(make_text_balloon(*system->balloon_viewer, shown));
}

// The list of commands

kc_targets_menu_t::kc_targets_menu_t(const std::shared_ptr<node_t>& self, system_t& system,
                                     const chain_t& ancestors, int device)
    : key_config_base_t(self, system, ancestors), device(device), position(placement())
{
    build();
}

void kc_targets_menu_t::build()
{
    build_widget(
        row_size, position, targets_rows, targets_width, 2,
        [this](widget::menu::menu_t& menu, position_restorer_t::store_t&) {
            menu.set_icon_image(u"battle\\bt_icons16");
            menu.set_caption(key_device_name(device).view(), u"", caption_colour);
            const std::uint32_t value_flags =
                device == data::key_device::keyboard ? key_value_flags : 0;
            for (const kc_target_row_t& row : kc_target_rows) {
                if (row.hidden_on == device)
                    continue;
                wstring_t value = data::key_config_binding_text(device, row.command);
                if (value.empty())
                    value = bt_menu_text(text::unbound);
                menu.add_pair_item(key_text(row.command).view(), value.view(),
                                   any::CAny(row.command), widget::menu::menu_t::white, 0,
                                   value_flags);
            }
            menu.add_pair_item(bt_menu_text(text::reset).view(), u"", any::CAny(reset_row));
            if (io->in_battle())
                menu.set_close_button(any::CAny(back_row));
            else
                menu.add_pair_item(bt_menu_text(text::back).view(), u"", any::CAny(back_row));
        });
}

void kc_targets_menu_t::decide(menu2::CMenu2Item* item, const any::CAny& payload,
                               const inputter::state_t& state, bool /*flag*/)
{
    const auto hold = self.lock();
    const std::int32_t id = integer_of(&payload).value_or(back_row);
    if (id == back_row) {
        sound::play_se(sound::cue::cancel);
        state.consume();
        suicide();
        return;
    }
    if (id == reset_row) {
        ask_reset();
        return;
    }
    open_child_menu(*this, item, state, [&] {
        return pre_shared::make<kc_reception_node_t>(*system, chain, device, id);
    });
}

void kc_targets_menu_t::on_focus(menu2::CMenu2Item* item, pieces_t& pieces)
{
    const any::CAny* payload = item && widget ? widget->user_data_of(item) : nullptr;
    if (payload && system->balloon_viewer)
        pieces.push_back(
            command_description(*system->balloon_viewer, device, integer_of(payload).value_or(0)));
}

void kc_targets_menu_t::ask_reset()
{
    sound::play_se(sound::cue::decide);
    const wstring_t name = key_device_name(device);
    // The reset's description stays shown through the question and the notice.
    auto tokens = std::make_shared<std::vector<std::shared_ptr<void>>>();
    if (system->balloon_viewer)
        tokens->push_back(make_text_balloon(*system->balloon_viewer, text::reset));
    // The answer holds the menu, so that a Yes carries the reset out even if the menu went first.
    const auto held = std::dynamic_pointer_cast<kc_targets_menu_t>(self.lock());
    Interface::make_query_msgbox_default(
        *system, FormatString(bt_menu_text(text::ask_reset).view(), name),
        [held, tokens, name](bool yes) {
            if (held)
                held->confirm_reset(yes, tokens, name);
        },
        false);
}

void kc_targets_menu_t::confirm_reset(bool yes,
                              const std::shared_ptr<std::vector<std::shared_ptr<void>>>& tokens,
                              const wstring_t& device_name)
{
    const auto hold = self.lock();
    if (!yes) {
        reset_notice_closed();
        return;
    }
    const data::key_config_t defaults = data::default_key_config();
    if (device == data::key_device::keyboard)
        table->copy_keys_from(defaults);
    else if (device == data::key_device::pad)
        table->copy_pads_from(defaults);
    else {
        sound::play_se(sound::cue::refuse);
        return;
    }
    table->save();
    refresh();
    const auto held = std::dynamic_pointer_cast<kc_targets_menu_t>(hold);
    Interface::make_notice_msgbox(*system,
                                  FormatString(bt_menu_text(text::was_reset).view(), device_name),
                                  [held, tokens] {
                                      if (held)
                                          held->reset_notice_closed();
                                  });
}

void kc_targets_menu_t::reset_notice_closed()
{
    notify_selection();
    if (widget && AppSettings.CursorAutoMove != 0)
        widget->first_layout = true;
}

} // namespace pellmar::camp
