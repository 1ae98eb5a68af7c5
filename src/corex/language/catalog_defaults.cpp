#include "corex/language/catalog_defaults.h"

#include <utility>

namespace {

constexpr default_text_t app_texts[] = {
    {10, u"Do not cancel skip mode even when approaching enemies or standing on something."},
    {11, u"Always displays the remaining HP of enemies and the names of traps."},
    {14, u"Decide if you want to organize your items.\n\n"
         "Do Not Organize\t\t\tThe organize command is not displayed.\n"
         "No Organizing in the Dungeon\tThe organize command is not displayed inside dungeons.\n"
         "Show Organize Command\t\tThe organize command is displayed.\n"
         "Auto-Organize\t\t\tThe list of items is automatically organized each time it is opened."
         "\n\nHold Shift to ignore this setting and show the organize command."},
    {15, u"Opens the menu again after you have used it in battle."},
    {16, u"When you encounter an enemy in a passageway,\n"
         "a ! mark will appear and you will pause for a moment."},
    {17, u"Do Not Organize"},
    {18, u"No Organizing in the Dungeon"},
    {19, u"Show Organize Command"},
    {20, u"Auto-Organize"},
};

constexpr default_text_t saveload_texts[] = {
    {1, u"+\"%s\"\r\n+Save the data by overwriting it here.\r\n+%03d \"%s\"\r\n+Is that okay?"},
    {2, u"Game data has been saved."},
    {3, u"Failed to save game data.\r\n \r\n"
        "Security software may be preventing you from saving.\r\n"
        "We apologize for the inconvenience, but please try temporarily disabling the function or "
        "excluding it.\r\n"
        "For details, please refer to the manual for your security software."},
    {6, u"No data"},
    {10, u"1"},
    {11, u"2"},
    {12, u"3"},
    {13, u"4"},
    {14, u"5"},
    {15, u"6"},
    {16, u"7"},
    {17, u"8"},
    {18, u"9"},
    {19, u"10"},
    {21, u""},
    {22, u"No data"},
    {23, u"%s"},
    {24, u"Automatic"},
    {25, u"Suspend"},
    {26, u"Quick"},
    {27, u"New"},
    {28, u"Page"},
    {29, u"Auto"},
    {30, u"Suspend"},
    {31, u"+%03d \"%s\"\r\n+Loading data.\r\n+Is that okay?"},
    {32, u"Game data loaded."},
    {33, u"Failed to load game data."},
    {34, u"Copy"},
    {35, u"Move"},
    {36, u"Delete"},
    {37, u"Select the data you want to copy."},
    {38, u"Select the data you want to move."},
    {39, u"Select the data you want to delete."},
    {40, u"Please select a destination for copying."},
    {41, u"Please select a destination."},
    {42, u"+%03d \"%s\"\r\n+Delete data.\r\n+Is that okay?"},
    {43, u"+%03d \"%s\"\r\n+Overwrite and copy the data here.\r\n+%03d \"%s\"\r\n+Is that okay?"},
    {47, u"Transfer data"},
    {48, u"start"},
    {49, u"imported"},
    {50, u"No saving allowed."},
    {51, u"No loading allowed."},
    {55, u"Please select the data to be transferred from '%s'."},
    {60, u"+\"%s\"\r\n+We will transfer your data.\r\n+Is that okay?"},
    {70, u"Failed to save game data."},
    {71, u"The data could not be copied."},
    {72, u"The data could not be moved."},
    {73, u"The disk is full.\r\nPlease make room on it and try again."},
    {74, u"The save folder cannot be written to.\r\nPlease make sure that it is not read-only."},
    {75, u"A file stands where the save folder should be:\r\n%s\r\n"
         "Please move it elsewhere and try again."},
    {76, u"A folder stands where the save file should be:\r\n%s\r\n"
         "Please move it elsewhere and try again."},
};

/// Plain pads number their buttons from 1.
constexpr default_text_t pad_dinput_texts[] = {
    {0, u"1"},   {1, u"2"},   {2, u"3"},   {3, u"4"},   {4, u"5"},   {5, u"6"},   {6, u"7"},
    {7, u"8"},   {8, u"9"},   {9, u"10"},  {10, u"11"}, {11, u"12"}, {12, u"13"}, {13, u"14"},
    {14, u"15"}, {15, u"16"}, {16, u"17"}, {17, u"18"}, {18, u"19"}, {19, u"20"}, {20, u"21"},
    {21, u"22"}, {22, u"23"}, {23, u"24"}, {24, u"25"}, {25, u"26"}, {26, u"27"}, {27, u"28"},
    {28, u"29"}, {29, u"30"}, {30, u"31"}, {31, u"32"},
};

constexpr default_text_t pad_xinput_texts[] = {
    {0, u"A"},  {1, u"B"},    {2, u"X"},     {3, u"Y"},  {4, u"LB"},
    {5, u"RB"}, {6, u"Back"}, {7, u"Start"}, {8, u"LS"}, {9, u"RS"},
};

/// Virtual keys that no keyboard layout names.
constexpr std::pair<std::u16string_view, const char16_t*> key_names[] = {
    {u"_Vk01", u"Left Click"}, {u"_Vk02", u"Right Click"}, {u"_Vk04", u"Middle Click"},
    {u"_Vk05", u"Mouse 4"},    {u"_Vk06", u"Mouse 5"},
};

} // namespace

std::span<const default_text_t> default_texts(catalog_t catalog)
{
    switch (catalog) {
    case catalog_t::app: return app_texts;
    case catalog_t::system: return default_system_texts();
    case catalog_t::saveload: return saveload_texts;
    case catalog_t::pad_dinput: return pad_dinput_texts;
    case catalog_t::pad_xinput: return pad_xinput_texts;
    case catalog_t::config:
    case catalog_t::keyboard: break;
    }
    return {};
}

const char16_t* default_key_name(std::u16string_view key)
{
    for (const auto& [known, name] : key_names) {
        if (known == key)
            return name;
    }
    return nullptr;
}
