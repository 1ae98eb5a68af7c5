#pragma once

// The ways into the system menus and the settings that the game below them opens.

#include <cstdint>

/// Opens the save screen; `group`: as part of the system menu. False while a save or load screen
/// is open.
bool OpenSaveMenu(bool group, bool flag);
/// Opens the load screen. False while a save or load screen is open.
bool OpenLoadMenu(bool group);
/// Opens the screen that picks a save of the import source; its header texts are in `code_page`.
/// False while a save or load screen that a script opened is open.
bool OpenImportMenu(std::uint32_t code_page);
/// Closes the system menu and what was opened from it, or opens it when it may open. True when it
/// opened or closed.
bool ToggleSystemMenu();
/// Shows the settings dialog at the page of a window command, then tells the window.
void OpenSettingsDialog(int command);
