// The table itself: its walk, its accessors, its defaults and the links between shared keys.

#include "data/keys/key_config.h"

#include "core/input/input_mapping.h"
#include "device/input/input_snapshot.h"
#include "platform/input/virtual_keys.h"

#include <algorithm>

namespace pellmar::data {

namespace {

constexpr int first_group = 1;
constexpr int second_group = 2;
constexpr int last_game_command = key_command::next_member;

constexpr std::uint8_t no_key = 0;
/// F15; F16 to F24 may be bound.
constexpr int last_reserved_function_key = 0x7E;
constexpr int no_button = -1;

template <class Table, class Visit>
void walk(Table& table, const Visit& visit, int group)
{
    using member_t = std::conditional_t<std::is_const_v<Table>, const overlapable_t, overlapable_t>;
    struct entry_t {
        member_t* member;
        int id;
        int group;
    };
    const std::array<entry_t, key_config_t::member_count - 10> named{{
        {&table.skip, key_command::skip, first_group},
        {&table.confirm, key_command::confirm, first_group},
        {&table.act, key_command::act, first_group},
        {&table.act_modifier, key_command::act_modifier, first_group},
        {&table.diagonal, key_command::diagonal, first_group},
        {&table.map_view, key_command::map_view, first_group},
        {&table.look_around, key_command::map_view, second_group},
        {&table.cancel, key_command::cancel, second_group},
        {&table.display_mode.first, key_command::display_back, second_group},
        {&table.display_mode.second, key_command::display_forward, second_group},
        {&table.player_switch.first, key_command::previous_player, second_group},
        {&table.player_switch.second, key_command::next_player, second_group},
        {&table.special_first, key_command::special_first, second_group},
        {&table.special_second, key_command::special_second, second_group},
        {&table.special_third, key_command::special_third, second_group},
        {&table.next_member, key_command::next_member, second_group},
    }};
    for (const entry_t& entry : named)
        if ((group == 0 || group == entry.group) && visit(*entry.member, entry.id))
            return;
    if (group == first_group)
        return;
    for (std::size_t i = 0; i < table.extra_members.size(); ++i)
        if (visit(table.extra_members[i], key_command::first_shortcut + static_cast<int>(i)))
            return;
}

} // namespace

// A binding

overlapable_t overlapable_t::of(std::uint8_t key, int pad_button)
{
    overlapable_t member;
    member.set_key(inputter::fold_modifier_vk(key));
    member.set_pad(static_cast<std::int8_t>(pad_button + 1));
    return member;
}

void overlapable_t::set_key(std::uint8_t key)
{
    code = (code & ~0xFFu) | key;
}

void overlapable_t::set_pad(std::int8_t pad)
{
    code = (code & ~0xFF00u) | (static_cast<std::uint32_t>(static_cast<std::uint8_t>(pad)) << 8);
}

std::int16_t overlapable_t::device_code(int device) const
{
    if (device == key_device::keyboard)
        return key();
    if (device == key_device::pad)
        return pad();
    return 0;
}

// The table

void key_config_t::for_each_member(const member_visit_t& visit, int group)
{
    walk(*this, visit, group);
}

void key_config_t::for_each_member(const const_member_visit_t& visit, int group) const
{
    walk(*this, visit, group);
}

std::uint8_t key_config_t::key_of(int id, std::uint8_t fallback) const
{
    if (key_command::is_cursor(id))
        return cursor_keys[static_cast<std::size_t>(id - key_command::first_cursor)];
    std::uint8_t key = fallback;
    for_each_member([&](const overlapable_t& member, int member_id) {
        if (member_id != id)
            return false;
        key = member.key();
        return true;
    });
    return key;
}

int key_config_t::pad_of(int id) const
{
    int button = no_button;
    if (id < 1 || id > last_game_command)
        return button;
    for_each_member([&](const overlapable_t& member, int member_id) {
        if (member_id != id)
            return false;
        button = member.pad() - 1;
        return true;
    });
    return button;
}

bool key_config_t::has_key(int id)
{
    bool found = false;
    for_each_member([&](overlapable_t& member, int member_id) {
        member.set_key(inputter::fold_modifier_vk(member.key()));
        found = member_id == id && member.key() != no_key;
        return found;
    });
    return found;
}

bool key_config_t::has_pad(int id) const
{
    bool found = false;
    for_each_member([&](const overlapable_t& member, int member_id) {
        found = member_id == id && member.pad() != 0;
        return found;
    });
    return found;
}

bool key_config_t::set_key(int id, std::uint8_t key)
{
    if (key_command::is_cursor(id)) {
        cursor_keys[static_cast<std::size_t>(id - key_command::first_cursor)] = key;
        return true;
    }
    bool found = false;
    for_each_member([&](overlapable_t& member, int member_id) {
        if (member_id == id) {
            member.set_key(inputter::fold_modifier_vk(key));
            found = true;
        }
        return false;
    });
    return found;
}

bool key_config_t::set_pad(int id, int pad_button)
{
    if (id < 1 || id > last_game_command)
        return false;
    bool found = false;
    for_each_member([&](overlapable_t& member, int member_id) {
        if (member_id == id) {
            member.set_pad(static_cast<std::int8_t>(pad_button + 1));
            found = true;
        }
        return false;
    });
    return found;
}

void key_config_t::copy_keys_from(const key_config_t& other)
{
    for (int id = key_command::first_cursor; id <= key_command::last_cursor; ++id)
        set_key(id, other.key_of(id));
    for_each_member([&](overlapable_t& member, int id) {
        member.set_key(inputter::fold_modifier_vk(other.key_of(id)));
        return false;
    });
}

void key_config_t::copy_pads_from(const key_config_t& other)
{
    for_each_member([&](overlapable_t& member, int id) {
        if (id <= last_game_command)
            member.set_pad(static_cast<std::int8_t>(other.pad_of(id) + 1));
        return false;
    });
}

std::array<std::uint8_t, 4> key_config_t::cursor_set(int set) const
{
    const std::size_t first = set == 0 ? 0 : 4;
    return {cursor_keys[first], cursor_keys[first + 1], cursor_keys[first + 2],
            cursor_keys[first + 3]};
}

// Defaults and links

key_config_t default_key_config()
{
    key_config_t table;
    table.skip = overlapable_t::of(VK_LCONTROL, 1);
    table.confirm = overlapable_t::of(VK_RETURN, 0);
    table.cursor_keys = {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, no_key, no_key, no_key, no_key};
    table.act = overlapable_t::of(VK_SPACE, 2);
    table.act_modifier = overlapable_t::of(no_key, no_button);
    table.diagonal = overlapable_t::of(VK_LSHIFT, 4);
    table.map_view = overlapable_t::of(VK_TAB, 3);
    table.look_around = overlapable_t::of(VK_TAB, 3);
    table.cancel = overlapable_t::of(VK_SPACE, 2);
    table.display_mode = {overlapable_t::of(VK_HOME, no_button), overlapable_t::of(VK_END, 5)};
    table.player_switch = {overlapable_t::of(VK_PRIOR, 6), overlapable_t::of(VK_NEXT, no_button)};
    table.special_first = overlapable_t::of(VK_INSERT, no_button);
    table.special_second = overlapable_t::of(VK_DELETE, no_button);
    table.special_third = overlapable_t::of(no_key, no_button);
    table.next_member = overlapable_t::of('Z', 7);
    for (std::size_t i = 0; i < table.extra_members.size(); ++i) {
        // The digit keys from 1 to 9, then 0.
        const auto digit = static_cast<std::uint8_t>(i < 9 ? '1' + i : '0');
        table.extra_members[i] = overlapable_t::of(digit, no_button);
    }
    rebuild_overlaps(table);
    return table;
}

void rebuild_overlaps(key_config_t& table)
{
    table.for_each_member([](overlapable_t& member, int) {
        member.key_overlaps.clear();
        member.pad_overlaps.clear();
        return false;
    });
    table.for_each_member(
        [&](overlapable_t& first, int first_id) {
            for (const int device : {key_device::keyboard, key_device::pad}) {
                const std::int16_t code = first.device_code(device);
                if (code == 0)
                    continue;
                table.for_each_member(
                    [&](overlapable_t& second, int second_id) {
                        if (second_id != first_id && second.device_code(device) == code) {
                            auto record = std::make_shared<overlapable_t::overlap_t>();
                            record->code = code;
                            first.overlaps(device).push_back(record);
                            second.overlaps(device).push_back(std::move(record));
                        }
                        return false;
                    },
                    second_group);
            }
            return false;
        },
        first_group);
}

void copy_key_config(const key_config_t& source)
{
    key_config_instance() = source;
}

key_enable_t make_enable(bool allowed)
{
    return {allowed, allowed && QueryPointerState() == 0};
}

// Acceptance of a key

const std::vector<std::uint8_t>& reserved_keys()
{
    static const std::vector<std::uint8_t> keys = [] {
        // Mouse buttons, Alt, Pause, Caps Lock, the IME keys, Escape, Print Screen, the Windows
        // and Applications keys, Sleep, F1 to F15, Num Lock, Scroll Lock, and the browser and
        // media keys. Kana and Hangul, and Hanja and Kanji, are one code each, named twice.
        std::vector<std::uint8_t> list{0x1B, 0x14, 0x2C, 0x91, 0x13, 0x90, 0x5D, 0x12, 0xA4, 0xA5,
                                       0x5B, 0x5C, 0x15, 0x15, 0x16, 0x17, 0x18, 0x19, 0x19, 0x1A,
                                       0x1E, 0x1F, 0x5F, 0x01, 0x02, 0x04, 0x05, 0x06};
        for (int key = VK_F1; key <= last_reserved_function_key; ++key)
            list.push_back(static_cast<std::uint8_t>(key));
        for (int key = 0xA6; key <= 0xB7; ++key)
            list.push_back(static_cast<std::uint8_t>(key));
        std::sort(list.begin(), list.end());
        return list;
    }();
    return keys;
}

const std::vector<std::uint8_t>& invalid_key_codes()
{
    static const std::vector<std::uint8_t> codes{0};
    return codes;
}

key_check_t check_key_for_command(const key_config_t& table, int id, std::uint8_t key)
{
    if (std::binary_search(invalid_key_codes().begin(), invalid_key_codes().end(), key))
        return {key_check_t::invalid, {}};
    if (std::binary_search(reserved_keys().begin(), reserved_keys().end(), key))
        return {key_check_t::refused, {}};
    key_check_t result{key_check_t::accepted, {}};
    for (int cursor = key_command::first_cursor; cursor <= key_command::last_cursor; ++cursor)
        if (table.key_of(cursor) == key)
            result.shared_with.push_back(cursor);
    if (key_command::is_shortcut(id) && (key == VK_BACK || key == VK_ESCAPE || key == VK_SPACE))
        return {key_check_t::refused, {}};

    const bool second_only =
        (id >= key_command::cancel && id <= last_game_command) || key_command::is_shortcut(id);
    const bool first_only = id >= key_command::skip && id < key_command::map_view;
    const auto collect = [&](int group) {
        table.for_each_member(
            [&](const overlapable_t& member, int member_id) {
                if (member.key() == key)
                    result.shared_with.push_back(member_id);
                return false;
            },
            group);
    };
    // Command 6 is in both groups, so it would share with everything; it is never asked about.
    if (id != key_command::map_view) {
        if (!second_only)
            collect(first_group);
        if (!first_only)
            collect(second_group);
    }
    std::sort(result.shared_with.begin(), result.shared_with.end());
    result.shared_with.erase(std::unique(result.shared_with.begin(), result.shared_with.end()),
                             result.shared_with.end());
    return result;
}

key_check_t check_key_for_command(int id, std::uint8_t key)
{
    return check_key_for_command(key_config_instance(), id, key);
}

std::vector<int> collect_conflicts(const key_config_t& table, int device, int id, std::int32_t code)
{
    std::vector<int> ids;
    if (device != key_device::keyboard && device != key_device::pad)
        return ids;
    const bool game_command = id >= key_command::skip && id <= last_game_command;
    const int group = id < key_command::map_view && game_command     ? first_group
                      : game_command || key_command::is_shortcut(id) ? second_group
                                                                     : 0;
    table.for_each_member(
        [&](const overlapable_t& member, int member_id) {
            if (member.device_code(device) == code)
                ids.push_back(member_id);
            return false;
        },
        group);
    if (device == key_device::keyboard)
        for (int cursor = key_command::first_cursor; cursor <= key_command::last_cursor; ++cursor)
            if (table.key_of(cursor) == code)
                ids.push_back(cursor);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::erase(ids, id);
    return ids;
}

} // namespace pellmar::data
