#pragma once

#include "platform/dialog_pads.h"
#include "platform/input/scripted_pads.h"

#include <QCoreApplication>

namespace support {

/// Presses a scripted pad's button or direction by its name and lets it go, with the dialogs'
/// pad layer looking at the pads between, as a player's quick press is seen.
inline void tap_pad(platform::ScriptedPads& pads, const char* name)
{
    pads.set(name, true);
    platform::poll_dialog_pads();
    pads.set(name, false);
    platform::poll_dialog_pads();
    QCoreApplication::processEvents();
}

} // namespace support
