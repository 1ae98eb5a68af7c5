#include "fuzz/fuzz.h"
#include "platform/settings_store.h"
#include "support/platform/temp_folder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

/// The folder of the run. Never destroyed, as the files of earlier inputs are gone already.
const support::temp_folder_t& run_folder()
{
    static const auto* const folder = new support::temp_folder_t;
    return *folder;
}

/// The bytes are a settings file. One that does not read whole is kept beside, byte for byte, and
/// a new one begun; either way the store then takes a change and gives it back.
void open_settings(byte_view_t bytes)
{
    // The settings of a file are cached by its name, so each input has a file of its own.
    static int input = 0;
    const std::string name = "settings" + std::to_string(++input) + ".ini";
    const platform::path_t file = run_folder().write(name, bytes);
    const auto store = platform::open_settings_file(file);
    store->take_over();
    const platform::path_t kept = store->damaged_file_kept();
    if (!kept.empty()) {
        const std::string held = run_folder().read(kept.filename().string());
        const auto same = [](char kept_byte, std::uint8_t byte) {
            return static_cast<std::uint8_t>(kept_byte) == byte;
        };
        if (!std::equal(held.begin(), held.end(), bytes.begin(), bytes.end(), same))
            std::abort();
    }
    const platform::setting_t checked = 7u;
    if (!store->write(u"main", u"Checked", checked) || store->read(u"main", u"Checked") != checked)
        std::abort();
    platform::remove_file(file);
    if (!kept.empty())
        platform::remove_file(kept);
    platform::remove_file(platform::path_t(file.string() + ".reserve"));
}

std::vector<bytes_t> seeds()
{
    const std::string text = "[General]\nLanguage=ja\n\n[main]\nVolume=80\n; a note\n"
                             "Name=\"Maren, Tobin\"\n";
    return {bytes_t(text.begin(), text.end()), bytes_t{'[', 'm', ']', '\n', 'a', '=', '1'}};
}

} // namespace

fuzz::target_t fuzz::settings_file()
{
    return {.run = open_settings, .seeds = seeds, .runs = 1000};
}
