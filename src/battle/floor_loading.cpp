#include "battle/floor_loading.h"

#include "battle/state/distributer.h"
#include "battle/stratum/floor_scene.h"
#include "battle/stratum/floor_tables.h"
#include "battle/system.h"
#include "data/config/bt_config.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"
#include "data/state/script_values.h"
#include "field/field_work.h"

#include <algorithm>

namespace pellmar::battle {
namespace {

using info::floor_kind;
namespace ivalue = data::ivalue;

// The load parameter that the scripts' floors are dressed with.
constexpr std::int32_t script_floor_version = 2;

// A floor whose size is not configured is of this size.
constexpr std::int32_t default_antechamber_side = 9;
constexpr std::int32_t default_small_room_side = 5;
// The sizes that a boss floor's terrain may pick from, one pair of entries for each bit.
constexpr int first_boss_size_entry = 237;
constexpr int boss_size_count = 5;

// Field work modes: a floor whose terrain asks for it shares one clock among its pieces.
constexpr std::uint32_t field_mode_plain = 1;
constexpr std::uint32_t field_mode_shared_clock = 5;

info::floor_descriptor_t stored_descriptor()
{
    return info::floor_descriptor_t::from_word(data::get_ivalue(ivalue::floor_descriptor));
}

void store_descriptor(info::floor_descriptor_t descriptor)
{
    data::set_ivalue(ivalue::floor_descriptor, descriptor.word());
}

/// The kind changes; the rest of the descriptor stays.
bool store_kind(floor_kind kind)
{
    info::floor_descriptor_t descriptor = stored_descriptor();
    descriptor.kind = kind;
    store_descriptor(descriptor);
    return true;
}

/// Whether a floor that leads on from a normal one is a special floor this time.
bool special_floor_comes()
{
    if (data::get_ivalue(ivalue::special_floor) != 0)
        return true;
    const double chance = btconfig_double(config::entry::special_floor_chance, 0.5);
    if (chance >= 1.0)
        return true;
    return chance > 0 && data::dungeon_stream(data::stream::special_floor).canonical() < chance;
}

/// The first row of the table whose id is above `key`.
const info::floorinf_t* floor_row_after(std::int32_t key)
{
    const auto rows = info::floor_rows();
    const auto found = std::ranges::find_if(rows, [&](const auto& row) { return row.id > key; });
    return found == rows.end() ? nullptr : &*found;
}

/// The row of the floor's terrain in "btField"; none for a floor without one.
std::optional<stratum::fieldinf_t> terrain_of(const info::floorinf_t* row)
{
    if (!row)
        return std::nullopt;
    const stratum::fieldinf_t terrain = stratum::find_fieldinf(row->field());
    if (terrain.id == 0)
        return std::nullopt;
    return terrain;
}

/// Puts special content `kind` on the floor with `chance`. The first time that the party meets a
/// kind it always comes, and is marked as new.
bool try_special_content(special_content_t& special, floor_kind floor, std::uint32_t kind,
                         double chance)
{
    if (chance <= 0)
        return false;
    const auto seen = static_cast<std::uint32_t>(data::get_ivalue(ivalue::seen_special_contents));
    const std::uint32_t bit = 1u << kind;
    if ((seen & bit) == 0) {
        data::set_ivalue(ivalue::seen_special_contents, static_cast<std::int32_t>(seen | bit));
        special.bits =
            (special.bits & ~special_content_t::kind_mask) | special_content_t::first_time | kind;
        return true;
    }
    const bool comes = floor == floor_kind::boss || chance >= 1.0 ||
                       data::dungeon_stream(data::stream::special_floor).canonical() < chance;
    if (comes)
        special.bits = (special.bits & ~special_content_t::kind_mask) | kind;
    return comes;
}

special_content_t roll_special_content(const floor_state_t& floor)
{
    special_content_t special;
    const std::optional<stratum::fieldinf_t> terrain = terrain_of(floor.row);
    if (floor.kind() == floor_kind::antechamber || floor.dungeon == data::dungeon_kind::solitude ||
        !terrain)
        return special;
    if (terrain->field_flags & stratum::fieldinf_t::running_flag)
        special.bits |= special_content_t::aura;
    const bool none_here =
        ((terrain->special_objects & stratum::fieldinf_t::no_specials_on_fixed_floors) &&
         floor.kind() == floor_kind::boss) ||
        floor.row->no_special_content;
    if (none_here)
        return special;
    if (try_special_content(special, floor.kind(), 2, terrain->special_chance_2))
        special.bits |= special_content_t::famine;
    else if (try_special_content(special, floor.kind(), 1, terrain->special_chance_1))
        special.bits |= special_content_t::aura;
    return special;
}

/// Takes up the floor that the script integers describe, before it is built.
void prepare_floor(system_t& system)
{
    floor_state_t& floor = system.floor_info;
    floor.descriptor = stored_descriptor();
    floor.id = data::get_ivalue(ivalue::floor_id);
    floor.level = data::get_ivalue(ivalue::floor_level);
    floor.row = info::find_floorinf(floor.id);
    system.population.preload_pending = !floor.descriptor.no_preload;

    floor.special = roll_special_content(floor);
    floor.references = {};
    if (race_distributer_t* races = system.population.races.get()) {
        races->entries.clear();
        races->prepare();
    }
}

/// The size of a boss floor from its terrain's size bits, each later one taking the place of
/// the one before where it is configured.
std::optional<std::pair<std::int32_t, std::int32_t>> boss_floor_size(const info::floorinf_t& row)
{
    const std::optional<stratum::fieldinf_t> terrain = terrain_of(&row);
    if (!terrain || (terrain->size_mask & ((1u << boss_size_count) - 1)) == 0)
        return std::nullopt;
    std::pair<std::int32_t, std::int32_t> size{default_antechamber_side, default_antechamber_side};
    for (int bit = 0; bit < boss_size_count; ++bit) {
        if ((terrain->size_mask & (1u << bit)) == 0)
            continue;
        size.first = btconfig_int(first_boss_size_entry + 2 * bit, size.first);
        size.second = btconfig_int(first_boss_size_entry + 2 * bit + 1, size.second);
    }
    return size;
}

/// Dresses the floor that has been built, and has the field show it.
bool finish_stratum(system_t& system, std::string_view name, std::int32_t version)
{
    // The terrain row that the floor scene takes up for the floor model.
    const stratum::fieldinf_t terrain = stratum::find_fieldinf(stratum::floor_base_string(name));
    const std::uint32_t mode = (terrain.field_flags & stratum::fieldinf_t::field_work_mode)
                                   ? field_mode_shared_clock
                                   : field_mode_plain;
    // Missing pieces leave the floor without them, but playable.
    system.holder_3d().build_field(
        [&](core::field_work_t& work) {
            stratum::load_floor_scene(*system.floor, work.settings, work.models, system.seeds,
                                      static_cast<std::uint32_t>(version), name);
            return true;
        },
        mode);
    return true;
}

} // namespace

bool apply_floor_row(const info::floorinf_t& row)
{
    info::floor_descriptor_t descriptor = row.descriptor;
    if (descriptor.kind == floor_kind::boss && !descriptor.no_antechamber) {
        descriptor.kind = floor_kind::antechamber;
        descriptor.before_boss = true;
    }
    if (descriptor.kind == floor_kind::antechamber && data::maze_rank() > 0) {
        descriptor.kind = floor_kind::boss;
        descriptor.before_boss = false;
    }
    data::set_ivalue(ivalue::floor_level, row.level);
    data::set_ivalue(ivalue::floor_id, row.id);
    store_descriptor(descriptor);
    if (descriptor.kind != floor_kind::special)
        data::set_ivalue(ivalue::special_floor, 0);
    return true;
}

bool btl_next_floor(bool keep_antechamber, bool leaving, bool to_detour)
{
    const std::int32_t floor_id = data::get_ivalue(ivalue::floor_id);
    const std::int32_t word = data::get_ivalue(ivalue::floor_descriptor);
    const std::int32_t override_id = data::get_ivalue(ivalue::next_floor);
    data::set_ivalue(ivalue::next_floor, 0);
    // The summons that are allowed once a floor may come again on the next.
    data::dungeon_state_t& dungeon = data::dungeon_state_for_change();
    dungeon.group_summoned = false;
    dungeon.y_summon_count = 0;

    if (word == 0)
        return false;
    const floor_kind kind = info::floor_descriptor_t::from_word(word).kind;
    if (to_detour)
        return store_kind(floor_kind::detour);

    if (leaving && kind == floor_kind::normal && special_floor_comes()) {
        store_kind(floor_kind::special);
        data::dungeon_state_for_change().branch_floor_id = floor_id;
        return true;
    }
    if (leaving && kind == floor_kind::boss) {
        data::set_ivalue(ivalue::special_floor, 0);
        return true;
    }

    if (kind == floor_kind::antechamber && !keep_antechamber) {
        info::floor_descriptor_t descriptor = stored_descriptor();
        descriptor.kind = floor_kind::boss;
        descriptor.before_boss = false;
        store_descriptor(descriptor);
        data::set_ivalue(ivalue::special_floor, 0);
        return true;
    }
    if (kind == floor_kind::detour) {
        store_kind(floor_kind::normal);
        data::set_ivalue(ivalue::special_floor, 0);
        return true;
    }

    const std::int32_t key = override_id != 0 ? override_id - 1 : floor_id;
    const info::floorinf_t* next = floor_row_after(key);
    if (!next)
        return false;
    data::set_ivalue(ivalue::special_floor, 0);
    return apply_floor_row(*next);
}

bool btl_load_stratum(system_t& system)
{
    prepare_floor(system);
    const info::floorinf_t* row = system.floor_info.row;
    if (!row)
        return false;

    const std::string_view name = row->field();
    switch (system.floor_info.kind()) {
    case floor_kind::special:
    case floor_kind::detour:
        return btl_load_raw_stratum(system, 2, row->rank, name, script_floor_version);
    case floor_kind::antechamber:
        return load_fixed_stratum(
            system, btconfig_int(config::entry::antechamber_width, default_antechamber_side),
            btconfig_int(config::entry::antechamber_depth, default_antechamber_side), name,
            script_floor_version);
    case floor_kind::small_room:
        return load_fixed_stratum(
            system, btconfig_int(config::entry::small_room_width, default_small_room_side),
            btconfig_int(config::entry::small_room_depth, default_small_room_side), name,
            script_floor_version);
    case floor_kind::boss:
        if (const auto size = boss_floor_size(*row))
            return load_fixed_stratum(system, size->first, size->second, name,
                                      script_floor_version);
        if (row->depth == 0)
            return btl_load_raw_stratum(system, 1, row->rank, name, script_floor_version);
        return load_fixed_stratum(system, row->width, row->depth, name, script_floor_version);
    default:
        if (row->fixed_size && row->depth != 0)
            return load_fixed_stratum(system, row->width, row->depth, name, script_floor_version);
        return btl_load_raw_stratum(system, 0, row->rank, name, script_floor_version);
    }
}

bool btl_load_raw_stratum(system_t& system, std::int32_t mode, std::int32_t rank,
                          std::string_view name, std::int32_t version)
{
    floor_state_t& floor = system.floor_info;
    floor.plain_width = floor.plain_depth = 0;
    SIZE plain_size{};
    if (!system.floor.build_floor(system.seeds, static_cast<stratum::floor_mode>(mode),
                                  static_cast<std::uint32_t>(rank), plain_size))
        return false;
    // Mend: only a floor that stands is recorded, so that a save names the floor in play; one
    // that named a floor that failed would fail to come back.
    floor.reference = stratum_ref_t{.type = stratum_ref_t::type_t::generated,
                                    .version = version,
                                    .rank = rank,
                                    .name = std::string(name)};
    floor.plain_width = plain_size.cx;
    floor.plain_depth = plain_size.cy;
    return finish_stratum(system, name, version);
}

bool load_fixed_stratum(system_t& system, std::int32_t width, std::int32_t depth,
                        std::string_view name, std::int32_t version)
{
    floor_state_t& floor = system.floor_info;
    floor.plain_width = width;
    floor.plain_depth = depth;
    if (!system.floor.build_plain_floor({width, depth}))
        return false;
    // Mend: as for a generated floor, only a floor that stands is recorded.
    floor.reference = stratum_ref_t{.type = stratum_ref_t::type_t::fixed,
                                    .version = version,
                                    .x = static_cast<std::int16_t>(width),
                                    .z = static_cast<std::int16_t>(depth),
                                    .name = std::string(name)};
    return finish_stratum(system, name, version);
}

} // namespace pellmar::battle
