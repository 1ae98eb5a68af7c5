#pragma once

// The stack of what the player opens over the running game without leaving it: the system menu,
// message boxes, the save, load and import screens. While it holds anything, the "SystemMenu"
// process stands on top of the game, freezes its picture and hands the menus their messages.

#include "platform/host/window_message.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace menu2 {
class CMenu2;
struct GridT;
} // namespace menu2

class toplevel_t;
class save_load_menu_t;

/// One entry of the stack. Its creator wraps it in a shared pointer and pushes it at the front; it
/// leaves the stack by `close`, and goes once nobody else holds it.
class toplevel_menu_t : public std::enable_shared_from_this<toplevel_menu_t> {
public:
    /// Shared by every open entry; it ends when the last of them has gone, and tells the system
    /// menu listeners so.
    class caller_t {
    public:
        ~caller_t();

        bool keep = false; ///< The menus closed because the running game is being left.
        /// Released front to back once the listeners have been told.
        std::deque<std::shared_ptr<void>> queue;
    };

    /// Writes a script variable when the last holder lets it go: queued in the caller object, that
    /// is when the last menu has closed.
    class variable_writer_t {
    public:
        variable_writer_t(std::string name, int value) : name(std::move(name)), value(value) {}
        ~variable_writer_t();

        std::string name;
        int value;
    };

    /// `group`: it belongs to the system menu's group, and is closed with it.
    explicit toplevel_menu_t(bool group);
    toplevel_menu_t(const toplevel_menu_t&) = delete;
    toplevel_menu_t& operator=(const toplevel_menu_t&) = delete;
    virtual ~toplevel_menu_t();

    /// Leaves the stack. `keep` tells the listeners that the game below is being left.
    virtual void close(bool keep);
    /// The grid menu reports a decision (`decided`) or a cancel; `cell` is null where it carries
    /// none, and `alternate` is set for the pointer.
    virtual void on_decide(menu2::CMenu2& menu, bool decided, const menu2::GridT* cell,
                           bool alternate) = 0;

    /// The save and load screens answer themselves; every other entry null.
    virtual const save_load_menu_t* as_save_load() const { return nullptr; }

    bool group() const { return group_; }
    unsigned font_height() const { return font_height_; }
    menu2::CMenu2& menu() const { return *menu_; }
    const std::shared_ptr<menu2::CMenu2>& menu_ptr() const { return menu_; }
    const std::shared_ptr<caller_t>& caller() const { return caller_; }

private:
    std::shared_ptr<caller_t> caller_;
    bool group_;
    unsigned font_height_;
    std::shared_ptr<toplevel_t> process_;
    std::shared_ptr<menu2::CMenu2> menu_;
    bool close_ = false;
};

/// An entry that also sees the window's messages, newest entry first.
class toplevel_menu_ex : public toplevel_menu_t {
public:
    explicit toplevel_menu_ex(bool group);
    ~toplevel_menu_ex() override;

    /// False consumes the message, and no older entry sees it. The per-frame update comes as
    /// `window_message::system_menu_update` with lParam pointing to the time step.
    virtual bool on_message(const WindowMessage& message) = 0;

    /// Puts `on_message` into the process's dispatch; the creator calls it once the entry is owned
    /// by a shared pointer.
    void register_handler();

private:
    class registration_t;
    std::unique_ptr<registration_t> registration_;
};

/// The open entries, newest first.
extern std::deque<std::shared_ptr<toplevel_menu_t>> toplevel_menus;

/// Pushes a new entry at the front; for a `toplevel_menu_ex` it also registers its handler.
template <class Menu, class... Arguments>
std::shared_ptr<Menu> push_toplevel_menu(Arguments&&... arguments)
{
    auto menu = std::make_shared<Menu>(std::forward<Arguments>(arguments)...);
    if constexpr (std::is_base_of_v<toplevel_menu_ex, Menu>)
        menu->register_handler();
    toplevel_menus.push_front(menu);
    return menu;
}

// Queries, each a walk from the newest entry.
bool IsSystemMenuOpen();
bool IsMessageBoxOpen();
bool IsEndMessageBoxOpen();
bool IsSaveLoadMenuOpen();
/// A save or load screen that a script opened, outside the system menu's group.
bool IsScriptSaveLoadMenuOpen();
/// Any entry of the system menu's group.
bool HasGroupMenu();
/// The newest screen that a script opened, outside the group, to save (mode 1) or load (0).
std::shared_ptr<save_load_menu_t> FindOpenSaveLoadMenu(int mode);

/// Clears the input state and the queued key and mouse messages, so that what ended one menu does
/// not also act on what lies below it.
void flush_menu_input();

/// False while one is open.
bool OpenSystemMenu();
/// Closes every entry of the system menu's group, newest first; true when there was one.
bool CloseSystemMenuGroup(bool keep);
bool CanOpenSystemMenu();
/// Closes everything, telling the listeners that the game below is being left.
void CloseAllSystemMenus();
/// Lets the story's shut-down close the menus. Called once at start-up.
void InstallSystemMenus();
/// The menus that close from now on tell the listeners that the game below is being left.
void KeepSystemMenuCaller();

/// Asks the script's table "system_voice" for the hook `name`: true when it ran and answered true.
/// Otherwise plays `fallback`, when given, and answers false.
bool CallSystemVoice(const char* name, const char16_t* fallback);

/// Saves or loads the slot of a window-menu slot command. `ask`: 1 asks first, -1 never, 0 as the
/// settings say; `result_box` -1 shows no box of the result. True for a load.
bool DoSlotCommand(int command, int ask, int result_box);
/// Whether the save file of `slot`, in the game's own save folder, holds a save to load.
bool SlotHoldsSave(int slot);
