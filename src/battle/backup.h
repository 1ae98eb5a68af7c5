#pragma once

#include "battle/fwd.h"
#include "corex/bytes.h"

// A battle in progress, as a save keeps it: one tagged document under the game data's "battle"
// (see docs/formats.md).
namespace pellmar::battle {

/// Writes the battle's keys into the writer's open object.
void save_battle(system_t& system, binary_writer_t& writer);
/// The whole document.
bytes_t battle_backup(system_t& system);

/// Makes the battle anew from a saved document's root object. False, with the battle unusable,
/// when the floor that it names cannot be loaded again.
bool btl_restore_data(system_t& system, const tagged_value_t& root);

/// Has saving the game take the running battle along.
void connect_battle_backup();

} // namespace pellmar::battle
