// What the cells of the operation table say: the battle texts, and for the keyboard and the pad
// what the player's key table binds, so that rebound keys show as bound.

#include "battle/interface/hud/operation_guide.h"

#include "data/keys/key_config.h"
#include "data/text/text_tables.h"
#include "device/input/input_names.h"
#include "platform/input/virtual_keys.h"

#include <array>

namespace pellmar::Interface {

namespace {

using namespace data::key_command;

constexpr std::int32_t confirm_row = 324;
constexpr std::int32_t wait_row = 325;
constexpr std::int32_t movement_row = 326;
constexpr std::int32_t skip_row = 327;
constexpr std::int32_t diagonal_row = 328;
constexpr std::int32_t map_view_row = 329;
constexpr std::int32_t next_member_row = 330;
constexpr std::int32_t cancel_row = 331;
constexpr std::int32_t special_row = 332;
constexpr std::int32_t display_row = 333;
constexpr std::int32_t player_row = 334;
/// Script numbers from 1000 name the rows from 323 on, and from 2000 do so again with the movement
/// keys added.
constexpr std::int32_t first_row_number = 1000;
constexpr std::int32_t first_wrapped_number = 2000;

const wstring_t slash = u" / ";
const wstring_t plus = u" + ";

bool is_space(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' ||
           c == 0x00A0 || c == 0x3000;
}

bool ends_line(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029;
}

/// Removes what follows a first binding's " / ": each match of `\s*/.+`, that is a run of white
/// space, a slash and at least one more character, to the end of the line.
std::u16string first_bindings_only(std::u16string_view text)
{
    std::u16string kept;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == u'/' && i + 1 < text.size() && !ends_line(text[i + 1])) {
            while (!kept.empty() && is_space(kept.back()))
                kept.pop_back();
            while (i < text.size() && !ends_line(text[i]))
                ++i;
            continue;
        }
        kept.push_back(text[i++]);
    }
    return kept;
}

wstring_t wrapped(const wstring_t& text)
{
    return wstring_t(u"(") + text + wstring_t(u")");
}

/// The keyboard's movement keys, when they are not the arrows: up, left, down, right, as one
/// word when each is a single character.
wstring_t movement_keys(bool wrap)
{
    const data::key_config_t& table = data::key_config_instance();
    if (table.cursor_set(0) == std::array<std::uint8_t, 4>{VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN})
        return bt_menu_text(movement_row, guide_device::keyboard);
    std::vector<wstring_t> names;
    bool single_letters = true;
    for (const int id : {first_cursor + 1, first_cursor, first_cursor + 3, first_cursor + 2}) {
        names.push_back(data::key_config_binding_text(data::key_device::keyboard, id));
        single_letters = single_letters && names.back().size() == 1;
    }
    wstring_t text;
    for (const wstring_t& name : names) {
        if (name.empty())
            continue;
        text = text.empty() || single_letters ? text + name : text + slash + name;
    }
    return wrap && !single_letters && !text.empty() ? wrapped(text) : text;
}

} // namespace

wstring_t join_key_texts(const wstring_t& a, const wstring_t& b, const wstring_t& c, bool wrap)
{
    wstring_t text;
    int joined = 0;
    std::vector<wstring_t> seen;
    for (const wstring_t* part : {&a, &b, &c}) {
        if (part->empty() || std::ranges::find(seen, *part) != seen.end())
            continue;
        seen.push_back(*part);
        text = joined++ == 0 ? *part : text + slash + *part;
    }
    return wrap && joined >= 2 ? wrapped(text) : text;
}

wstring_t operation_row_text(std::int32_t text_id, int device, bool wrap)
{
    if (device != guide_device::keyboard && device != guide_device::pad)
        return bt_menu_text(text_id, static_cast<std::size_t>(std::max(device, 0)));
    const int kind =
        device == guide_device::keyboard ? data::key_device::keyboard : data::key_device::pad;
    const auto bound = [kind](int id) { return data::key_config_binding_text(kind, id); };
    switch (text_id) {
    case confirm_row: return bound(confirm);
    case wait_row: {
        // By the kind's option byte, the waiting key; else the act key held with confirm.
        if (data::key_config_instance().device_option(kind) != 0)
            return bound(act_modifier);
        return bound(act) + plus + bt_menu_text(confirm_row, 0);
    }
    case movement_row:
        return kind == data::key_device::keyboard ? movement_keys(wrap)
                                                  : bt_menu_text(movement_row, device);
    case skip_row: return bound(skip);
    case diagonal_row: return bound(diagonal);
    case map_view_row: return bound(map_view);
    case next_member_row: return bound(next_member);
    case cancel_row:
        if (kind == data::key_device::pad)
            return bound(cancel);
        // Escape always cancels, whatever the table binds.
        return join_key_texts(bound(cancel), GetKeyNameByVirtualKey(VK_ESCAPE), {}, wrap);
    case special_row:
        return join_key_texts(bound(special_first), bound(special_second), bound(special_third),
                              wrap);
    case display_row: return join_key_texts(bound(display_back), bound(display_forward), {}, wrap);
    case player_row: return join_key_texts(bound(previous_player), bound(next_player), {}, wrap);
    default: return bt_menu_text(text_id, static_cast<std::size_t>(device));
    }
}

wstring_t key_input_text(std::int32_t text_id, int device, int mode, bool strip)
{
    const bool keys = device == guide_device::keyboard || device == guide_device::pad;
    const bool held_with_movement = text_id == diagonal_row || text_id == map_view_row;
    const bool with_movement = mode != 0 && keys && held_with_movement;
    wstring_t text = operation_row_text(text_id, device, with_movement);
    if (text.empty())
        return u"-";
    if (strip)
        text = first_bindings_only(text.view());
    if (with_movement) {
        const wstring_t movement =
            operation_row_text(movement_row, mode == 1 ? guide_device::name : device, true);
        if (!movement.empty())
            text = text + plus + movement;
    }
    return text;
}

wstring_t btl_get_input_key_text(std::int32_t number, int device, bool first_flag, bool second_flag)
{
    if (number < first_row_number) {
        const int kind = device == guide_device::keyboard ? data::key_device::keyboard
                         : device == guide_device::pad    ? data::key_device::pad
                                                          : data::key_device::both;
        return data::key_config_binding_text(kind, number);
    }
    if (number < first_wrapped_number)
        return key_input_text(number - first_row_number + confirm_row - 1, device,
                              first_flag ? 0 : 2, second_flag);
    return key_input_text(number - first_wrapped_number + confirm_row - 1, device, 2, false);
}

} // namespace pellmar::Interface
