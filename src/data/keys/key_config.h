#pragma once

#include "corex/basic_string.h"
#include "device/input/input_snapshot.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

// The player's bindings: which key and which pad button give each command of the battle and the
// camp. One table serves the whole process; it is read from its file in the save folder, or built
// from the defaults, on first use.

namespace pellmar::data {

/// What a binding is pressed on.
namespace key_device {
inline constexpr int both = -1; ///< Only where a test says so.
inline constexpr int keyboard = 1;
inline constexpr int pad = 2;
} // namespace key_device

/// The commands, by the id under which the file and the texts know them.
namespace key_command {
inline constexpr int skip = 1;
inline constexpr int confirm = 2;
inline constexpr int act = 3;
inline constexpr int act_modifier = 4;
inline constexpr int diagonal = 5;
inline constexpr int map_view = 6; ///< Held in both groups: map view, and look around.
inline constexpr int cancel = 7;
inline constexpr int display_back = 8;
inline constexpr int display_forward = 9;
inline constexpr int previous_player = 10;
inline constexpr int next_player = 11;
inline constexpr int special_first = 12;
inline constexpr int special_second = 13;
inline constexpr int special_third = 14;
inline constexpr int next_member = 15;
inline constexpr int first_cursor = 50; ///< 50 to 53 left, up, right, down; 54 to 57 a second set.
inline constexpr int last_cursor = 57;
inline constexpr int first_shortcut = 100; ///< 100 to 109: shortcuts 1 to 10.
inline constexpr int last_shortcut = 109;
/// Only in the file: the two sets of cursor keys, four bytes each.
inline constexpr int cursor_word_1 = -1;
inline constexpr int cursor_word_2 = -2;

inline constexpr bool is_cursor(int id)
{
    return id >= first_cursor && id <= last_cursor;
}
inline constexpr bool is_shortcut(int id)
{
    return id >= first_shortcut && id <= last_shortcut;
}
} // namespace key_command

/// Which devices a test may read: {keyboard allowed, pad allowed}.
struct key_enable_t {
    bool keyboard = true;
    bool pad = true;
};

/// What a tap test gives: whether the command fired, and whether its key is shared.
struct key_tap_t {
    bool fired = false;
    bool overlapped = false;

    bool operator==(const key_tap_t&) const = default;
};

namespace KEYCFG {

/// One binding: a key and a pad button, and the records of the keys it shares with bindings of
/// the other group, so that one press of a shared key gives only one of its commands.
struct overlapable_t {
    /// A key or button shared by exactly two bindings, with how far its press has got.
    struct overlap_t {
        enum state_t : std::uint16_t {
            idle = 0,
            armed = 1,    ///< It went down while idle.
            consumed = 2, ///< Another command used it while it was held.
        };

        std::int16_t code = 0; ///< The key, or the pad byte.
        std::uint16_t state = idle;
    };
    using overlaps_t = std::vector<std::shared_ptr<overlap_t>>;

    /// Byte 0 the key (0 for none), byte 1 the pad button plus one (0 for none); the rest 0.
    std::uint32_t code = 0;
    overlaps_t key_overlaps;
    overlaps_t pad_overlaps;

    static overlapable_t of(std::uint8_t key, int pad_button);

    std::uint8_t key() const { return static_cast<std::uint8_t>(code & 0xFFu); }
    /// The pad byte, signed: the button plus one; 0 or less for none.
    std::int8_t pad() const { return static_cast<std::int8_t>((code >> 8) & 0xFFu); }
    void set_key(std::uint8_t key);
    void set_pad(std::int8_t pad);
    /// The code on a device, as an overlap record holds it; 0 for none.
    std::int16_t device_code(int device) const;
    overlaps_t& overlaps(int device)
    {
        return device == key_device::pad ? pad_overlaps : key_overlaps;
    }

    // The tests of one frame. Each reads `in` (the process's snapshot by default) and may move
    // the overlap records on.

