#include "battle/logic/ai_record.h"

#include "battle/logic/ai/fair_choice.h"
#include "battle/stratum/floor_model.h"
#include "battle/system.h"
#include "battle/unit/enemy_unit.h"
#include "corex/formats/binary_writer.h"
#include "corex/formats/tagged_value.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"

#include <algorithm>

namespace pellmar::battle::logic {

namespace saved {
void put_cells(binary_writer_t& writer, const cell_memory_t& cells);
void put_stream(binary_writer_t& writer, const std::optional<xorshift64_t>& stream);
cell_memory_t read_cells(const tagged_value_t& value, cell_memory_t fallback);
std::optional<xorshift64_t> read_stream(const tagged_value_t& value,
                                        std::optional<xorshift64_t> fallback);
bool is_current(const tagged_value_t& saved);
} // namespace saved

namespace {

xorshift64_t advanced(xorshift64_t stream, int steps)
{
    stream.discard(steps);
    return stream;
}

/// The eight cells round `position`, clockwise from north; `no_grid` for those off the floor.
std::array<stratum::grid_no, stratum::dir::count> neighbour_cells(horizontal_t position)
{
    std::array<stratum::grid_no, stratum::dir::count> cells{};
    for (stratum::dir_t dir = 0; dir < stratum::dir::count; ++dir)
        cells[dir] = stratum::grid_index(position + stratum::dir_offset(dir));
    return cells;
}

bool remembers(const cell_memory_t& memory, stratum::grid_no cell)
{
    return std::ranges::find(memory, cell) != memory.end();
}

void put_memory(binary_writer_t& writer, const attack_memory_t& memory)
{
    writer.put(memory.dir);
    writer.put(static_cast<std::uint32_t>(memory.turn));
    writer.put(static_cast<std::uint32_t>(memory.cell));
}

attack_memory_t read_memory(tagged_cursor_t& cursor)
{
    attack_memory_t memory;
    cursor >> memory.dir >> memory.turn >> memory.cell;
    return memory;
}

} // namespace

ai_t::ai_t(xorshift64_t seeds, unit_flags_t flags)
    : move_stream(seeds), pick_stream(advanced(seeds, 1)), order_stream(advanced(seeds, 2)),
      usage_stream(advanced(seeds, 3))
{
    // A companion comes with the floor's use counts, less one, so that it may use a skill at once.
    if (flags.is_companion()) {
        used_at_a = data::dung2().use_count_a - 1;
        used_at_b = data::dung2().use_count_b - 1;
    }
}

ai_t::~ai_t() = default;

void ai_t::reset_turn_flags()
{
    log_t::reset_turn_flags();
    has_moved = false;
    sticky_wait = false;
    sits_out = false;
    held = false;
    shorten_conditions = false;
}

void ai_t::remember_surroundings(const stratum::implement_t& floor, horizontal_t position)
{
    for (const stratum::grid_no cell : neighbour_cells(position)) {
        if (cell != stratum::no_grid && !remembers(trail, cell))
            trail.push_back(cell);
    }
    for (std::int32_t room = 0; room < floor.room_count(); ++room) {
        for (const stratum::grid_no door : floor.room_doors(room)) {
            if (!remembers(door_history, door))
                door_history.push_back(door);
        }
    }
    destination = stratum::no_grid;
}

void ai_t::reverse_log(const stratum::implement_t& floor, horizontal_t position)
{
    cell_memory_t cells;
    for (const stratum::grid_no cell : neighbour_cells(position)) {
        if (!remembers(trail, cell))
            cells.push_back(cell);
    }
    cell_memory_t doors;
    for (std::int32_t room = 0; room < floor.room_count(); ++room) {
        for (const stratum::grid_no door : floor.room_doors(room)) {
            if (!remembers(door_history, door))
                doors.push_back(door);
        }
    }
    trail = std::move(cells);
    door_history = std::move(doors);
    destination = stratum::no_grid;
}

void ai_t::store(binary_writer_t& writer) const
{
    const auto scope = writer.array("ai");
    writer.put(1);
    writer.put(acted);
    writer.put(resting);
    writer.put(has_moved);
    writer.put(sticky_wait);
    writer.put(static_cast<std::uint32_t>(destination));
    writer.put(move_stream.state);
    writer.put(pick_stream.state);
    saved::put_cells(writer, door_history);
    saved::put_cells(writer, trail);
    writer.put(order_stream.state);
    saved::put_stream(writer, extra_stream);
    writer.put(held);
    writer.put(sits_out);
    writer.put(started);
    writer.put(room_thinks);
    writer.put(hunt_turns);
    writer.put(pursuit);
    writer.put(patrol_turns);
    writer.put(escape_turns);
    writer.put(roused);
    writer.put(hits_taken);
    writer.put(deliverable_count);
    writer.put(robbed);
    writer.put(shorten_conditions);
    writer.put(aura_state);
    if (lurk) {
        const auto record = writer.array();
        writer.put(lurk->stream.state);
        writer.put(lurk->disguise_id);
    } else {
        writer.put_null();
    }
    writer.put(spare);
    writer.put(same_group_condition);
    writer.put(combine_count);
    writer.put(static_cast<std::uint32_t>(combine_turn));
    saved::put_stream(writer, seed_stream);
    writer.put(usage_stream.state);
    writer.put(used_at_a);
    writer.put(hidden);
    writer.put(static_cast<std::uint32_t>(last_seen_turn));
    if (planned_path.empty())
        writer.put_null();
    else
        saved::put_cells(writer, planned_path);
    writer.put(used_at_b);
    writer.put(repositioned_turn);
    writer.put(static_cast<std::uint32_t>(trail_stamp));
    writer.put(static_cast<std::uint32_t>(leader_cell));
    writer.put(static_cast<std::uint32_t>(answered_alert.turn));
    writer.put(static_cast<std::uint32_t>(answered_alert.attacker));
    writer.put(once_only_armed);
    if (once_only_armed && !once_only_used.empty()) {
        const auto ids = writer.array();
        for (const std::int32_t id : once_only_used)
            writer.put(static_cast<std::uint32_t>(id));
    } else {
        writer.put_null();
    }
    writer.put(damaged_by.bits);
    writer.put(static_cast<std::uint32_t>(last_back_step_turn));
    if (!hit_memory.is_set() && !remembered_attack.is_set()) {
        writer.put_null();
    } else {
        const auto memories = writer.array();
        put_memory(writer, hit_memory);
        put_memory(writer, remembered_attack);
    }
    writer.put(static_cast<std::uint32_t>(wasted_turn));
}

void ai_t::restore(const tagged_value_t& saved)
{
    if (!saved::is_current(saved))
        return;
    tagged_cursor_t cursor(saved);
    cursor.next();
    const auto cells = [&](cell_memory_t& memory) {
        if (!cursor.at_end())
            memory = saved::read_cells(cursor.next(), memory);
    };
    const auto stream = [&](std::optional<xorshift64_t>& field) {
        if (!cursor.at_end())
            field = saved::read_stream(cursor.next(), field);
    };
    cursor >> acted >> resting >> has_moved >> sticky_wait >> destination >> move_stream.state >>
        pick_stream.state;
    cells(door_history);
    cells(trail);
    cursor >> order_stream.state;
    stream(extra_stream);
    cursor >> held >> sits_out >> started >> room_thinks >> hunt_turns >> pursuit >>
        patrol_turns >> escape_turns >> roused >> hits_taken >> deliverable_count >> robbed >>
        shorten_conditions >> aura_state;
    if (!cursor.at_end()) {
        const tagged_value_t& record = cursor.next();
        if (record.is_array()) {
            tagged_cursor_t fields(record);
            lurk_record_t value;
            fields >> value.stream.state >> value.disguise_id;
            lurk = value;
        } else if (record.is_null()) {
            lurk.reset();
        }
    }
    cursor >> spare >> same_group_condition >> combine_count >> combine_turn;
    stream(seed_stream);
    cursor >> usage_stream.state >> used_at_a >> hidden >> last_seen_turn;
    cells(planned_path);
    cursor >> used_at_b >> repositioned_turn >> trail_stamp >> leader_cell >>
        answered_alert.turn >> answered_alert.attacker >> once_only_armed;
    if (!cursor.at_end()) {
        const tagged_value_t& ids = cursor.next();
        if (ids.is_array()) {
            once_only_used.clear();
            for (const tagged_value_t& id : ids.elements()) {
                if (const auto value = id.get_int())
                    once_only_used.insert(*value);
            }
        }
    }
    cursor >> damaged_by.bits >> last_back_step_turn;
    if (!cursor.at_end()) {
        const tagged_value_t& memories = cursor.next();
        if (memories.is_array()) {
            tagged_cursor_t fields(memories);
            hit_memory = read_memory(fields);
            remembered_attack = read_memory(fields);
        }
    }
    cursor >> wasted_turn;
}

lurk_record_t pick_disguise(const unit_t& unit)
{
    std::vector<std::int32_t> candidates;
    for (const auto& [row, count] : unit.collect_passives(info::passive::lurks)) {
        for (const info::unitinf_t& candidate : info::unit_rows()) {
            if (candidate.id >= row->subject && candidate.id <= row->arg_a)
                candidates.push_back(candidate.id);
        }
    }
    lurk_record_t record{.stream = unit.seeds};
    if (!candidates.empty()) {
        record.stream.next();
        const auto low = static_cast<std::uint32_t>(record.stream.state);
        record.disguise_id = candidates[low % candidates.size()];
    }
    return record;
}

void mark_all_enemies(const system_t& system)
{
    for (const unit_ptr& unit : system.units) {
        if (auto* enemy = unit->as<enemy_unit_t>())
            enemy->get_ai().roused = true;
    }
}

} // namespace pellmar::battle::logic
