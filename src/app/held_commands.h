#pragma once

// Saving from the window waits for the battle's turn. A save, or the system menu from which the
// player saves, asked while the battle still plays out the turn just taken would keep the battle
// as it stood before that turn; such a command is held until the turn is over and recorded, and
// then carried out. Meanwhile the battle records each turn as soon as it is over, also when keys
// held down command the next one at once.
namespace app {

/// Holds the command when it saves, or opens the system menu, while the battle plays out a turn.
/// True when it was held: a later frame carries it out. Asked again while held, the system menu
/// stays shut.
bool hold_for_battle_turn(int command, int notification);

/// Each frame: carries out the held commands once the battle is at rest, or once it has waited
/// longer than any turn takes.
void run_held_command();

} // namespace app
