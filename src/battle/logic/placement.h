#pragma once

#include "battle/fwd.h"
#include "battle/stratum/direction.h"
#include "data/info/unit_row.h"

#include <functional>
#include <map>
#include <optional>

/// Where a unit may stand and step, and where a thing may be put. These change nothing.
namespace pellmar::battle::logic {

/// Who is in a mover's way.
enum class step_mode : int {
    normal = 0,     ///< Everyone; but a party unit passes the idle companions that follow it.
    player = 1,     ///< Everyone except companions that are in no hold.
    floor_only = 2, ///< Nobody.
    strict = 3,     ///< Everyone, except scenery for a mover that passes it.
};

/// A companion in no hold: the player walks into its square, trading places, as into an empty one.
bool player_walks_through(const unit_t& other);

/// `player` for the player, and `normal` for all others.
step_mode own_step_mode(const unit_t& unit);

/// Collects the hidden units that have stood in the way of a test.
struct hidden_blocker_log_t {
    std::int32_t key = -1; ///< What the next ones are entered under.
    std::multimap<std::int32_t, unit_ptr> map;
};

bool unit_area_free(const unit_t& unit, step_mode mode, const stratum::grid_rect_t& area,
                    hidden_blocker_log_t* log = nullptr);
/// The same for its own area, moved to `position`.
bool can_step_to(const unit_t& unit, step_mode mode, horizontal_t position,
                 hidden_blocker_log_t* log = nullptr);
/// A diagonal step also needs floor on both sides. Any mode but `strict` means the unit's own.
bool can_step_dir(const unit_t& unit, stratum::dir_t dir, step_mode mode = step_mode::normal);
/// The step that the player's request comes to, sliding along walls; none when there is none.
stratum::dir_t resolve_step_dir(const unit_t& unit, stratum::dir_t dir, float stick_angle);

/// A thing that is to be put on the floor.
struct placement_t {
    const system_t* system = nullptr;
    std::int32_t row_id = 0;
    std::int32_t size = 1;
    info::unit_kind category = info::unit_kind::none;
    bool keep_clear = false; ///< Not next to the way into a room.

    static placement_t of(const system_t& system, const info::unitinf_t& row,
                          bool keep_clear = false)
    {
        return {&system, row.id, row.size, row.kind, keep_clear};
    }
};

struct place_result_t {
    horizontal_t position; ///< The centre of the search, when nothing was found.
    bool found = false;
};

/// With `blocks`, only the floor objects that it accepts are in the way.
bool can_place_at(const placement_t& rules, horizontal_t cell,
                  const std::function<bool(lower_t&)>& blocks = {});

/// Step `n` of a square spiral whose first step is in direction `dir`, and step 0 its centre.
horizontal_t spiral_offset(std::uint32_t n, stratum::dir_t dir);
horizontal_t spiral_position(horizontal_t base, std::uint32_t n, stratum::dir_t dir);

/// The first place on the spiral from step `start` on; with `reference`, the place of the first
/// ring that is nearest to that.
place_result_t find_place_near(horizontal_t centre, stratum::dir_t dir, const placement_t& rules,
                               std::uint32_t start = 0, std::optional<horizontal_t> reference = {});
place_result_t find_free_place(horizontal_t centre, stratum::dir_t dir, const placement_t& rules);
place_result_t find_place_for_unit(horizontal_t centre, stratum::dir_t dir, const unit_t& unit);
/// `preferred`, or else the place round `reference` that is most in that direction.
place_result_t place_near_unit(const unit_t& unit, const unit_t& reference, horizontal_t preferred);

} // namespace pellmar::battle::logic
