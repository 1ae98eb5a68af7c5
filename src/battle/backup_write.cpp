// Writing the battle into a save. The keys are in docs/formats.md, in this order.

#include "battle/backup.h"

#include "battle/life_cycle.h"

#include "battle/interface/interface.h"
#include "battle/state/distributer.h"
#include "battle/stratum/floor_model.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/unit.h"
#include "corex/formats/binary_writer.h"
#include "data/state/game_data.h"
#include "data/state/party.h"

namespace pellmar::battle {
namespace {

/// What "general" writes for a focus on nobody.
constexpr std::uint32_t no_focus = 0xFFFFFFFF;

void write_turn(const system_t& system, binary_writer_t& writer)
{
    const turn_counters_t& turn = system.turn;
    const auto scope = writer.array("turn");
    writer.put(static_cast<std::uint32_t>(turn.player));
    writer.put(static_cast<std::uint32_t>(turn.round));
    writer.put(turn.valet_round_pending);
    writer.put(turn.enemy_round_pending);
    writer.put(static_cast<std::uint32_t>(turn.steps));
    writer.put(static_cast<std::uint32_t>(turn.marked_player));
    writer.put(static_cast<std::uint32_t>(turn.marked_round));
    writer.put(static_cast<std::uint32_t>(turn.stopped));
}

void write_general(const system_t& system, binary_writer_t& writer)
{
    const general_state_t& general = system.general;
    const progress_state_t& progress = system.progress;
    const auto scope = writer.array("general");
    writer.put(progress.focus ? static_cast<std::uint32_t>(*progress.focus) : no_focus);
    writer.put(progress.driver_counter);
    writer.put(system.turn.hunger_progress);
    writer.put(std::int32_t{system.population.mutant_reserved ? 1 : 0});
    writer.put(general.markers.by_skills);
    writer.put(system.population.zako_reserved);
    writer.put(progress.item_event);
    writer.put(general.sacrifice);
    writer.put(general.marker_switch);
    writer.put(general.markers.by_passives);
    writer.put(general.last_sight);
    writer.put(progress.running_flags);
}

void write_alert_like(binary_writer_t& writer, std::string_view key,
                      const std::optional<alert_like_state_t>& state)
{
    if (!state)
        return;
    const auto scope = writer.array(key);
    writer.put(state->turns);
    writer.put(state->rate_bonus);
    writer.put(state->value);
}

void write_floor_records(const system_t& system, binary_writer_t& writer)
{
    const general_state_t& general = system.general;
    write_alert_like(writer, "alert", general.alert);
    write_alert_like(writer, "anacoustic", general.silence);
    if (general.loss)
        writer.put_array("loss", std::array{*general.loss});
    if (!system.queues.npc_queue.empty())
        writer.put_array("hi", system.queues.npc_queue);
}

/// The last battle's result, as it stands in the game data: kind, value, flags, boss standing.
bytes_t result_bytes()
{
    const data::latest_result_t& result = data::latest_result();
    bytes_t bytes;
    const auto word = [&bytes](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    word(static_cast<std::uint32_t>(result.kind));
    word(static_cast<std::uint32_t>(result.value));
    word(result.flags);
    bytes.push_back(result.boss_alive ? 1 : 0);
    return bytes;
}

void write_species(const system_t& system, binary_writer_t& writer)
{
    if (!system.population.youkon_species.empty())
        writer.put_array("lyki", system.population.youkon_species);
    if (!system.population.youriki_species.empty())
        writer.put_array("lyriki", system.population.youriki_species);
    if (const std::optional<darkness_t>& dark = system.general.darkness) {
        const auto scope = writer.array("dqmz");
        writer.put(dark->party);
        writer.put(dark->others);
    }
    if (system.general.time_stop)
        writer.put_array("stw", std::array{system.general.time_stop->turns});
}

void write_streams(const system_t& system, binary_writer_t& writer)
{
    bytes_t seeds;
    for (const std::uint32_t word : system.seeds.state) {
        for (int shift = 0; shift < 32; shift += 8)
            seeds.push_back(static_cast<std::uint8_t>(word >> shift));
    }
    writer.put_binary("seeds", seeds);

    const battle_streams_t& streams = system.streams;
    writer.put("reloc", streams.relocation.state);
    writer.put("rlocate", streams.placement.state);
    writer.put("ritem", streams.item.state);
    writer.put("rtrap", streams.trap.state);
    writer.put("rbomb", streams.bomb.state);
    if (const race_distributer_t* races = system.population.races.get())
        writer.put_array("renemy", std::array{races->selection.state, races->hit_check.state});
    const auto scope = writer.array("racqs");
    for (const xorshift64_t& stream : streams.acquisition)
        writer.put(stream.state);
}

void write_stratum(const system_t& system, binary_writer_t& writer)
{
    const std::optional<stratum_ref_t>& reference = system.floor_info.reference;
    if (!reference)
        return;
    const auto scope = writer.object("stratum");
    writer.put("type", static_cast<std::int32_t>(reference->type));
    writer.put("ver", reference->version);
    writer.put("name", std::string_view(reference->name));
    if (reference->type == stratum_ref_t::type_t::generated)
        writer.put("rank", reference->rank);
    if (reference->type == stratum_ref_t::type_t::fixed) {
        writer.put("x", reference->x);
        writer.put("z", reference->z);
    }
}

void write_objects(const system_t& system, binary_writer_t& writer)
{
    {
        const auto scope = writer.array("units");
        for (const unit_ptr& unit : system.units.all()) {
            const auto object = writer.object();
            unit->store(writer);
        }
    }
    const auto scope = writer.array("lowers");
    for (const lower_ptr& lower : system.lowers.objects()) {
        const auto object = writer.object();
        lower->store(writer);
    }
}

} // namespace

void save_battle(system_t& system, binary_writer_t& writer)
{
    write_turn(system, writer);
    write_general(system, writer);
    if (const std::vector<timed_marker_t>& timed = system.general.markers.timed; !timed.empty()) {
        const auto scope = writer.array("gacnd");
        {
            const auto turns = writer.array();
            for (const timed_marker_t& marker : timed)
                writer.put(marker.turns);
        }
        const auto masks = writer.array();
        for (const timed_marker_t& marker : timed)
            writer.put(marker.mask);
    }
    write_floor_records(system, writer);
    const bytes_t radar = system.floor ? system.floor->map_blob() : bytes_t{};
    writer.put_binary("radar", radar);
    writer.put_binary("result", result_bytes());
    write_species(system, writer);
    write_streams(system, writer);
    write_stratum(system, writer);
    system.facade().save_markers(writer);
    write_objects(system, writer);
}

bytes_t battle_backup(system_t& system)
{
    binary_writer_t writer;
    writer.begin_object();
    save_battle(system, writer);
    return writer.finish();
}

} // namespace pellmar::battle

namespace pellmar::battle {
namespace {

/// Saving asks the battle of the "Battle" screen, when there is one.
class running_battle_store_t final : public data::battle_store_t {
public:
    std::optional<bytes_t> store() override
    {
        const std::shared_ptr<system_t> battle = current_battle();
        if (!battle)
            return std::nullopt;
        return battle_backup(*battle);
    }
};

} // namespace

void connect_battle_backup()
{
    static running_battle_store_t store;
    data::set_battle_store(&store);
}

} // namespace pellmar::battle
