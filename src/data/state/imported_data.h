#pragma once

// What a save of a sibling product brings into a new game. Its game data is read on its own,
// beside the running game, which changes only when the gathered data is applied.

#include "corex/bytes.h"
#include "data/item/item.h"
#include "data/valet/valets.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace pellmar::data {

/// The parts of another game's data that can be taken over.
struct imported_save_t {
    std::vector<item_t> items; ///< The party's items, then storage, then deliveries.
    valet_map_t valets;
    std::map<std::int32_t, std::int32_t> best_experience;
    std::map<std::int32_t, std::int32_t> youriki;
    std::map<std::int32_t, std::int32_t> youriki_ranks;
    std::int32_t unlocks = 0;
    bool has_battle = false; ///< It was saved during a battle.
};

/// Reads a game-data section without touching the running game; nothing for a corrupt one.
std::optional<imported_save_t> read_imported_game_data(byte_view_t section);

/// What the requests applied so far have gathered.
struct imported_gather_t {
    std::vector<item_t> items;
    valet_map_t valets;
    std::map<std::int32_t, std::int32_t> best_experience;
    std::map<std::int32_t, std::int32_t> youriki;
    std::map<std::int32_t, std::int32_t> youriki_ranks;
    std::int32_t unlocks = 0;
};
imported_gather_t& imported_gather();

/// Option bits of an import request.
namespace import_option {
inline constexpr std::uint32_t keys = 0x01;    ///< Key items of the first kind.
inline constexpr std::uint32_t tokens = 0x02;  ///< Key items of the second kind.
inline constexpr std::uint32_t rest = 0x04;    ///< Every other item, and the valets.
inline constexpr std::uint32_t forget = 0x40000000; ///< Drops what was gathered before.
} // namespace import_option

/// Gathers from a loaded save what a request's options ask for.
void gather_imported(const imported_save_t& save, std::uint32_t options);

/// Turns what was gathered into game data, and forgets it. True when an item was added.
bool btl_apply_imported();

} // namespace pellmar::data
