#pragma once

#include "battle/fwd.h"
#include "corex/basic_string.h"

#include <cstdint>
#include <optional>

// What scripts learn of floors by their ids, and choose the floor to come by.
namespace pellmar::battle {

/// Battle texts that floor names and floor save titles are made with.
namespace floor_text {
inline constexpr std::int32_t numbered_name = 128;    ///< The name of a floor that counts.
inline constexpr std::int32_t first_kind_caption = 124; ///< Then one for each floor kind.
inline constexpr std::int32_t save_title = 104;
inline constexpr std::int32_t untitled_save = 20;
} // namespace floor_text

/// The dungeon's name, numbered when the floor's row asks for it; none without a name.
std::optional<wstring_t> btl_get_floor_name(std::int32_t floor_id);
/// The same with the caption of the kind of floor that the party is on.
std::optional<wstring_t> btl_get_floor_name_ex(std::int32_t floor_id);

/// Makes the floor of `id`, or the first of the stage `id`, the one to come, and sets the special
/// dungeon that its stage is in when `derive_kind` is set. The stage id, or 0 and a log line when
/// there is no such floor.
std::int32_t btl_init_floor(std::int32_t id, std::int32_t derive_kind, std::int32_t level,
                            bool flag);
/// The first floor of the stage of `id`, which names a floor or a stage; 0 for none.
std::int32_t btl_find_entry_floor_serial(std::int32_t id);
/// The first boss floor from the floor of `id` on, in its stage; 0 for none.
std::int32_t btl_find_boss_floor_serial(std::int32_t id);
/// What a script is told of a floor's terrain; 0 when there is no such floor.
std::int32_t btl_get_terrain(std::int32_t floor_id);

/// The way from a point of the floor to the active player, 0 to 7; 4 without a battle or player.
std::int32_t btl_get_opposite_dir(const system_t& system, std::int32_t x, std::int32_t z,
                                  std::int32_t unit_id);

} // namespace pellmar::battle
