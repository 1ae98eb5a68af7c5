#pragma once

// The small menu that F6 opens over the running game: save, load, screen mode, settings, return
// to title, exit and back. What it opens belongs to its group and closes with it.

#include "system/menu_stack.h"

class system_menu_t : public toplevel_menu_ex {
public:
    /// Item ids, held by the rows' payloads.
    enum item_t : int {
        refused = 0, ///< A row that cannot be chosen now.
        save = 1,
        load = 2,
        back = 3,
        screen_mode = 4,
        settings = 5,
        title = 7,
        quit = 8,
    };

    system_menu_t();

    void on_decide(menu2::CMenu2& menu, bool decided, const menu2::GridT* cell,
                   bool alternate) override;
    bool on_message(const WindowMessage& message) override;

private:
    void relabel_screen_mode();
};
