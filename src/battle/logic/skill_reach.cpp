#include "battle/logic/skill_reach.h"

#include "battle/logic/range_table.h"
#include "battle/unit/unit.h"
#include "data/config/bt_config.h"
#include "data/info/tables.h"

#include <set>
#include <tuple>

namespace pellmar::battle::logic {
namespace {

/// Reach codes that may take in the whole floor, for which only the room's radius is told.
bool reaches_beyond_shapes(std::int32_t range_id)
{
    switch (range_id) {
    case range_id::whole:
    case range_id::all_but_user:
    case range_id::random_cell:
    case range_id::random_unit:
    case range_id::companions:
    case range_id::around_units:
    case range_id::party:
    case range_id::free_companions:
    case range_id::floor_objects: return true;
    default: return false;
    }
}

std::int32_t chebyshev_length(horizontal_t offset)
{
    const std::int64_t x = offset.x < 0 ? -std::int64_t{offset.x} : offset.x;
    const std::int64_t z = offset.z < 0 ? -std::int64_t{offset.z} : offset.z;
    return static_cast<std::int32_t>(std::min<std::int64_t>(std::max(x, z), INT32_MAX));
}

} // namespace

std::int32_t skill_reach_radius(const info::skill_list_t& skills, const unit_t& unit)
{
    if (unit.row().floor_wide_reach)
        return btconfig_int(config::entry::reach_of_floor, 20);
    const std::int32_t room_reach = btconfig_int(config::entry::reach_of_room, 10);

    std::set<std::tuple<std::int32_t, range_variant_t, bool>> shapes;
    for (const info::learned_skill_t& skill : skills) {
        const info::skillinf_t* row = info::find_skillinf(skill.id());
        if (!row || (unit.is_hostile() && !row->affects_opponents))
            continue;
        if (row->range_id == range_id::basic_attack)
            continue;
        if (reaches_beyond_shapes(row->range_id))
            return room_reach;
        shapes.emplace(row->range_id, range_variant(unit, row), row->affects_opponents);
    }

    std::int32_t reach = btconfig_int(config::entry::reach_minimum, 3);
    for (const auto& [id, variant, hostile] : shapes) {
        const rangeinf_t* entry = rangeinf_t::lookup(range_key_t{.id = id}, unit.row().size);
        for (const horizontal_t offset : all_directions(entry, variant))
            reach = std::max(reach, chebyshev_length(offset));
    }
    if (unit.row().long_reach)
        reach = wrapping_add(reach, btconfig_int(config::entry::reach_bonus, 2));
    return reach;
}

} // namespace pellmar::battle::logic
