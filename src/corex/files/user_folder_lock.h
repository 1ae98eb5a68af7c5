#pragma once

#include <string>

// Only one game runs on a user folder. Two would each trust what they read of the slots once, and
// the second, at its start, would take the first one's slot change under way for one cut off by a
// kill and undo it. The game holds this lock from its start to its end; the system lets it go
// however the game ends.

enum class user_folder_lock_t {
    held,        ///< This game holds the folder now.
    in_use,      ///< Another game holds it.
    unavailable, ///< No lock can be had there (a read-only folder, say): the game goes on without.
    blocked,     ///< Something that is no lock file stands under its name, and stays: a folder
                 ///< that holds files, say. The game does not start.
};

/// Takes the lock of the user folder, waiting up to `wait_seconds` for another game to let it go.
user_folder_lock_t LockUserFolder(double wait_seconds = 0);
void UnlockUserFolder();
bool HoldsUserFolder();
/// The file that carries the lock; it stays in the folder when the game ends.
std::u16string UserFolderLockPath();

/// For a game that starts the program anew (a change of language): the new run waits for this one
/// to end rather than take it for a game that is already running.
void MarkRestartedProgram(bool restarting);
/// Whether this run was started by one that was ending; asked once, at start.
bool TakeRestartMark();
