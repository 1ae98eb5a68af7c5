#pragma once

// What the player is told when a save, or a copy or move of one, could not be written: the cause
// where the machine tells it, else the notice that names what most often stands in the way.

#include <string>

/// The notice of a save that could not be written.
std::u16string save_failure_text();
/// The notice of a copy (`moved` false) or a move of saves that could not be made.
std::u16string slot_change_failure_text(bool moved);
