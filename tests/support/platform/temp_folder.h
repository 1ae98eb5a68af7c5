#pragma once

#include "platform/file.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace support {

/// A fresh folder that is removed, with all in it, at the end of the test.
class temp_folder_t {
public:
    temp_folder_t();
    temp_folder_t(const temp_folder_t&) = delete;
    temp_folder_t& operator=(const temp_folder_t&) = delete;
    ~temp_folder_t();

    const platform::path_t& path() const { return path_; }
    platform::path_t operator/(std::string_view name) const { return path_ / name; }
    /// The full path of `name` as game code writes it; without a name it ends in
    /// a slash.
    std::u16string game_path(std::string_view name = {}) const;

    /// Writes a file, making missing folders, and answers its path.
    platform::path_t write(std::string_view name, std::span<const std::uint8_t> bytes) const;
    platform::path_t write(std::string_view name, std::string_view text) const;
    /// The file's bytes; empty when it is missing.
    std::string read(std::string_view name) const;

private:
    platform::path_t path_;
};

} // namespace support
