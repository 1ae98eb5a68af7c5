#include "app/held_commands.h"

#include "app/commands.h"
#include "battle/life_cycle.h"
#include "core/window_commands.h"
#include "corex/clock.h"
#include "save/save_image.h"
#include "system/menu_stack.h"

#include <optional>

namespace app {
namespace {

namespace id = window_command;

/// A battle that is not at rest by then waits for something other than its turn.
constexpr double longest_wait = 2.0;

struct held_t {
    int command = 0;
    int notification = 0;
    double since = 0.0;
};

std::optional<held_t> held;

/// The commands that write the game's save image, or open the menu that does.
bool waits_for_turn(int command)
{
    if (command == id::system_menu)
        return !IsSystemMenuOpen();
    return command == id::quick_save || slot_of_save_command(command).has_value();
}

} // namespace

bool hold_for_battle_turn(int command, int notification)
{
    if (!waits_for_turn(command))
        return false;
    // F6 again while the menu waits to open: it stays shut, as a second press would shut it.
    if (held && held->command == id::system_menu && command == id::system_menu) {
        held.reset();
        return true;
    }
    if (!pellmar::battle::turn_playing_out())
        return false;
    held = held_t{command, notification, GetElapsedSeconds()};
    return true;
}

void run_held_command()
{
    if (!held)
        return;
    if (pellmar::battle::turn_playing_out() && GetElapsedSeconds() - held->since < longest_wait)
        return;
    const held_t due = *held;
    held.reset();
    run_command(due.command, due.notification);
}

} // namespace app
