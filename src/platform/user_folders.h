#pragma once

#include "platform/file.h"

namespace platform {

/// Where the player's own files go. The game adds its company and application
/// keys below these.
struct user_folders_t {
    path_t documents;
    path_t local_data;
    path_t temporary;
};

/// The desktop's folders of the user who runs the program, with the bytes that the system gave
/// for their names, whether or not those are UTF-8.
user_folders_t desktop_user_folders();
/// Where the desktop keeps its programs' settings (the folder above the company's).
path_t user_settings_folder();

/// "documents", "local" and "temp" under one root, for headless runs and tests.
user_folders_t user_folders_under(const path_t& root);

/// The folders in use: the desktop's until others are set.
user_folders_t user_folders();
void set_user_folders(user_folders_t folders);

/// The running executable.
const path_t& program_path();

/// The folder of the game's data: the program's own folder, as in the build tree, unless an
/// installed program finds its shared data folder where the install put it.
const path_t& data_path();

} // namespace platform
