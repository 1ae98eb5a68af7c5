#pragma once

// The memo of the text-editor disguise: "memo.txt" in the game's documents folder, UTF-16LE with
// a byte-order mark and CR LF line ends. What was saved last is kept, and shown again without
// reading the file.

#include <optional>
#include <string>
#include <string_view>

/// Every CR LF, lone CR and lone LF as CR LF.
std::u16string normalise_line_ends(std::u16string_view text);

/// The memo to show: the one saved last in this run, else the file's; nothing when the file
/// exists but cannot be read. A missing file is an empty memo.
std::optional<std::u16string> LoadMemo();

/// Saves the memo safely and keeps it for the next disguise. False, logged, when it cannot be
/// written.
bool SaveMemo(std::u16string_view text);

/// Forgets the memo kept from the last save, as a new run does.
void ForgetMemo();
