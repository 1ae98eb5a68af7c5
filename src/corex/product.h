#pragma once

#include <cstdint>
#include <string>

/// The keys under which settings, user folders and the log are named.
inline constexpr char16_t company_key[] = u"TarkelWorks";
inline constexpr char16_t application_key[] = u"wendrel_4";

struct program_version_t {
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t revision = 0;
    std::uint16_t build = 0;
};

/// The version of this program.
constexpr program_version_t GetProgramFileInfo()
{
    return {1, 0, 0, 0};
}

struct version_strings_t {
    std::u16string product;
    std::u16string title; ///< The caption of windows and message boxes.
    std::u16string brand;
};

/// The product texts: those of the language's UI text file, else the program's
/// own.
version_strings_t GetVersionStrings();
