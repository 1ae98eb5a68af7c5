#pragma once

// The choice of the game's language. It is stored as "Language" and takes effect in a new run, so
// a change restarts the program.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QDialog;
class QWidget;

/// Results of the language dialog and of `SaveLanguage`.
namespace language_choice {
inline constexpr int failed_to_store = 0;
inline constexpr int stored = 1;
inline constexpr int unchanged = 2; ///< Exit or Cancel, or the stored language again.
inline constexpr int failed = -2;
} // namespace language_choice

/// Whether the dialog runs before the launcher, or from the launcher's settings.
enum class language_mode_t { settings = 0, start_up = 1 };

/// The language dialog, not yet shown: one entry per installed language, the current one chosen.
/// Null without any language to choose.
std::unique_ptr<QDialog> CreateLanguageDialog(QWidget* owner, language_mode_t mode);
/// Runs the language dialog. A run without a player cancels it at once.
int ShowLanguageDialog(QWidget* owner, language_mode_t mode);

/// Stores a language identifier. From the settings the stored language again is `unchanged`
/// and writes nothing.
int SaveLanguage(std::uint32_t langid, language_mode_t mode);

/// Whether "Language" holds an identifier (0 and 0x10000 or more do not count).
bool IsLanguageStored();

/// How the program is started anew: the same program, with the arguments it was given (without
/// its own name), in the present folder. All in UTF-8.
struct restart_command_t {
    std::string program;
    std::vector<std::string> arguments;
    std::string folder;
};
restart_command_t restart_command(const std::vector<std::string>& arguments);

/// Starts the program anew with `arguments` (UTF-8). True when it started.
bool RestartProgram(const std::vector<std::string>& arguments = {});

/// Before the launcher: one installed language is stored; with several and none stored the
/// player chooses one, and the program starts anew with it and with the same `arguments`, so
/// that a start into a given scene still goes there. False when the program is to end.
bool ChooseLanguageAtStartUp(const std::vector<std::string>& arguments = {});

/// From the launcher's settings: a new choice restarts the program, and the result is then true
/// (`owner`'s top window is to close). False when nothing changed or the restart failed.
bool ChangeLanguageFromSettings(QWidget* owner);
