#pragma once

#include "corex/bytes.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace pellmar::data {

/// Changes whenever equipment, or whatever else statistics are derived from, has. Never 0.
std::int32_t revision();
/// Moves the revision on and forgets all derived data.
void bump_revision();

/// Empties the game state, as for a new game. The tables stay loaded.
void reset_game_data();

/// Why the listeners are told to let go of what they keep.
enum class reset_scope {
    seeds,      ///< `btl_reset_game_data`: what was seeded from the script integers is stale.
    everything, ///< `reset_game_data`, or a load.
};

/// Has `listener` called after every reset, for as long as the program runs.
void add_reset_listener(std::function<void(reset_scope)> listener);

/// The running battle, as saving sees it.
class battle_store_t {
public:
    virtual ~battle_store_t() = default;
    /// The battle's backup document; nothing when no battle is running.
    virtual std::optional<bytes_t> store() = 0;
};

/// Null takes the store away.
void set_battle_store(battle_store_t* store);

/// The battle of the save that was loaded last, until a battle takes it or begins.
bytes_t& StoredBattleState();

} // namespace pellmar::data

/// Appends the game-data section to the body of a save.
bool WriteGameData(bytes_t& body);

/// Replaces the game state by that of a game-data section. A corrupt one is logged and refused,
/// and the state stays as it was.
bool ReadGameData(byte_view_t section);
/// Whether `ReadGameData` would take the section, changing nothing; a corrupt one is logged.
bool CanReadGameData(byte_view_t section);
