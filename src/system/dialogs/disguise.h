#pragma once

// The disguise (F1): the game pauses and falls silent, and the window shows black, imitates a
// text editor with a memo of its own, or hides behind a notification-area icon. F1 again, or the
// disguise's own "Restore", asks and brings the game back as it was.

#include "platform/host/window_message.h"

#include <optional>
#include <string>
#include <string_view>

/// The base that the frame and the window procedure hold a disguise by.
class _TDISGUISE {
public:
    virtual ~_TDISGUISE() = default;
};

class TDISGUISE : public _TDISGUISE {
public:
    /// Silences the game, with a text shows it as the window's title, and gives the window the
    /// icon (a name of the desktop's icon theme; empty is the program's own).
    explicit TDISGUISE(std::optional<std::u16string> text, std::string_view icon = {});
    /// Gives back music, sounds, the icon and the title.
    ~TDISGUISE() override;

    virtual bool must_ask() { return true; }
    /// Ends the current disguise.
    virtual bool end();
    /// 1 when the player declines to return, else 0.
    virtual int ask_return();
    /// 1 when the player declines to leave the game, else 0.
    virtual int ask_exit();
    virtual int show_command(int command) { return command; }
    /// Clears the picture to black; the frame is shown when it answers true.
    virtual bool present();
    /// 0 swallows a message of the main window.
    virtual int filter_message(const WindowMessage&) { return 1; }

    /// Asks a question with No as the default: IDYES or IDNO.
    int ask_yes_no(int text);

protected:
    int saved_music_cap_;
    std::optional<std::u16string> text_;
    std::u16string saved_title_;
    std::string saved_icon_;
};

/// The icon of the text-editor imitation, by the desktop's standard name for a text editor.
inline constexpr std::string_view text_editor_icon = "accessories-text-editor";

class TDISGUISE_BLACK : public TDISGUISE {
public:
    TDISGUISE_BLACK() : TDISGUISE(u"") {}
};

/// Hidden, with an icon in the notification area; where the desktop has none, minimised.
class TDISGUISE_HIDE : public TDISGUISE {
public:
    TDISGUISE_HIDE();
    ~TDISGUISE_HIDE() override;

    /// Hides the window and shows the icon. False when neither the icon nor minimising worked.
    bool show();
    bool must_ask() override { return !(restore_ && full_screen_at_start_); }

private:
    struct tray_t;
    tray_t* tray_ = nullptr;
    bool restore_ = true;
    bool full_screen_at_start_;
};

class TDISGUISE_NOTEPAD : public TDISGUISE {
public:
    explicit TDISGUISE_NOTEPAD(bool pinned);
    ~TDISGUISE_NOTEPAD() override;

    /// Runs the imitation until the player restores the game or leaves it.
    void run();
    int filter_message(const WindowMessage& message) override;

private:
    bool pinned_;
    bool hid_main_window_ = false;
};

class TDISGUISE_NOTEPAD_FULLSCREEN : public TDISGUISE_NOTEPAD {
public:
    TDISGUISE_NOTEPAD_FULLSCREEN() : TDISGUISE_NOTEPAD(true) {}

protected:
    explicit TDISGUISE_NOTEPAD_FULLSCREEN(bool pinned) : TDISGUISE_NOTEPAD(pinned) {}
};

class TDISGUISE_NOTEPAD_WINDOW : public TDISGUISE_NOTEPAD_FULLSCREEN {
public:
    TDISGUISE_NOTEPAD_WINDOW() : TDISGUISE_NOTEPAD_FULLSCREEN(false) {}
};

/// The disguise in force, or null.
extern TDISGUISE* CurrentDisguise;
/// The disguise made last, while it lives, else null.
extern TDISGUISE* LastDisguise;

/// A disguise is on, or one is set for the present screen mode.
bool IsDisguiseAvailable();
/// Starts a disguise, or ends the one in force after asking. False when nothing changed.
bool StartDisguise();

/// A word of the disguises' menus ("file", "exit", "restore"), as the UI text file's "menu",
/// "disguise" translates it, else `english`.
std::u16string disguise_menu_text(std::u16string_view key, const char16_t* english);
