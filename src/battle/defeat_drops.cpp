#include "battle/defeat_drops.h"

#include "battle/floor_items.h"
#include "battle/script_queries.h"
#include "battle/system.h"
#include "battle/unit/unit.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/floor_row.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"
#include "data/valet/youkon.h"
#include "data/valet/youriki.h"

namespace pellmar::battle {
namespace {

constexpr std::int32_t kotodama_family = 0x08000000;
constexpr std::int32_t id_mask = 0x00FFFFFF;
constexpr double boss_rate = 100.0;

xorshift32_t& drop_stream(data::stream which)
{
    return data::dungeon_state_for_change().streams[static_cast<std::size_t>(which)];
}

/// A drop at `percent`: certain from 100 on, else one draw on the stream. Marks the dungeon
/// record changed.
bool drop_happens(double percent, data::stream which)
{
    const double rate = percent * 0.01;
    xorshift32_t& stream = drop_stream(which);
    if (rate >= 1.0)
        return true;
    return rate > 0 && stream.canonical() < rate;
}

std::int32_t species_of(std::int32_t id)
{
    return id / 10 * 10;
}

/// The class of kotodama that the scripts have opened for a species: 0 or 1, or none.
std::optional<std::int32_t> opened_kotodama(system_t& system, std::int32_t species)
{
    const std::optional<std::int32_t> opened =
        call_btl_get_opened_kotodama(system.script_state(), species);
    if (!opened || (*opened != 0 && *opened != 1))
        return std::nullopt;
    return opened;
}

} // namespace

std::int32_t kotodama_id(std::int32_t species, std::int32_t kotodama_class)
{
    if (species == 0)
        return 0;
    const std::int32_t v = ((species & id_mask) / 10 * 10) | ((kotodama_class & 15) << 20);
    return (v & id_mask) | kotodama_family;
}

std::int32_t kotodama_drop(system_t& system, std::int32_t unit_id, bool from_boss)
{
    const std::int32_t species = species_of(unit_id);
    const std::optional<std::int32_t> opened = opened_kotodama(system, species);
    if (!opened)
        return 0;
    const std::int32_t id = kotodama_id(species, *opened + 1);
    if (id == 0 || bt_name(id).empty())
        return 0;
    if (from_boss)
        return system.population.kotodama.boss ? id : 0;
    if (!system.population.kotodama.normal)
        return 0;
    xorshift32_t& stream = drop_stream(data::stream::kotodama);
    const xorshift32_t before = stream;
    const double chance = btconfig_double(config::entry::kotodama_drop_chance, 0.0);
    if (!Xorshift::bernoulli(stream, chance))
        return 0;
    const info::unitinf_t* row = info::find_unitinf(species);
    if (!row)
        row = info::find_unitinf(unit_id);
    if (row && row->no_kotodama) {
        stream = before; // a vetoed drop leaves no trace
        return 0;
    }
    return id;
}

std::int32_t youkon_drop(system_t& system, bool from_boss, bool second_rate)
{
    const drop_switch_t& allowed = system.population.youkon;
    if (data::party_youkon() >= data::youkon_limit() ||
        !(from_boss ? allowed.boss : allowed.normal))
        return drop_result::none;
    double percent = boss_rate;
    if (!from_boss) {
        const info::floorinf_t* reference = reference_floor(system, reference_kind::reward);
        percent = reference ? reference->drop_percents[second_rate ? 1 : 0] : 0.0;
    }
    if (!drop_happens(percent, data::stream::youkon))
        return drop_result::none;
    return from_boss ? drop_result::boss : drop_result::normal;
}

std::int32_t youkon_drop_count(system_t& system, std::int32_t kind)
{
    if (kind == drop_result::none)
        return 0;
    const info::floorinf_t* reference = reference_floor(system, reference_kind::reward);
    if (!reference)
        return 1;
    return reference->drop_counts[kind == drop_result::boss ? 1 : 0];
}

std::int32_t youriki_drop(system_t& system, std::int32_t species, unit_t& unit, bool second_rate)
{
    const info::unitinf_t* row = species != 0 ? info::find_unitinf(species) : nullptr;
    if (!row || row->guest)
        return drop_result::none;
    if (data::valet_youriki(species) >= data::btl_get_valet_youriki_limit())
        return drop_result::none;
    const bool as_boss = unit.flags.is_mutant() || is_last_of_species(system, unit);
    const drop_switch_t& allowed = system.population.youriki;
    if (!(as_boss ? allowed.boss : allowed.normal))
        return drop_result::none;
    double percent = boss_rate;
    if (!as_boss) {
        const info::floorinf_t* reference = reference_floor(system, reference_kind::youriki);
        percent = reference ? reference->drop_percents[second_rate ? 1 : 0] : 0.0;
    }
    if (!drop_happens(percent, data::stream::youriki))
        return drop_result::none;
    return as_boss ? drop_result::boss : drop_result::normal;
}

bool is_last_of_species(system_t& system, const unit_t& unit)
{
    if (!unit.is_boss())
        return false;
    if (!unit.row().boss_as_species)
        return true;
    const std::int32_t species = species_of(unit.row().id);
    std::set<std::int32_t>& recorded = system.population.youriki_species;
    if (recorded.contains(species))
        return false;
    for (const unit_ptr& other : system.units.all()) {
        if (other.get() != &unit && species_of(other->row().id) == species && !other->is_player() &&
            other->is_alive())
            return false;
    }
    recorded.insert(species);
    return true;
}

} // namespace pellmar::battle
