#pragma once

namespace playtest {

/// Starts an effect of the catalogue at the origin.
void start_effect(int number);

/// Those in the table of effects: playing, or waiting to start.
int count_live_effects();

} // namespace playtest
