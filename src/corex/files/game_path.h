#pragma once

/// Paths as game code writes them. They ignore case and take either slash.
///
/// - `bmp\title.png` and `\bmp\title.png` name a game file: an entry of a
/// mounted archive, or a
///   loose file of the data folder. `..` works inside that root and never
///   leaves it.
/// - `/home/ann/memo.txt`, with a leading forward slash, is a host path: a file
/// on disk.

#include <string>
#include <string_view>

/// Stands in a path for the current language's folder; see `ResolveDataPath`.
inline constexpr std::u16string_view language_folder_marker = u"@LOCALIZAE_POINT@";

/// Whether `path` names a file on disk rather than a game file.
bool is_host_path(std::u16string_view path);

/// Whether `path` is finished (it starts with a slash or a drive), not a name
/// that still has to go through the file-name table.
bool is_absolute_path(std::u16string_view path);

/// `path` with single backslashes between its parts, none at either end, and no
/// `.` or `..`.
std::u16string canonical_game_path(std::u16string_view path);

/// What two spellings of one game file share: the canonical path in lower case.
std::u16string game_path_key(std::u16string_view path);

/// All up to and including the last slash; empty when there is none.
std::u16string_view path_folder(std::u16string_view path);

/// All after the last slash.
std::u16string_view path_file_name(std::u16string_view path);

/// The file name's extension with its dot; empty when there is none.
std::u16string_view path_extension(std::u16string_view path);

/// `path` with `extension` (".txt") in place of its own.
std::u16string replace_path_extension(std::u16string_view path, std::u16string_view extension);
