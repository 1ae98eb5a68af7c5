#pragma once

/// Writing files. Paths are those of game_path.h; missing folders are made.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

/// An open file on disk.
class _CFile {
public:
  enum class mode_t {
    read,
    write,  ///< Empties the file, or makes it and its folders.
    append, ///< Writes at the end, or makes the file and its folders.
  };

  _CFile() = default;

  bool Open(std::u16string_view path, mode_t mode);
  bool IsOpen() const { return stream_ != nullptr; }

  /// Returns how many bytes it read.
  std::size_t Read(std::span<std::uint8_t> bytes);
  bool Write(std::span<const std::uint8_t> bytes);

  /// False when anything written since `Open` did not reach the file.
  bool Close();

private:
  struct closer_t {
    void operator()(std::FILE *stream) const { std::fclose(stream); }
  };

  std::unique_ptr<std::FILE, closer_t> stream_;
};

/// Replaces the file by `bytes`, all or nothing: after a failure (which is
/// logged), a kill or a power cut, the old file is whole.
bool SaveFile(std::u16string_view path, std::span<const std::uint8_t> bytes);

/// The same with what `write` puts into the open file; when it answers false
/// nothing is replaced.
bool SaveFile(std::u16string_view path,
              const std::function<bool(_CFile &)> &write);

/// `SaveFile` of the bytes packed into one zip block.
bool SaveZippedFile(std::u16string_view path,
                    std::span<const std::uint8_t> bytes);
