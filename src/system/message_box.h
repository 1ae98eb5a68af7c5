#pragma once

// The game's own message box: a text and a row of buttons on the system-menu stack, taking the
// MB_* type bits and answering with the ID* of the button to a callback. While the program shuts
// down it falls back to the host's modal box.

#include "system/menu_stack.h"

#include <array>
#include <functional>
#include <string_view>

class messagebox_t : public toplevel_menu_ex {
public:
    /// A box that plays no sound when it is declined.
    static constexpr unsigned silent_bit = 0x10000000;

    /// A null `text` shows one blank line; a null `caption` the "Information" text.
    messagebox_t(bool group, const char16_t* text, const char16_t* caption, unsigned type,
                 std::function<void(int)> callback);

    /// Ends the box: it leaves the stack, and then the callback hears `result`.
    void finish(int result);

    void on_decide(menu2::CMenu2& menu, bool decided, const menu2::GridT* cell,
                   bool alternate) override;
    bool on_message(const WindowMessage& message) override;

    /// Whether one of the button rows answers `result`.
    bool offers(int result) const;

private:
    void build_rows(std::u16string_view text, unsigned type);
    /// The answer of the key that went down in this frame, or 0.
    int pressed_key_answer();
    /// The cursor's answer when the confirm key has been pressed and let go on it, or 0.
    int confirmed_answer();

    std::function<void(int)> callback_;
    int native_result_ = 0;
    bool text_only_;
    bool silent_;
    bool native_ = false;
    bool cancel_is_cancel_ = false;
    bool cancel_is_no_ = false;
    int pressed_row_ = -1;
};

/// The quit question, a kind of its own so that it can be found on the stack. Closed with its
/// group unanswered, it gives the window back its Close all the same.
class end_messagebox_t : public messagebox_t {
public:
    using messagebox_t::messagebox_t;
    ~end_messagebox_t() override;
};

/// Window close: asks whether to quit, unless that question is open already.
void ConfirmQuit();
/// Return to title: asks first, and restarts the story at "start"'s "restart".
void ConfirmRestart();
