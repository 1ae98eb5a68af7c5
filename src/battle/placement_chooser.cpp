#include "battle/placement_chooser.h"

#include "battle/logic/placement.h"
#include "battle/stratum/floor_model.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"

#include <algorithm>

namespace pellmar::battle {
namespace {

using stratum::grid_no;
using stratum::grid_rect_t;

// The least number of rooms between which new things are spread evenly.
constexpr std::int32_t rooms_to_balance = 3;

void append_rect(cell_list_t& cells, const grid_rect_t& rect)
{
    for (std::int32_t z = rect.z0; z < rect.z1; ++z) {
        for (std::int32_t x = rect.x0; x < rect.x1; ++x)
            cells.push_back(stratum::grid_index(x, z));
    }
}

void sort_unique(cell_list_t& cells)
{
    std::ranges::sort(cells);
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
}

cell_list_t base_cells(const stratum::implement_t& floor, const candidate_options_t& options)
{
    cell_list_t cells;
    if (options.rooms_only) {
        for (std::int32_t room = 0; room < floor.room_count(); ++room)
            append_rect(cells, floor.room_rect(room));
    } else {
        for (grid_no index = 0; index < floor.cell_count(); ++index) {
            const stratum::floor_cell_t& cell = floor.cell(index);
            if (cell.paved && (!options.corridors_only || cell.is_corridor()))
                cells.push_back(index);
        }
    }
    sort_unique(cells);
    return cells;
}

/// The room that the active player stands in, or room 0 when it stands in none.
std::int32_t player_room(const system_t& system, const stratum::implement_t& floor)
{
    const player_ptr player = system.active_player();
    const std::int32_t room = player ? floor.room_of_cell(player->position()) : stratum::no_room;
    return room == stratum::no_room ? 0 : room;
}

cell_list_t excluded_cells(const system_t& system, const stratum::implement_t& floor,
                           const candidate_options_t& options)
{
    cell_list_t cells;
    if (options.excluded)
        append_rect(cells, *options.excluded);
    if (options.avoid_player_room && floor.room_count() >= 2)
        append_rect(cells, floor.room_rect(player_room(system, floor)));
    for (std::int32_t room = 0; room < floor.room_count(); ++room) {
        for (const grid_no door : floor.room_doors(room))
            append_rect(cells, grid_rect_t::square(stratum::index_to_grid(door)).grown(1));
    }
    sort_unique(cells);
    return cells;
}

cell_list_t without(const cell_list_t& cells, const cell_list_t& removed)
{
    cell_list_t left;
    std::ranges::set_difference(cells, removed, std::back_inserter(left));
    return left;
}

/// Keeps the candidates `radius` cells or more from the player, or as far as leaves enough.
cell_list_t away_from_player(const system_t& system, cell_list_t cells, std::int32_t radius)
{
    const player_ptr player = system.active_player();
    if (radius == 0 || !player)
        return cells;
    for (std::int32_t r = radius; r >= 0; --r) {
        cell_list_t near;
        append_rect(near, player->area().grown(r));
        sort_unique(near);
        cell_list_t left = without(cells, near);
        if (left.size() >= fewest_candidates)
            return left;
    }
    return {};
}

cell_list_t unit_cells(const system_t& system)
{
    cell_list_t cells;
    for (const unit_ptr& unit : system.units.all())
        append_rect(cells, unit->area());
    sort_unique(cells);
    return cells;
}

/// Occupied cells first and free ones after them, each part mixed with a copy of the placement
/// stream, which itself moves on by one step.
void mix(system_t& system, cell_list_t& cells)
{
    const cell_list_t occupied = unit_cells(system);
    const auto free = std::stable_partition(cells.begin(), cells.end(), [&](grid_no cell) {
        return std::ranges::binary_search(occupied, cell);
    });
    xorshift64_t copy = system.streams.placement.fork();
    Xorshift::shuffle(copy, std::ranges::subrange(cells.begin(), free));
    Xorshift::shuffle(copy, std::ranges::subrange(free, cells.end()));
}

bool may_stand(system_t& system, const placed_object_t& object, grid_no cell)
{
    const bool relaxed = object.relaxed || object.row->is_trap_like();
    logic::placement_t rules = logic::placement_t::of(system, *object.row, !relaxed);
    return logic::can_place_at(rules, stratum::index_to_grid(cell));
}

/// How many things of the object's family stand in each room.
std::vector<std::int32_t> room_counts(const system_t& system, const placed_object_t& object)
{
    const stratum::implement_t& floor = *system.floor;
    std::vector<std::int32_t> counts(static_cast<std::size_t>(floor.room_count()), 0);
    const auto count = [&](horizontal_t at) {
        const std::int32_t room = floor.room_of_cell(at);
        if (room != stratum::no_room)
            ++counts[static_cast<std::size_t>(room)];
    };
    if (object.is_unit()) {
        for (const unit_ptr& unit : system.units.all())
            count(unit->position());
    } else if (object.row->kind >= info::unit_kind::portal) {
        for (const lower_ptr& lower : system.lowers.objects())
            count(lower->position());
    }
    return counts;
}

std::optional<grid_no> balanced_cell(system_t& system, const placed_object_t& object,
                                     const cell_list_t& candidates)
{
    const stratum::implement_t& floor = *system.floor;
    const std::vector<std::int32_t> counts = room_counts(system, object);
    const std::int32_t fewest = *std::ranges::min_element(counts);
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        const std::int32_t room = floor.room_of_cell(*it);
        if (room == stratum::no_room || counts[static_cast<std::size_t>(room)] > fewest)
            continue;
        if (may_stand(system, object, *it))
            return *it;
    }
    return std::nullopt;
}

std::optional<grid_no> last_fitting_cell(system_t& system, const placed_object_t& object,
                                         const cell_list_t& candidates)
{
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        if (may_stand(system, object, *it))
            return *it;
    }
    return std::nullopt;
}

