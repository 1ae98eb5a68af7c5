#include "kit/generator.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sample {
namespace {

bool render(const std::string& svg_file, const std::string& png_file)
{
    const char* arguments[] = {"rsvg-convert", "--output", png_file.c_str(), svg_file.c_str(),
                               nullptr};
    pid_t child = 0;
    int status = 0;
    return posix_spawnp(&child, arguments[0], nullptr, nullptr, const_cast<char**>(arguments),
                        environ) == 0 &&
           waitpid(child, &status, 0) == child && status == 0;
}

} // namespace

void output_t::write(std::string_view name, std::string_view text)
{
    const auto path = std::filesystem::path(folder_) / name;
    if (std::filesystem::exists(path))
        throw std::runtime_error(std::string(name) + " is written twice");

    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    if (!file.write(text.data(), std::ssize(text)).flush())
        throw std::runtime_error(path.string() + " cannot be written");
}

void output_t::write(std::string_view name, std::span<const std::uint8_t> bytes)
{
    write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void output_t::write_svg(std::string_view name, std::string_view svg)
{
    const std::string picture = folder_ + '/' + std::string(name);
    write(name, "");
    write(std::string(name) + ".svg", svg);
    if (!render(picture + ".svg", picture))
        throw std::runtime_error(picture + ".svg does not render");
    std::filesystem::remove(picture + ".svg");
}

std::string output_t::read_source(std::string_view name) const
{
    const auto path = std::filesystem::path(source_folder_) / name;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error(path.string() + " cannot be read");
    return {std::istreambuf_iterator<char>(file), {}};
}

} // namespace sample
