#pragma once

/// The file-name table: where each kind of asset and of user file lives.

#include <filesystem>
#include <string>
#include <string_view>

/// Rows of the asset table. A row with two extensions takes the second when
/// only that file exists.
enum class file_row : int {
    program = 0,         ///< NAME
    music = 1,           ///< music\bgmNNa.wav
    movie = 2,           ///< movie\NAME.avi
    document = 3,        ///< doc\LANGUAGE\NAME, else doc\NAME
    data = 4,            ///< data\NAME.dat
    sprite = 5,          ///< sprite\NAME.spr
    script = 6,          ///< script\NAME.lua
    sound = 8,           ///< sound\NAME.ogg, else .wav
    sound_wav = 9,       ///< sound\NAME.wav
    voice = 10,          ///< voice\NAME.ogg, else .wav
    voice_wav = 11,      ///< voice\NAME.wav
    shader = 12,         ///< shader\NAME.fxo, else .fx
    shader_source = 13,  ///< shader\NAME.fx
    picture = 17,        ///< bmp\NAME.png, else .jpg
    picture_jpg = 18,    ///< bmp\NAME.jpg
    effect_picture = 19, ///< bmp\effect\NAME.png
    mesh = 20,           ///< mesh\NAME.x
    map_mesh = 21,       ///< mesh\map\NAME.x
    object_mesh = 24,    ///< mesh\obj\NAME.x
    enemy_mesh = 25,     ///< mesh\enemy\NAME.x
    effect_mesh = 26,    ///< mesh\effect\NAME.x
};

/// Rows of the user table.
enum class user_file_row : int {
    document = 0,   ///< NAME in the game's folder of the player's documents
    save = 1,       ///< save\saveNNN.dat there
    other_save = 2, ///< save\saveNNN.dat under the import folder (`set_import_folder`)
    temporary = 3,  ///< FOLDER\NAME.tmp in the temporary folder
    local_data = 5, ///< NAME in the game's local application-data folder
};

/// The finished game path of an asset, such as `\bmp\title.png`. The row's
/// extension is added only when the name has none. A row that the table lacks
/// is logged and gives the empty path.
std::u16string CreateFileName(file_row row, std::u16string_view name);

/// The same for a name in the ANSI code page, as tables and model files hold
/// them.
std::u16string CreateFileName(file_row row, std::string_view name);

/// The same for a row that takes a number.
std::u16string CreateFileName(file_row row, int number);

/// `name` itself when it is a finished path, else its path through `row`.
std::u16string resolve_file_name(file_row row, std::u16string_view name);

/// The host path of a user file, fit for `std::filesystem::path` too. No name
/// leads out of the row's base folder. Empty for a row that the table lacks, or
/// whose base folder is not set.
std::u16string CreateFileNameByBase(user_file_row row, std::u16string_view name);
std::u16string CreateFileNameByBase(user_file_row row, int number);
std::u16string CreateFileNameByBase(user_file_row row, std::u16string_view folder,
                                    std::u16string_view name);

/// Points `user_file_row::other_save` at another game's folder: the one that
/// holds its `save`.
void set_import_folder(const std::filesystem::path& folder);
