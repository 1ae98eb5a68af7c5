// The deviltry skills that the party's companions open, counted by species.

#include "battle/deviltry.h"
#include "battle/interface/interface.h"
#include "battle/system.h"
#include "battle/unit/valet_unit.h"
#include "core/nodes/driver.h"
#include "data/info/tables.h"
#include "data/info/unit_row.h"
#include "data/text/bt_text.h"
#include "data/valet/valets.h"

#include <set>

namespace pellmar::battle {
namespace {

constexpr std::int32_t opened_skill_text = 240;

/// A species: the colour variants of a shape-changer are one.
std::int32_t species_group(std::int32_t id)
{
    return id / 10 * 10;
}

/// The distinct species among the party's companions.
std::int32_t companion_species_count()
{
    std::set<std::int32_t> groups;
    std::int32_t others = 0;
    for (const auto& [id, valet] : data::valet_map()) {
        const info::unitinf_t* row = info::find_unitinf(id);
        if (row && row->shape_changer)
            groups.insert(species_group(id));
        else
            ++others;
    }
    return others + static_cast<std::int32_t>(groups.size());
}

} // namespace

std::int32_t& deviltry_generation()
{
    // One count of the changes to the companions: a capture moves it as a companion that comes,
    // goes, falls or rises again does.
    return unit::companion_generation();
}

const info::deviltry_t& system_t::deviltry() const
{
    if (caches_.deviltry_generation != deviltry_generation()) {
        caches_.deviltry = info::build_deviltry_skill_list(companion_species_count());
        caches_.deviltry_generation = deviltry_generation();
    }
    return caches_.deviltry;
}

void btl_added_summons(system_t& system)
{
    std::set<std::int32_t> before;
    for (const info::learned_skill_t& skill : system.deviltry().skills)
        before.insert(skill.id());
    ++deviltry_generation();
    const Interface::interface_t& facade = system.facade();
    for (const info::learned_skill_t& skill : system.deviltry().skills) {
        if (before.contains(skill.id()))
            continue;
        bt_text_t line = bt_text_expand(opened_skill_text);
        facade.driver_a()->push(facade.log(0, line.skill(skill.id()).text()));
    }
}

} // namespace pellmar::battle
