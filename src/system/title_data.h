#pragma once

// What the title knows of the player's past games: the flag names of each title item, their
// balloon texts, and the flags already seen, kept scrambled in a flag file of the save folder.

#include "corex/bytes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Per title item, up to eight flag names joined by "+". A name that begins with "*" is not
/// tracked.
extern std::vector<std::string> TitleNameList;
/// Per title item, the text of its hover balloon; one that begins with "*" shows none.
extern std::vector<std::u16string> TitleBalloonList;
/// Per title item: bit k is set once its k-th flag name has been seen.
extern std::vector<std::uint8_t> TitleFlagBytes;
/// The names seen, in the order they were seen, each ended by a zero: the flag file's content.
extern std::string TitleRememberedNames;
/// The key of the flag file's scrambling; nothing is read or written while it is 0.
extern std::uint32_t TitleScrambleCode;

/// The title mode (-1 or below: none), and per mode the number of pages (-1: no paging) and the
/// current page, counting from 1.
extern std::int32_t TitleMode;
extern std::vector<std::int32_t> TitlePageMax;
extern std::vector<std::int32_t> TitlePageCurrent;

/// The names of an entry of `TitleNameList`, as many as its first 63 bytes hold.
std::vector<std::string_view> SplitTitleNames(std::string_view entry);

/// Reads a file of 64-byte records of one name each; false when missing or under one record.
bool TitleLoadNameData(std::u16string_view path);
/// The same for balloon texts, 31 UTF-16 characters at most.
bool TitleLoadBalloonData(std::u16string_view path);

/// The same from the bytes of such a file.
bool TitleParseNameData(byte_view_t file);
bool TitleParseBalloonData(byte_view_t file);

/// Rebuilds the flags from the flag file of that number in the save folder.
bool TitleLoadFlagData(int number);
/// Sets the flags that the bytes of a flag file name; false when it is damaged.
bool TitleReadFlagFile(bytes_t file);
/// Writes the flag file with a fresh key.
bool TitleSaveFlagData();
/// Remembers one flag at the first entry that names it; with `save` the file is written at once.
bool TitleSetMeFlag(std::string_view name, bool save);
/// Whether the flag is remembered (`CheckFlag`).
bool TitleFindFlag(std::string_view name);
/// Remembers every tracked flag.
bool TitleSetFullCompFlag(bool save);
/// Whether every tracked flag of every entry is remembered.
bool TitleCheckFullCompFlag();

/// Scrambles or unscrambles, the same operation, the words of a flag file's body. Mode 0 leaves
/// them alone; 1 and 2 differ in how every 256th word restarts the running value.
void TitleScramble(std::span<std::uint8_t> body, std::uint32_t mode, std::uint32_t key,
                   std::uint32_t code);

/// The current page of the current mode, or -1.
std::int32_t TitleCurrentPage();
/// Steps the current page by +1 or -1, going round within the mode's pages.
void StepTitlePage(int step);
/// Reads a file of the page counts of each mode; on failure the name list is emptied.
bool TitleLoadPageData(std::u16string_view path);
