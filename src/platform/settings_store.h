#pragma once

#include "platform/file.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

/// A stored setting: a 32-bit number, text or bytes.
using setting_t = std::variant<std::uint32_t, std::u16string, std::vector<std::uint8_t>>;

/// Named values in named sections; the empty section is the application's own
/// key. Names ignore the case of ASCII letters and keep the spelling they were
/// last written with.
class settings_store_t {
public:
    virtual ~settings_store_t() = default;

    virtual std::optional<setting_t> read(std::u16string_view section,
                                          std::u16string_view name) = 0;
    /// True when the value is stored for good.
    virtual bool write(std::u16string_view section, std::u16string_view name,
                       const setting_t& value) = 0;
    /// As `write`, and on a full disk it may take the room kept for the settings: for the mark of
    /// a run that ended well, which must land whatever else could not.
    virtual bool write_from_reserve(std::u16string_view section, std::u16string_view name,
                                    const setting_t& value)
    {
        return write(section, name, value);
    }
    /// True when the value is gone afterwards, whether or not it was there.
    virtual bool remove(std::u16string_view section, std::u16string_view name) = 0;
    /// The names of a section's values, in alphabetical order.
    virtual std::vector<std::u16string> names(std::u16string_view section) = 0;
    /// Where a settings file that could not be read whole was moved once the store was taken
    /// over or first written to, so that it begins a new one without losing what it held; empty
    /// when there was none.
    virtual path_t damaged_file_kept() const { return {}; }
    /// Called once this program alone writes these settings, as a game does once it holds its
    /// user folder. Until then, or the first write, a store opened on a file writes nothing of
    /// its own accord, so that a second game that is to end at once leaves all as it was. Moves
    /// a damaged file aside, makes the room kept for a full disk, and removes what a writer of
    /// the settings that was killed left beside them: its lock, which would hold up the next
    /// writes, and its unfinished copy.
    virtual void take_over() {}
};

/// The user's settings of an application, where the desktop keeps them.
std::shared_ptr<settings_store_t> open_user_settings(std::u16string_view company,
                                                     std::u16string_view application);
/// Settings in one INI file, for headless runs.
std::shared_ptr<settings_store_t> open_settings_file(const path_t& file);
/// Settings that end with the store.
std::shared_ptr<settings_store_t> make_memory_settings();

/// The store in use: one in memory until another is installed, so no test
/// touches real settings.
settings_store_t& settings_store();

/// Installs `store` (null: an empty one in memory). Call it while no other
/// thread runs game code.
void install_settings_store(std::shared_ptr<settings_store_t> store);

} // namespace platform
