#pragma once

/// Writing files. Paths are those of game_path.h; missing folders are made.

#include "corex/bytes.h"
#include "platform/file.h"

#include <functional>
#include <string_view>

/// A file on disk, opened by game path. Opening it for writing makes its folders.
class _CFile : public platform::file_t {
public:
    _CFile() = default;
    _CFile(std::u16string_view path, mode_t mode);
};

/// Replaces the file by `bytes`, all or nothing: after a failure (which is logged), a kill or a
/// power cut, the old file is whole.
bool SaveFile(std::u16string_view path, byte_view_t bytes);

/// The same with what `write` puts into the open file; when it answers false nothing is replaced.
bool SaveFile(std::u16string_view path, const std::function<bool(platform::file_t&)>& write);

/// `SaveFile` of the bytes packed into one zip block.
bool SaveZippedFile(std::u16string_view path, byte_view_t bytes);

/// Moves a damaged file of the player's aside, to NAME.damaged beside it (NAME.damaged2 and on
/// when that is taken), so that what it held is not lost when a new file replaces it, and logs
/// that with `fault`. Answers the name it now has; empty when it could not be moved.
std::u16string KeepDamagedFile(std::u16string_view path, std::u16string_view fault);
