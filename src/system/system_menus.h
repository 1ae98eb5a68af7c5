#pragma once

// The ways into the system menus and the settings that the game below them opens.

#include <cstdint>

/// Opens the save screen; `standalone`: on its own, not as part of the system menu. `flag` is only
/// carried along. False while a save or load screen that a script opened is open.
bool OpenSaveMenu(bool standalone, bool flag);
/// Opens the load screen, in the same way.
bool OpenLoadMenu(bool standalone);
/// Opens the screen that picks a save of the import source; its header texts are in `code_page`.
/// False while a save or load screen that a script opened is open.
bool OpenImportMenu(std::uint32_t code_page);
/// Closes the system menu and what was opened from it, or opens it when it may open. True when it
/// opened or closed.
bool ToggleSystemMenu();
/// Shows the settings dialog at the page of a window command, then tells the window.
void OpenSettingsDialog(int command);

#include "corex/code_page.h"

#include <functional>

/// What a save or load from the window or a screen came to: the result code of the save or the
/// load (0 done), or -1 when the player declined.
using SAVELOAD_RESULT = int;

/// Where a load reads from: the game's own saves, or another game's in the import folder.
struct load_and_notify_t {
    code_page_t code_page = 0; ///< 0 for the current language's.
    bool other_folder = false;
};

/// Tells the player, with the notice of a failed manual save, when a save that the game takes by
/// itself cannot be written. Called once at start-up.
void InstallSaveNotices();
/// Saves the game to a slot from the window or a screen: `ask` 1 asks first, -1 never, 0 as the
/// settings say; `result_box` -1 shows no box with the result. `notify` hears the result code.
void SaveAndNotify(int slot, int command, bool group, int ask, int result_box, bool from_window,
                   std::function<void(SAVELOAD_RESULT)> notify);
/// Loads a slot in the same way.
void LoadAndNotify(int slot, int command, bool group, int ask, int result_box, bool from_window,
                   std::function<void(SAVELOAD_RESULT)> notify, load_and_notify_t source);
