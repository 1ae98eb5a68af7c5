#pragma once

// Saving and loading the running game. A save point prepares an image of the game in memory; the
// save screens and the window menu write it to a slot. A load puts the saved variables and game
// data in place at once, then restarts the story at its save point and replays it to the page
// that was shown.

#include <string_view>

/// What the save and load operations answer.
namespace save_result {
inline constexpr int done = 0;
inline constexpr int unreadable = 1;  ///< Missing, or no save.
inline constexpr int not_written = 2;
inline constexpr int rejected = 3;    ///< A section could not be read, or the story cannot resume.
inline constexpr int unknown_command = 4;
inline constexpr int occupied = 5;
} // namespace save_result

namespace save_kind {
inline constexpr int main = 0;    ///< Automatic saves take the next slot of the ring.
inline constexpr int suspend = 1; ///< The suspend slot.
} // namespace save_kind

/// Builds the image of the running game; with `write` also stores it in the next automatic slot
/// (`kind` main) or the suspend slot. A null `title` refreshes only the game data of the image.
int SaveGameState(const char16_t* title, const char* label, bool write, bool overwrite, int kind);
/// Writes the image to the slot of a save command.
int SaveGameData(int command, bool overwrite);
/// Reads the slot of a load command: from the import folder with `other_folder`; with `data_only`
/// only the variables and the game data, the story going on as it is. Both together read the other
/// game's data into `LastImportedSave` and change nothing of the running game. The whole save is
/// read and checked before the running game gives way to it: a load that fails leaves it going on.
int LoadGameData(bool other_folder, int command, bool data_only);

/// Gives the remembered variables their values from the global game data file.
bool LoadMemoryVars();
/// Stores the current value of a remembered variable (null: of all of them) in that file.
bool RedefinitionMemoryVar(const char* name);

/// Tells the story where to send its save points. Called once at start-up.
void InstallSavePoints();

/// Tells the player of a save that the game took by itself (automatic or suspend) and could not
/// write. Supplied by the system menus at start-up.
class save_notices_t {
public:
    virtual ~save_notices_t() = default;
    virtual void automatic_save_failed() = 0;
};
/// Null tells nobody.
void set_save_notices(save_notices_t* notices);
