#pragma once

#include "platform/host/host.h"

#include <optional>

struct _XDisplay;

namespace platform::x11 {

/// The character that a key types, unshifted, in the current layout; 0 when it types none.
char32_t key_character(_XDisplay* display, unsigned key_code);

std::optional<KeyRepeat> key_repeat(_XDisplay* display);

} // namespace platform::x11
