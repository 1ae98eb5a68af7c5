#pragma once

namespace platform {

/// Fonts and widgets need Qt's application object. Unless the desktop host has made it, this makes
/// one that needs no display. It lasts until the program ends.
void ensure_qt_application();

} // namespace platform
