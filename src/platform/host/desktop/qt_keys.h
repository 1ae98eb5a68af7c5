#pragma once

#include "platform/host/host.h"

#include <string>

class QKeyEvent;

namespace platform {

/// The sided virtual key of a key event; 0 when the key has none. Letters follow the layout, while
/// digits and punctuation are known by where they lie.
int virtual_key_of(const QKeyEvent& event);

/// What the current layout prints on a punctuation key; empty for other keys, and where the
/// desktop does not tell.
std::u16string layout_key_name(int virtual_key);

/// The desktop's auto-repeat, or the usual one where it does not tell.
KeyRepeat desktop_key_repeat();

} // namespace platform