    /// The usual test of a command given on press, or on release when its key is shared.
    key_tap_t tap(key_enable_t enable, bool force, const InputSnapshot& in = input_snapshot());
    /// The tap test for one device, which changes nothing.
    key_tap_t device_tap(int device, bool allowed,
                         const InputSnapshot& in = input_snapshot()) const;
    /// Moves the records of one device on, as `tap` does when nothing fired.
    void track_overlaps(int device, bool allowed, bool reset,
                        const InputSnapshot& in = input_snapshot());
    bool pressed_any(key_enable_t enable, const InputSnapshot& in = input_snapshot());
    /// `device` `key_device::both` is `held_any`.
    bool held(int device, key_enable_t enable, bool force,
              const InputSnapshot& in = input_snapshot());
    bool held_any(key_enable_t enable, bool force, const InputSnapshot& in = input_snapshot());
    void set_overlap_state(int device, std::uint16_t value);
    /// Unless `fired`, marks the held records of `device` used by another command.
    void consume_held(int device, bool fired, const InputSnapshot& in = input_snapshot());
    /// Marks what is held as used and lets go of the rest, on one device or on both.
    void mark_held_consumed(int device, key_enable_t enable,
                            const InputSnapshot& in = input_snapshot());
    void mark_held_consumed(key_enable_t enable, const InputSnapshot& in = input_snapshot());

private:
    void track(int device, bool allowed, const InputSnapshot& in = input_snapshot());
};

} // namespace KEYCFG

using KEYCFG::overlapable_t;

/// The whole table, in the order of every walk over it, of the file and of the texts.
class key_config_t {
public:
    /// Two bindings side by side: display mode back and forward, and previous and next player.
    struct pair_t {
        overlapable_t first;
        overlapable_t second;
    };

    overlapable_t skip;
    overlapable_t confirm;
    std::array<std::uint8_t, 8> cursor_keys{}; ///< Commands 50 to 57; keyboard only, unfolded.
    overlapable_t act;
    overlapable_t act_modifier;
    overlapable_t diagonal;
    overlapable_t map_view;    ///< Command 6 in the first group.
    overlapable_t look_around; ///< Command 6 in the second group.
    overlapable_t cancel;
    pair_t display_mode;
    pair_t player_switch;
    overlapable_t special_first;
    overlapable_t special_second;
    overlapable_t special_third;
    overlapable_t next_member;
    std::array<overlapable_t, 10> extra_members; ///< Commands 100 to 109.
    /// An option byte for each kind of device, keyboard first. The battle's operation guide
    /// names the waiting key of command 4 for a kind whose byte is set, else the act key held
    /// with confirm. The key file does not hold them: a table starts with both clear.
    std::array<std::uint8_t, 2> device_options{};

    /// The option byte of `device` (`key_device::keyboard` or `key_device::pad`); 0 for another.
    std::uint8_t device_option(int device) const
    {
        return device == key_device::keyboard ? device_options[0]
               : device == key_device::pad    ? device_options[1]
                                              : 0;
    }

    static constexpr std::size_t member_count = 26;

    /// Every code 0 and no records.
    static key_config_t make_empty() { return {}; }

    /// A binding and its command id; the walk stops when the operation answers true.
    using member_visit_t = std::function<bool(overlapable_t& member, int id)>;
    using const_member_visit_t = std::function<bool(const overlapable_t& member, int id)>;
    /// `group` 1 or 2 for one overlap group only, 0 for all.
    void for_each_member(const member_visit_t& visit, int group = 0);
    void for_each_member(const const_member_visit_t& visit, int group = 0) const;

    /// The key of a cursor command or of the first binding of the command; `fallback` without one.
    std::uint8_t key_of(int id, std::uint8_t fallback = 0) const;
    /// The pad button of the first binding of a command 1 to 15; -1 for none.
    int pad_of(int id) const;
    /// Whether a binding of the command has a key; it folds the keys it passes on the way.
    bool has_key(int id);
    bool has_pad(int id) const;

