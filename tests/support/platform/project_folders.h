#pragma once

#include <filesystem>

namespace support {

/// The root of the checkout that the running test was built from.
std::filesystem::path source_folder();

/// The folder of the built programs and of the sample's archive.
std::filesystem::path bin_folder();

} // namespace support
