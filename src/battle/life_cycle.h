#pragma once

#include "battle/fwd.h"

#include <cstdint>
#include <memory>

namespace pellmar::core::stepping {
class core_t;
}

// A battle's life as the scenario scripts lead it: made, prepared, run, shown, paused and ended.
// Every operation here that needs a battle does nothing, or answers false or 0, without one, so
// that a script may call them in any order.
namespace pellmar::battle {

/// The battle of the "Battle" screen; null while there is none.
std::shared_ptr<system_t> current_battle();

/// The battle instance, already shared, so that its parts may hold it weakly from the start.
std::shared_ptr<core::stepping::core_t> make_battle_instance(bool resume, bool mp_restored);

/// Ends the battle that there is, and makes the screen of a new one, stopped and hidden. True even
/// when a battle that someone else still holds kept the new one from being made.
bool btl_initialize(bool resume, bool restore_mp);
/// Lets the battle go; the screen goes with the last hold on it.
void btl_release();
/// Ends the battle's screen with what it plays and keeps loaded, and leaves the game data alone:
/// the story it stood under is being left.
void end_battle_scene();

/// Whether a loaded save holds a battle to go back to.
bool has_restore();
/// Makes a battle anew from the one that the loaded save holds. False, with no battle, when there
/// is none or it cannot be read; what was held is gone either way.
bool btl_restore();

/// Raises the screen and, the first time for this battle, sets it running; then opens the floor.
/// False without a battle.
bool btl_run();
void btl_set_visible(bool shown);
bool btl_is_visible();
/// `active` runs it; else `hold` keeps it stepping in the background; else it stops.
void btl_set_active(bool active, bool hold);
bool btl_is_active();

/// The set-up is over: the driver takes the screen, what the battle before kept goes, and the game
/// is saved as it stands at the start.
void btl_on_initialized();

/// Whether an automatic save is due at the next chance.
bool& auto_save_pending();
/// With `do_save` the game is saved now, when saving is allowed; else one is only asked for.
void auto_save(bool do_save, bool refresh_modes, bool named);
/// Whether the battle plays out a turn that the game's save image does not hold yet: a save
/// written now would bring the battle back as it stood before that turn. False while a box or an
/// event waits, while another screen stands over the battle, and while saving is off.
bool turn_playing_out();
/// Set while a save asked from outside the battle waits for the turn: the battle then records the
/// turn as soon as the player may act again, before it takes the next command, and clears it.
bool& save_waits_for_turn();
/// Saves under a title that names the floor.
void save_with_floor_title();

/// The player asks for the battle's log history: it opens at the battle's next chance to take a
/// command. False, asking nothing, unless a running battle is on screen.
bool btl_request_log_history();

/// The row id of the active player's unit; 0 without a battle or a player.
std::int32_t active_player_unit_id();

/// The end of the set-up, once: the battle leaves it, looks at the player, shows the floor as the
/// player first sees it, and plays that to its end before this returns. Either way the battle
/// counts as initialised afterwards.
void finish_initialisation(system_t& system);
/// Shows the floor's name and the floor's states, and has the driver made after them.
void present_floor_opening(system_t& system);
/// Makes the battle's driver, unless it has one that lives.
void make_driver(system_t& system);

/// What the party's passives do to its items as a floor begins. True when an item changed.
bool apply_floor_start_passives(system_t& system);

/// What the floor's start shows and does once the floor is populated.
void on_initialized_floor();
/// The radar shows what the difficulty reveals from the start.
void on_initialized_floor_units(system_t& system);

} // namespace pellmar::battle
