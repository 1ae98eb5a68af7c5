#pragma once

#include "battle/fwd.h"

#include <cstdint>
#include <set>
#include <vector>

// The marking of what the player sees, which the AI's own sight shares: each mark lives while
// its object is seen.

namespace pellmar::battle::logic {

struct scoped_t;

/// The objects of `room` that the player sees.
void mark_visible_in_room(system_t& battle, player_unit_t& player, std::int32_t range,
                          std::set<serial_t>& room_marks, std::int32_t room, scoped_t& scope);
/// The units within `range` of the player.
void mark_visible_units(system_t& battle, player_unit_t& player, std::int32_t range,
                        scoped_t& scope);
/// One object, seen within `range` or not.
void mark_visible_object(scoped_t& scope, player_unit_t& player, std::int32_t range,
                         object_t& object);
/// Enters one object with a given mode and visibility.
void enter_visible_object(scoped_t& scope, object_t& object, std::int32_t mode, bool visible);
/// Whether the floor shows the object wherever it stands, at a reveal level of 1 or 2.
bool floor_reveals(const object_t& object, std::int32_t level);
/// Records whether one object is seen, and whether it counts as active.
void apply_mark(scoped_t& marks, object_t& object, bool visible, bool active);

} // namespace pellmar::battle::logic
