#pragma once

#include "data/info/learning.h"
#include "data/state/level_state.h"

#include <array>
#include <map>
#include <optional>
#include <set>

namespace pellmar::data {

/// The youkon given to a valet: one personal value, then three parts that share a limit.
using youkon_t = std::array<std::int32_t, 4>;

/// A companion of the party.
struct valet_t {
    std::int32_t id = 0;
    youkon_t youkon{};
    bool temporary = false; ///< A guest, who leaves when the expedition ends.
    level_state_t state;
};

using valet_map_t = std::map<std::int32_t, valet_t>;
const valet_map_t& valet_map();
valet_map_t& valet_map_for_change();

const valet_t* find_valet(std::int32_t id);
valet_t* find_valet_for_change(std::int32_t id);
inline bool valet_exists(std::int32_t id)
{
    return find_valet(id) != nullptr;
}

struct added_valet_t {
    valet_t* valet = nullptr; ///< Null when the id has no unit row.
    bool is_new = false;
};

/// Finds the valet, or makes it: at level 1 without a cap, else at its base level or the cap. A
/// base level above the cap is kept as its best experience.
added_valet_t ensure_valet_record(std::int32_t id, std::optional<std::int32_t> level_cap = {});
/// The same for one that joins for good: its capture attempts are forgotten.
added_valet_t add_valet(std::int32_t id, std::optional<std::int32_t> level_cap = {});
void erase_valet(std::int32_t id);

/// The valets that follow the party.
const std::set<std::int32_t>& active_valet_set();
void set_valet_active(std::int32_t id, bool active);
void btl_reset_active_valets();

/// How often the party has tried to capture a kind of unit.
std::int32_t capture_attempts(std::int32_t id);
void set_capture_attempts(std::int32_t id, std::int32_t attempts);

/// The most experience that a kind of valet has had; the player's is under id 0.
std::int32_t best_experience(std::int32_t id);
void set_best_experience(std::int32_t id, std::int32_t experience);
/// Raises it to what the valet has now.
void raise_bexp(std::int32_t id);

/// The level it has now; 0 for no valet.
std::int32_t valet_level(std::int32_t id);
/// The level it will set out with: that of its best experience, and at least its own.
std::int32_t valet_battle_level(std::int32_t id);
/// To its next level; 0 at the highest.
std::int32_t btl_get_remain_exp(std::int32_t id);
/// From the start of its level to the start of the next.
std::int32_t valet_level_span(std::int32_t id);

/// Both keep to the valets' highest level and raise the best experience.
info::level_result_t set_valet_level(std::int32_t id, std::int32_t level);
info::level_result_t set_valet_exp(std::int32_t id, std::int32_t experience);

/// `base` with what the passives of `learned` and the valet's youkon add.
info::stats_t apply_valet_passives(const info::stats_t& base, const info::unitinf_t& row,
                                   const info::skill_list_t& learned);

/// The other valets that are forms of the same shape-changer; none for any other valet.
std::vector<std::int32_t> linked_valets(std::int32_t id);

/// Brings the forms of the shape-changer into step, each value at the best that any has.
void initialize_party();

/// What the records remember of a race that is not in the party.
struct recorded_valet_t {
    std::int32_t experience = 0;
    std::int32_t youriki_rank = 0;
    std::int32_t youriki = 0;
    youkon_t youkon{};
};

/// By race number.
const std::map<std::int32_t, recorded_valet_t>& valet_records();
std::map<std::int32_t, recorded_valet_t>& valet_records_for_change();

} // namespace pellmar::data
