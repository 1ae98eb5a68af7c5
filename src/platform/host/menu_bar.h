#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

/// An entry of the window's menu: a command, a submenu, or (with no text) a separator.
struct MenuItem {
    /// "&" marks the access key; what follows a tab is shown as the shortcut.
    std::u16string text{};
    int command = 0;
    std::vector<MenuItem> children{};
    bool enabled = true;
    bool checked = false;
    bool is_default = false; ///< Shown in bold.

    bool is_separator() const { return text.empty() && command == 0 && children.empty(); }
};

/// The menu bar as plain data. Change it freely: the host reads it whenever a menu opens, just
/// after it has sent WM_INITMENU.
struct MenuBar {
    std::vector<MenuItem> menus;

    /// The item of `command` at any depth; null when there is none.
    MenuItem* find(int command);
};

/// A key that stands for a command.
struct Accelerator {
    std::uint8_t key = 0; ///< An unsided virtual key.
    bool alt = false;
    int command = 0;
};

} // namespace platform
