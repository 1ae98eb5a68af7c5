#pragma once

/// Brackets a dialog or message box that is shown over the game: true before
/// it, false after. Calls nest.
void EnableDialogBox(bool enable);

/// Whether such a dialog is open.
bool IsDialogBoxEnabled();
