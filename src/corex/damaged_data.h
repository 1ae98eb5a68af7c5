#pragma once

// Data that the game cannot go on without, found damaged. Whoever finds it reports it here; the
// main loop then shows the report in an error box and ends the game cleanly, as after an error in
// a script, in place of going on to a screen that cannot work.

#include <optional>
#include <string>
#include <string_view>

/// Logs `report`, which names the file and the fault, and keeps the first for the main loop.
void ReportDamagedData(std::u16string_view report);
/// The first report since the last `ForgetDamagedData`, if any.
std::optional<std::u16string> DamagedDataReport();
void ForgetDamagedData();
