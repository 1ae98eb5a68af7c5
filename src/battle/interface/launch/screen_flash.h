#pragma once

#include <cstdint>

namespace pellmar::core {
class core_t;
}

namespace pellmar::Interface {

/// How quickly the screen turns white, and how long it stays so.
enum class ScreenFlashSpeed : std::int32_t {
    slow,   ///< 0.1 s in, 0.3 s white.
    normal, ///< 0.1 s in, 0.1 s white.
    sudden, ///< White at once, and back at once.
};

/// Whitens the whole screen for a moment, then fades back in `fade_out` seconds. The flash runs by
/// itself on the core, and several may run at once.
void playScreenFlash(core::core_t& core, ScreenFlashSpeed speed, double fade_out);

} // namespace pellmar::Interface
