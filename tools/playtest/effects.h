#pragma once

namespace playtest {

/// Starts an effect of the catalogue at the origin.
void start_effect(int number);

int count_live_effects();

} // namespace playtest
