#pragma once

/// A mark in the settings, set while the game runs, tells the next run that this one crashed.
namespace app::crash_guard {

/// Whether the last run left the mark, that is crashed or was cut off.
bool last_run_ended_badly();

/// After a crash, takes precautions and, with `ask`, tells the player in the language loaded. False
/// when they would rather not go on.
bool check_last_run(bool ask);

void arm();
void disarm();

/// Remembers whether the game is running in the background, the likeliest cause of a crash that
/// the player did not see.
void note_background_play(bool running);

} // namespace app::crash_guard
