// Objects made again from what their `store` wrote.

#include "battle/unit/restore.h"

#include "battle/system.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/creation.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/hug.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "corex/format.h"
#include "corex/formats/tagged_value.h"
#include "corex/log.h"
#include "data/info/tables.h"

#include <cstdlib>

namespace pellmar::battle::unit {
namespace {

/// Far beyond any floor: a position past it can only come from a damaged save.
constexpr std::int32_t farthest_saved_coordinate = 1 << 16;

/// What the seeds of a unit saved without any were.
constexpr std::uint32_t missing_seed_high = 0x0139408Du;

constexpr stratum::dir_t missing_dir = stratum::dir::south;

std::int32_t read_int(const tagged_value_t* value, std::int32_t fallback)
{
    if (!value || value->is_bool() || value->is_null())
        return fallback;
    return value->get_int().value_or(fallback);
}

/// The row of a saved object, or null after logging why there is none.
const info::unitinf_t* saved_row(const tagged_value_t& saved, const char16_t* what)
{
    if (!saved.is_object()) {
        debug_printf(u"battle restore: a saved %s is not an object", what);
        return nullptr;
    }
    const horizontal_t position = read_position(saved);
    if (std::abs(std::int64_t{position.x}) > farthest_saved_coordinate ||
        std::abs(std::int64_t{position.z}) > farthest_saved_coordinate) {
        debug_printf(u"battle restore: a saved %s lies at %d,%d", what, position.x, position.z);
        return nullptr;
    }
    const std::int32_t race = saved_race(saved);
    const info::unitinf_t* row = info::find_unitinf(race);
    if (!row)
        debug_printf(u"battle restore: a saved %s names the unknown row %d", what, race);
    return row;
}

std::shared_ptr<hug_t> read_hug(const tagged_value_t& saved)
{
    if (!saved.is_array())
        return nullptr;
    auto hug = std::make_shared<hug_t>();
    tagged_cursor_t cursor(saved);
    cursor >> hug->held_serial >> hug->holder_serial >> hug->dir >> hug->position.x >>
        hug->position.z >> hug->first_position.x >> hug->first_position.z >>
        hug->held_position.x >> hug->held_position.z;
    return hug;
}

creation_t saved_creation(const tagged_value_t& saved, system_t& system,
                          const info::unitinf_t& row)
{
    creation_t creation = make_creation(system, row, read_position(saved));
    creation.dir = read_int(saved.find("dir"), missing_dir);
    const tagged_value_t& seeds = saved["seeds"];
    const auto state = seeds.is_bool() ? std::nullopt : seeds.get_uint64();
    creation.seeds = state ? xorshift64_t(*state) : xorshift64_t(0, missing_seed_high);
    creation.flags.bits = saved["type"].is_bool() ? 0 : saved["type"].get_uint().value_or(0);
    if (const tagged_value_t& pc = saved["pc"]; pc.is_array()) {
        creation.pc = std::make_shared<logic::pc_t>();
        creation.pc->restore(pc);
    }
    if (const tagged_value_t& ai = saved["ai"]; ai.is_array()) {
        creation.ai = std::make_shared<logic::ai_t>(creation.seeds, creation.flags);
        creation.ai->restore(ai);
    }
    if (const tagged_value_t& general = saved["general"]; general.is_array() && general.size() > 0)
        creation.general = read_int(&general[0], 0);
    creation.hug = read_hug(saved["hug2"]);
    return creation;
}

valet_ptr restore_valet(const tagged_value_t& saved, const creation_t& creation)
{
    constexpr std::int32_t missing_order = -2;
    const tagged_value_t& valet = saved["valet"];
    follow_key_t key{.order = read_int(&valet[0], missing_order)};
    if (valet[1].is_bool() || valet[1].is_number())
        key.late = valet[1].get_bool().value_or(false);
    return std::make_shared<valet_unit_t>(creation, key, read_int(&valet[2], 0));
}

} // namespace

std::int32_t saved_race(const tagged_value_t& saved, std::int32_t fallback)
{
    return read_int(saved.find("race"), fallback);
}

serial_t saved_serial(const tagged_value_t& saved, serial_t fallback)
{
    return read_int(saved.find("unit"), fallback);
}

horizontal_t read_position(const tagged_value_t& saved)
{
    return {read_int(saved.find("x"), 0), read_int(saved.find("z"), 0)};
}

unit_ptr restore_unit(const tagged_value_t& saved, system_t& system)
{
    const info::unitinf_t* row = saved_row(saved, u"unit");
    if (!row)
        return nullptr;
    const creation_t creation = saved_creation(saved, system, *row);
    if (creation.flags.is_player())
        return std::make_shared<player_unit_t>(creation);
    // The player's partner is on the party's side too, but is no companion.
    if (creation.flags.is_bogey())
        return std::make_shared<bogey_unit_t>(creation);

    npc_ptr unit;
    if (creation.flags.has(unit_flag::party_side))
        unit = restore_valet(saved, creation);
    else
        unit = std::make_shared<enemy_unit_t>(
            creation, enemy_params_t::decode(saved["npc"].bytes()));
    unit->register_watch();
    return unit;
}

lower_ptr restore_lower(const tagged_value_t& saved, system_t& system)
{
    const info::unitinf_t* row = saved_row(saved, u"floor object");
    if (!row)
        return nullptr;
    const creation_t creation = make_creation(system, *row, read_position(saved));
    if (row->is_item()) {
        const tagged_value_t& item = saved["item"];
        return std::make_shared<litem_t>(creation,
                                         item.is_array() ? data::item_t::restore(item)
                                                         : data::item_t{});
    }
    if (row->is_trap_like()) {
        const tagged_value_t& hidden = saved["ext"];
        return std::make_shared<ltrap_t>(creation, read_int(saved.find("no"), 0),
                                         hidden.is_bool() && hidden.get_bool().value_or(false),
                                         read_int(saved.find("rem"), ltrap_t::unlimited));
    }
    return std::make_shared<lower_t>(creation);
}

} // namespace pellmar::battle::unit