    /// Takes the cursor keys and every binding's key from `other`, folding the binding keys.
    void copy_keys_from(const key_config_t& other);
    /// Takes the pad buttons of commands 1 to 15 from `other`.
    void copy_pads_from(const key_config_t& other);

    /// Sets the key of every binding of the command, folded, or a cursor key as it is; false
    /// when no binding has the id.
    bool set_key(int id, std::uint8_t key);
    /// Sets the pad button (-1 for none) of every binding of a command 1 to 15; false for any
    /// other command.
    bool set_pad(int id, int pad_button);

    /// The four keys of a cursor set (0 or 1): left, up, right, down.
    std::array<std::uint8_t, 4> cursor_set(int set) const;

    void assign(key_config_t&& other) { *this = std::move(other); }

    /// Writes the table to its file, replacing it whole; false (logged) when that failed.
    bool save() const;
};

/// The table of the process, made and loaded on the first call.
key_config_t& key_config_instance();

/// The table of the defaults, its records linked.
key_config_t default_key_config();

/// Fills `table` from the key file: true when the file was used, false when the defaults were.
bool load_key_config(key_config_t& table);
/// The same from the file's bytes.
bool load_key_config(key_config_t& table, std::span<const std::uint8_t> bytes);
/// The bytes that `save` writes.
std::vector<std::uint8_t> key_config_bytes(const key_config_t& table);
/// Where the key file lives; empty while the save folder is not known.
std::u16string key_config_path();

/// Puts a copy of `source`, records and all, in place of the process's table.
void copy_key_config(const key_config_t& source);

/// Links anew every key and pad button that a binding of the first group shares with one of the
/// second, one record for each such pair.
void rebuild_overlaps(key_config_t& table);

/// The devices that the tests may read: the pad only while no trigger shifts it to shortcuts.
key_enable_t make_enable(bool allowed);

/// Keys that cannot be bound, sorted; and the codes that are no key at all.
const std::vector<std::uint8_t>& reserved_keys();
const std::vector<std::uint8_t>& invalid_key_codes();

struct key_check_t {
    enum status_t { invalid = -1, refused = 0, accepted = 1 };

    int status = invalid;
    /// The cursor commands and the commands that would share the key, sorted.
    std::vector<int> shared_with;
};

/// Whether `key` may be given to command `id` of `table`, and with whom it would be shared.
key_check_t check_key_for_command(const key_config_t& table, int id, std::uint8_t key);
key_check_t check_key_for_command(int id, std::uint8_t key);

/// The commands whose bindings use `code` on `device` in the groups that conflict with command
/// `id`, with the cursor keys on the keyboard; sorted, without `id` itself.
std::vector<int> collect_conflicts(const key_config_t& table, int device, int id,
                                   std::int32_t code);

/// Asked with the sub-key of each binding that would be named.
using key_filter_t = std::function<bool(std::uint32_t sub_key)>;
bool accept_every_binding(std::uint32_t sub_key);

/// The names of the command's keys or pad buttons on `device`, each once, "%s / %s" when there
/// are two; empty when there are none.
wstring_t key_config_binding_text(int device, int id,
                                  const key_filter_t& filter = accept_every_binding);
wstring_t key_config_binding_text(const key_config_t& table, int device, int id,
                                  const key_filter_t& filter = accept_every_binding);

/// The key-configuration screen's wait for the key or button to bind, known to the whole game so
/// that a battle that gives the player control back can end it.
struct key_reception_t {
    std::weak_ptr<const void> owner; ///< The screen that waits.
    std::int32_t entry = -1;         ///< The command that it binds; -1 once the wait is over.
    std::int32_t sub_entry = -1;     ///< The device that it reads.

    bool running() const { return !owner.expired() && entry >= 0; }
    void cancel()
    {
        entry = -1;
        sub_entry = -1;
    }
};

key_reception_t& key_reception();

} // namespace pellmar::data