/// 5 or 3, by two bits of the stream as it stood before its step.
stratum::dir_t one_of_two_facings(xorshift64_t& stream)
{
    const auto low = static_cast<std::uint32_t>(stream.state);
    stream.next();
    return ((low ^ (low >> 7)) & 1) != 0 ? 5 : 3;
}

} // namespace

placed_object_t placed_object_t::of(const info::unitinf_t& row)
{
    return {&row, false, row.faces_two_ways};
}

bool placed_object_t::is_unit() const
{
    return row->kind == info::unit_kind::creature;
}

cell_list_t candidate_cells(system_t& system, const candidate_options_t& options)
{
    if (!system.floor)
        return {};
    const stratum::implement_t& floor = *system.floor;
    cell_list_t cells = without(base_cells(floor, options), excluded_cells(system, floor, options));
    if (cells.size() < fewest_candidates)
        return {};
    cells = away_from_player(system, std::move(cells), options.radius);
    if (cells.empty())
        return {};
    mix(system, cells);
    return cells;
}

bool choose_cell(system_t& system, const placed_object_t& object, horizontal_t& position,
                 stratum::dir_t& dir, const cell_list_t& candidates, double spread)
{
    if (!stratum::is_dir(dir))
        dir = static_cast<stratum::dir_t>(Xorshift::uniform_below(system.streams.placement, 8));
    if (position.has_value())
        return true;
    if (!system.floor || object.row == nullptr)
        return false;

    std::optional<grid_no> cell;
    if (system.floor->room_count() >= rooms_to_balance &&
        Xorshift::bernoulli(system.streams.relocation, spread))
        cell = balanced_cell(system, object, candidates);
    if (!cell)
        cell = last_fitting_cell(system, object, candidates);
    if (!cell)
        return false;
    position = stratum::index_to_grid(*cell);
    return true;
}

bool place_object(system_t& system, const placed_object_t& object, horizontal_t& position,
                  stratum::dir_t& dir, std::int32_t radius, bool avoid_player_room, double spread)
{
    if (!stratum::is_dir(dir)) {
        dir =
            object.two_facings
                ? one_of_two_facings(system.streams.placement)
                : static_cast<stratum::dir_t>(Xorshift::uniform_below(system.streams.placement, 8));
    }
    if (position.has_value())
        return choose_cell(system, object, position, dir, {}, spread);
    const cell_list_t candidates = candidate_cells(
        system, {.radius = radius, .avoid_player_room = avoid_player_room, .rooms_only = true});
    return choose_cell(system, object, position, dir, candidates, spread);
}

void remove_candidate(cell_list_t& candidates, stratum::grid_no cell)
{
    const auto found = std::find(candidates.rbegin(), candidates.rend(), cell);
    if (found != candidates.rend())
        candidates.erase(std::next(found).base());
}

} // namespace pellmar::battle
