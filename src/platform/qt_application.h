#pragma once

namespace platform {

/// Glyphs and dialogs need Qt's application object. The desktop host makes one that speaks to the
/// display; where there is none yet, this makes one that needs no display and lives to the end.
void ensure_qt_application();

} // namespace platform
