#include "support/platform/temp_folder.h"

#include <cstdlib>
#include <stdexcept>

namespace support {

temp_folder_t::temp_folder_t()
{
    std::string name = std::filesystem::temp_directory_path() / "wendrel-test-XXXXXX";
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("cannot make " + name);
    path_ = name;
}

temp_folder_t::~temp_folder_t()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::u16string temp_folder_t::game_path(std::string_view name) const
{
    return platform::game_path(path_ / name);
}

platform::path_t temp_folder_t::write(std::string_view name,
                                      std::span<const std::uint8_t> bytes) const
{
    const platform::path_t path = path_ / name;
    platform::create_folders(path.parent_path());
    platform::file_t file(path, platform::file_t::mode_t::create);
    if (!file || !file.write(bytes))
        throw std::runtime_error("cannot write " + path.native());
    return path;
}

platform::path_t temp_folder_t::write(std::string_view name, std::string_view text) const
{
    return write(name, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::string temp_folder_t::read(std::string_view name) const
{
    const auto bytes = platform::read_file(path_ / name);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

} // namespace support
