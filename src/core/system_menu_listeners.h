#pragma once

/// Told when the first system menu opens and when the last one has closed. `keep` is set when the
/// menus closed because the running game is being left.
using SystemMenuListener = void (*)(bool opening, bool keep, void* user_data);

bool AddSystemMenuListener(SystemMenuListener listener, void* user_data);
/// Removes the first such entry; false when there is none.
bool RemoveSystemMenuListener(SystemMenuListener listener, void* user_data);

/// Calls the listeners, oldest first when opening and newest first when closing. One that is
/// removed meanwhile is not called, and one that is added waits for the next time.
void NotifySystemMenuListeners(bool opening, bool keep);
