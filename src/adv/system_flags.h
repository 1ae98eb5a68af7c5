#pragma once

// The scenario's numbered switches. Scripts set them with `_SetSystemFlag`; several of them are
// settings or states of the engine, and setting those has side effects.

#include <array>
#include <cstdint>
#include <string_view>

namespace system_flag {
enum : int {
    load_enable = 0,
    save_enable = 1,
    restart_enable = 2,
    msg_auto_mode = 3,
    disable_skip = 4,
    disable_log = 5,
    disable_record = 6,
    disable_system_menu = 7,
    disable_input = 8,
    screen_effects = 9, ///< Mirrors the setting "AdvEffectEnable".
    movie_off = 10,
    disable_save_point = 11,
    disable_sel_skip = 12,
    ss_upload_enable = 13,
    msg_skip_flag = 14,
    reserved_15 = 15,
    skip_render = 16,
    msg_upper = 17,
    face_right = 18,
    multi_msg = 19,
    cancel_load_skip = 20,
    enable_realtime_scene = 21,
    strict_wait_skipped = 22,
    msg_skip_mode = 23,
    disable_ctrl_skip = 24,
    thumbnail_mosaic = 25,
    debug_msg_flag = 26,
};
inline constexpr int count = 27;
} // namespace system_flag

/// The flag words; a flag is set when its word is exactly 1.
extern std::array<std::int32_t, system_flag::count> SystemFlags;

/// Stores the flag with its side effects. True when the old word was 1; false for numbers
/// outside 0 to 26 and for the flags that cannot be set (7, 14, 15, 22, 23 answer false).
bool SetSystemFlag(int flag, bool value);
/// False outside 0 to 26. Flag 22 reads the strict wait; 3, 9, 14 and 23 read the engine.
bool GetSystemFlag(int flag);
/// The name of a flag in the status dump, or empty for the flags that it does not list.
std::string_view SystemFlagName(int flag);
/// Back to the words of a new engine: loading, saving and returning to the title allowed.
void ResetSystemFlags();
