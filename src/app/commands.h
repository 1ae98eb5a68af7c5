#pragma once

namespace app {

/// Carries out a command of the window's menu or keys; one that is not known does nothing.
void run_command(int command, int notification = 0);

struct command_state_t {
    bool enabled = false;
    bool checked = false;
};

/// How the command's menu item looks now. A command that is not known is greyed.
command_state_t command_state(int command);

} // namespace app
