#include "app/held_commands.h"

#include "app/commands.h"
#include "battle/life_cycle.h"
#include "core/window_commands.h"
#include "corex/clock.h"
#include "save/save_image.h"
#include "system/menu_stack.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace app {
namespace {

namespace id = window_command;

/// A battle that is not at rest by then waits for something other than its turn. A turn with many
/// creatures and their effects takes several seconds, and a save written before it ends would
/// bring back the battle as it stood one or more turns before.
constexpr double longest_wait = 10.0;

struct held_t {
    int command = 0;
    int notification = 0;
};

/// In the order asked, and since when the first of them waits.
std::vector<held_t> held;
double held_since = 0.0;
/// Set while the held commands are carried out, which are not held again.
bool releasing = false;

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
    if (releasing || !waits_for_turn(command))
        return false;
    // F6 again while the menu waits to open: it stays shut, as a second press would shut it.
    if (command == id::system_menu) {
        const auto menu = std::ranges::find(held, command, &held_t::command);
        if (menu != held.end()) {
            held.erase(menu);
            pellmar::battle::save_waits_for_turn() = !held.empty();
            return true;
        }
    }
    if (held.empty() && !pellmar::battle::turn_playing_out())
        return false;
    if (held.empty())
        held_since = GetElapsedSeconds();
    held.push_back({command, notification});
    pellmar::battle::save_waits_for_turn() = true;
    return true;
}

void run_held_command()
{
    if (held.empty())
        return;
    // Recorded by the battle as the turn ended, the turn may be followed by the next already.
    if (pellmar::battle::save_waits_for_turn() && pellmar::battle::turn_playing_out() &&
        GetElapsedSeconds() - held_since < longest_wait)
        return;
    pellmar::battle::save_waits_for_turn() = false;
    releasing = true;
    for (const held_t& due : std::exchange(held, {}))
        run_command(due.command, due.notification);
    releasing = false;
}

} // namespace app
