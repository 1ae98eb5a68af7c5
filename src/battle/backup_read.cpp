// Making a battle anew from a save. A key that is missing, or holds a value of another kind,
// leaves what a new battle has; what cannot be trusted to build a floor is refused.

#include "battle/backup.h"

#include "battle/floor_loading.h"
#include "battle/interface/interface.h"
#include "battle/life_cycle.h"
#include "battle/player_hud.h"
#include "battle/state/distributer.h"
#include "battle/stratum/floor_model.h"
#include "battle/stratum/floor_tables.h"
#include "battle/system.h"
#include "battle/turn_warnings.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/restore.h"
#include "battle/unit/valet_unit.h"
#include "corex/formats/tagged_value.h"
#include "corex/log.h"
#include "corex/text.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"
#include "data/state/party.h"
#include "data/state/script_values.h"

#include <algorithm>

namespace pellmar::battle {
namespace {

namespace ivalue = data::ivalue;
using unit::serial_map_t;

constexpr std::uint32_t no_focus = 0xFFFFFFFF;
constexpr std::size_t seed_bytes = 16;
constexpr std::size_t result_size = 13;
/// A fixed floor larger than this a side is no floor that the game makes.
constexpr std::int32_t max_fixed_side = 1000;

/// The `index`th item of an array; the empty value beyond it, or for what is no array.
const tagged_value_t& item(const tagged_value_t& array, std::size_t index)
{
    static const tagged_value_t none;
    return array.is_array() && index < array.size() ? array[index] : none;
}

void read_turn(system_t& system, const tagged_value_t& turn)
{
    turn_counters_t& counters = system.turn;
    counters.player = static_cast<std::int32_t>(item(turn, 0).value_or(std::uint32_t{1}));
    counters.round = static_cast<std::int32_t>(item(turn, 1).value_or(std::uint32_t{1}));
    counters.first_enemy_turn = counters.round == 1;
    counters.valet_round_pending = item(turn, 2).value_or(true);
    counters.enemy_round_pending = item(turn, 3).value_or(true);
    counters.steps = static_cast<std::int32_t>(item(turn, 4).value_or(std::uint32_t{0}));
    counters.marked_player = static_cast<std::int32_t>(item(turn, 5).value_or(std::uint32_t{0}));
    counters.marked_round = static_cast<std::int32_t>(item(turn, 6).value_or(std::uint32_t{0}));
    counters.stopped = static_cast<std::int32_t>(item(turn, 7).value_or(std::uint32_t{0}));
}

void read_general(system_t& system, const tagged_value_t& general)
{
    progress_state_t& progress = system.progress;
    general_state_t& state = system.general;
    const std::uint32_t focus = item(general, 0).value_or(no_focus);
    progress.focus = focus == no_focus ? std::nullopt : std::optional<serial_t>(focus);
    progress.driver_counter = item(general, 1).value_or(std::int32_t{0});
    system.turn.hunger_progress = item(general, 2).value_or(std::int32_t{0});
    system.population.mutant_reserved = item(general, 3).value_or(std::int32_t{0}) != 0;
    state.markers.by_skills = item(general, 4).value_or(std::uint32_t{0});
    system.population.zako_reserved = item(general, 5).value_or(false);
    progress.item_event = item(general, 6).value_or(false);
    const tagged_value_t& mode = item(general, 7);
    state.sacrifice = mode.is_bool() ? (*mode.get_bool() ? 1 : 0) : mode.value_or(std::int32_t{0});
    data::set_ivalue(ivalue::sacrifice, state.sacrifice != 0 ? 1 : 0);
    state.marker_switch = item(general, 8).value_or(false);
    state.markers.by_passives = item(general, 9).value_or(std::uint32_t{0});
    state.last_sight = item(general, 10).value_or(std::int32_t{0});
    progress.running_flags = item(general, 11).value_or(std::uint32_t{0});
}

std::optional<alert_like_state_t> read_alert_like(const tagged_value_t* saved)
{
    if (!saved)
        return std::nullopt;
    return alert_like_state_t{item(*saved, 0).value_or(std::int32_t{1}),
                              item(*saved, 1).value_or(1.0f), item(*saved, 2).value_or(0)};
}

void read_floor_records(system_t& system, const tagged_value_t& root)
{
    general_state_t& general = system.general;
    if (const tagged_value_t* pairs = root.find("gacnd")) {
        const tagged_value_t& turns = item(*pairs, 0);
        const tagged_value_t& masks = item(*pairs, 1);
        const std::size_t count = std::min(turns.is_array() ? turns.size() : 0,
                                           masks.is_array() ? masks.size() : 0);
        for (std::size_t i = 0; i < count; ++i)
            general.markers.timed.push_back(
                {turns[i].value_or(std::int32_t{0}), masks[i].value_or(std::uint32_t{0})});
    }
    general.alert = read_alert_like(root.find("alert"));
    general.silence = read_alert_like(root.find("anacoustic"));
    if (const tagged_value_t* loss = root.find("loss"))
        general.loss = item(*loss, 0).value_or(std::int32_t{1});
    if (const tagged_value_t* stopped = root.find("stw"))
        general.time_stop = time_stop_record_t{item(*stopped, 0).value_or(std::int32_t{1}), {}};
    general.markers.refresh_mask();
}

void read_result(byte_view_t bytes)
{
    if (bytes.size() != result_size)
        return;
    const auto word = [bytes](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value |= std::uint32_t{bytes[at + i]} << (8 * i);
        return value;
    };
    data::latest_result_t& result = data::latest_result_for_change();
    result.kind = static_cast<data::battle_result>(word(0));
    result.value = static_cast<std::int32_t>(word(4));
    result.flags = word(8);
    result.boss_alive = bytes[12] != 0;
}

void read_sets(system_t& system, const tagged_value_t& root)
{
    for (const tagged_value_t& serial : root["hi"].elements()) {
        if (const serial_t value = serial.value_or(serial_t{0}))
            system.queues.npc_queue.push_back(value);
    }
    read_result(root["result"].bytes());
    const auto read_set = [&root](std::string_view key, std::set<std::int32_t>& set) {
        for (const tagged_value_t& id : root[key].elements()) {
            if (const std::int32_t value = id.value_or(std::int32_t{0}))
                set.insert(value);
        }
    };
    read_set("lyki", system.population.youkon_species);
    read_set("lyriki", system.population.youriki_species);
    if (const tagged_value_t* dark = root.find("dqmz"))
        system.general.darkness = darkness_t{item(*dark, 0).value_or(0.0f),
                                             item(*dark, 1).value_or(0.0f)};
}

void read_stream(const tagged_value_t& saved, xorshift64_t& stream)
{
    if (const std::optional<std::uint64_t> state = saved.get_uint64())
        stream.state = *state;
}

void read_streams(system_t& system, const tagged_value_t& root)
{
    const byte_view_t seeds = root["seeds"].bytes();
    if (seeds.size() == seed_bytes) {
        for (std::size_t word = 0; word < 4; ++word) {
            std::uint32_t value = 0;
            for (std::size_t i = 0; i < 4; ++i)
                value |= std::uint32_t{seeds[word * 4 + i]} << (8 * i);
            system.seeds.state[word] = value;
        }
    }
    battle_streams_t& streams = system.streams;
    read_stream(root["reloc"], streams.relocation);
    read_stream(root["rlocate"], streams.placement);
    read_stream(root["ritem"], streams.item);
    read_stream(root["rtrap"], streams.trap);
    read_stream(root["rbomb"], streams.bomb);
    if (const tagged_value_t* races = root.find("renemy")) {
        if (!system.population.races)
            system.population.races = std::make_shared<race_distributer_t>(system.seeds);
        read_stream(item(*races, 0), system.population.races->selection);
        read_stream(item(*races, 1), system.population.races->hit_check);
    }
    for (std::size_t i = 0; i < streams.acquisition.size(); ++i)
        read_stream(item(root["racqs"], i), streams.acquisition[i]);
}

/// The floor that the script integers describe, as a new battle takes it up.
void read_floor_record(system_t& system)
{
    floor_state_t& floor = system.floor_info;
    floor.descriptor = info::floor_descriptor_t::from_word(
        data::get_ivalue(ivalue::floor_descriptor));
    floor.id = data::get_ivalue(ivalue::floor_id);
    floor.level = data::get_ivalue(ivalue::floor_level);
    floor.row = info::find_floorinf(floor.id);
    system.population.preload_pending = !floor.descriptor.no_preload;
    floor.references = {};
}

/// A name from a save goes into the paths of the floor's pieces: it must stay among them.
bool is_safe_floor_name(std::string_view name)
{
    if (name.find("..") != std::string_view::npos)
        return false;
    const bool rooted = !name.empty() && (name.front() == '\\' || name.front() == '/');
    const bool drive = name.size() >= 2 && name[1] == ':';
    return !rooted && !drive;
}

/// A floor is dressed by its floor set, which a row of the floor table names: a set that none
/// names is not among the game's data, and would stand as a floor that nobody sees. A set named
/// by its folder alone is dressed from the same files as its full name, so a floor saved under
/// either name is known.
bool is_known_floor_set(std::string_view name)
{
    const std::string base = stratum::floor_base_string(name);
    return name.empty() ||
           std::ranges::any_of(info::floor_rows(), [&](const info::floorinf_t& row) {
               return equals_ignoring_case(stratum::floor_base_string(row.field()), base);
           });
}

/// The generator that a floor of the descriptor's kind is laid out with.
std::int32_t generation_mode(info::floor_kind kind)
{
    switch (kind) {
    case info::floor_kind::special:
    case info::floor_kind::detour: return 2;
    case info::floor_kind::boss: return 1;
    default: return 0;
    }
}

/// Loads the saved floor again. True when there is none to load, or it stands.
bool reload_floor(system_t& system, const tagged_value_t* saved)
{
    if (!saved)
        return true;
    const auto type = static_cast<stratum_ref_t::type_t>((*saved)["type"].value_or(0));
    const std::int32_t version = (*saved)["ver"].value_or(std::int32_t{0});
    const std::string name = (*saved)["name"].as_string().value_or("");
    if (type != stratum_ref_t::type_t::generated && type != stratum_ref_t::type_t::fixed)
        return true;
    if (!is_safe_floor_name(name)) {
        debug_printf(u"saved battle: the floor's name \"%s\" leaves the data", name.c_str());
        return false;
    }
    if (!is_known_floor_set(name)) {
        debug_printf(u"saved battle: no floor of the game's is dressed as \"%s\"", name.c_str());
        return false;
    }
    if (type == stratum_ref_t::type_t::generated)
        return btl_load_raw_stratum(system, generation_mode(system.floor_info.kind()),
                                    (*saved)["rank"].value_or(std::int32_t{0}), name, version);

    const std::int32_t width = (*saved)["x"].value_or(std::int32_t{0});
    const std::int32_t depth = (*saved)["z"].value_or(std::int32_t{0});
    const auto sane = [](std::int32_t side) { return side >= 1 && side <= max_fixed_side; };
    if (!sane(width) || !sane(depth)) {
        debug_printf(u"saved battle: a fixed floor of %d x %d cells", width, depth);
        return false;
    }
    return load_fixed_stratum(system, width, depth, name, version);
}

/// Makes the saved units and floor objects, and ties up their links under their new serials.
void read_objects(system_t& system, const tagged_value_t& root, serial_map_t& serials)
{
    std::vector<valet_ptr> companions;
    for (const tagged_value_t& saved : root["units"].elements()) {
        const unit_ptr unit = unit::restore_unit(saved, system);
        if (!unit)
            continue;
        serials[unit::saved_serial(saved)] = unit->serial();
        if (unit->is_player())
            system.set_active_player(std::dynamic_pointer_cast<player_unit_t>(unit));
        if (const valet_ptr companion = std::dynamic_pointer_cast<valet_unit_t>(unit))
            companions.push_back(companion);
        system.units.insert(unit);
    }
    system.companions.register_units(std::move(companions));

    for (const tagged_value_t& saved : root["lowers"].elements()) {
        if (const lower_ptr lower = unit::restore_lower(saved, system)) {
            serials[unit::saved_serial(saved)] = lower->serial();
            system.lowers.insert(lower);
        }
    }
    for (const unit_ptr& unit : system.units)
        unit->relink(serials);
    for (const lower_ptr& lower : system.lowers.objects())
        lower->relink(serials);
}

serial_t renumbered(const serial_map_t& serials, serial_t saved)
{
    const auto found = serials.find(saved);
    return found == serials.end() ? 0 : found->second;
}

void renumber_references(system_t& system, const serial_map_t& serials,
                         const Interface::unit_set_t& markers)
{
    std::set<serial_t> marked;
    for (const serial_t saved : markers) {
        if (const serial_t serial = renumbered(serials, saved))
            marked.insert(serial);
    }
    system.sighting.marked_units = std::move(marked);
    for (serial_t& serial : system.queues.npc_queue)
        serial = renumbered(serials, serial);
    // What the units put off for later is kept with the game, under the serials of the save.
    for (auto& [kind, reserve] : data::dung2_for_change().reservations)
        reserve.owner_serial = static_cast<std::int32_t>(
            renumbered(serials, static_cast<serial_t>(reserve.owner_serial)));
    if (system.progress.focus)
        system.progress.focus = renumbered(serials, *system.progress.focus);
}

} // namespace

bool btl_restore_data(system_t& system, const tagged_value_t& root)
{
    system.floor_info.reference.reset();
    read_turn(system, root["turn"]);
    read_general(system, root["general"]);
    read_floor_records(system, root);
    read_sets(system, root);
    read_streams(system, root);
    read_floor_record(system);
    if (!reload_floor(system, root.find("stratum"))) {
        debug_printf(u"saved battle: its floor cannot be loaded again");
        return false;
    }

    const Interface::unit_set_t markers = system.facade().load_markers(root);
    if (system.floor)
        system.floor->restore_map_blob(root["radar"].bytes());
    serial_map_t serials;
    read_objects(system, root, serials);
    renumber_references(system, serials, markers);

    restore_presentation(system);
    system.warnings.checked_steps = system.turn.steps;
    system.warnings.last_threshold = 0;
    check_turn_warnings(system, true);
    on_initialized_floor_units(system);
    return true;
}

} // namespace pellmar::battle
