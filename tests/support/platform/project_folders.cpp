#include "support/platform/project_folders.h"

namespace support {

std::filesystem::path source_folder()
{
    return WENDREL_SOURCE_DIR;
}

std::filesystem::path bin_folder()
{
    return WENDREL_BIN_DIR;
}

} // namespace support
