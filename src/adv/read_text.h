#pragma once

// The read-text store: which pages of which script the player has read, kept across games in the
// user file "save\save900.dat". Skipping stops at unread pages unless the player skips them too.

#include <cstdint>
#include <string>
#include <string_view>

namespace read_text {

/// Marks a page of a script as read. The store is written by `flush`.
void mark(std::u16string_view script, int page);
/// Writes the store when something was marked since it was last written.
void flush();
bool is_read(std::u16string_view script, int page);
/// Forgets what is in memory, unwritten marks too, so that the file is read again at the next use.
void forget();

} // namespace read_text
