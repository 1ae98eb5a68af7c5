#include "battle/logic/actions/party_moves.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/rule_suborders.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/actions/move_actions.h"
#include "battle/logic/area_geometry.h"
#include "battle/logic/log_record.h"
#include "battle/logic/placement.h"
#include "battle/logic/targeting.h"
#include "battle/system.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit.h"
#include "battle/unit/valet_unit.h"
#include "corex/merge_sort.h"
#include "corex/numbers.h"
#include "data/info/skill_row.h"
#include "data/state/dungeon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pellmar::battle::logic {
namespace {

constexpr int mode_param = 0;
constexpr int arrangement_param = 1;

/// The mode that sends the companions back to their stands.
constexpr std::int32_t stand_mode = 0x220000FB;
/// The row whose range gives the cells of a formation.
constexpr std::int32_t formation_row_id = 0x220000F0;
/// How far the searches round a cell go.
constexpr std::uint32_t search_steps = 99;
constexpr std::int32_t ring_limit = 7;
/// 15 degrees.
constexpr float facing_step = 0.2617994f;

/// A parameter, or 0 when the row leaves it out.
std::int32_t given(const info::skillinf_t& row, int param)
{
    return row.params[param] == no_int_value ? 0 : row.params[param];
}

struct companion_t {
    unit_ptr unit;
    stratum::dir_t dir = stratum::dir::none;
    horizontal_t cell;
    bool pending = false;
    bool held = false;
    horizontal_t list_cell; ///< The cell of the formation that fell to it.
};

using companions_t = std::vector<companion_t>;

void put(companion_t& companion, horizontal_t cell, stratum::dir_t dir)
{
    companion.unit->move_to(cell);
    companion.unit->dir = dir;
    companion.pending = false;
}

void take_off(companion_t& companion)
{
    companion.unit->move_to(horizontal_t::none());
    companion.pending = true;
}

/// The first free cell of the search round `centre`.
bool search_place(const system_t& system, companion_t& companion, horizontal_t centre,
                  stratum::dir_t search_dir, stratum::dir_t face)
{
    for (std::uint32_t n = 1; n <= search_steps; ++n) {
        const horizontal_t cell = repos_valet_t::search_cell(centre, search_dir, n);
        if (repos_valet_t::cell_free(system, cell)) {
            put(companion, cell, face);
            return true;
        }
    }
    return false;
}

/// The free cell of the nearest ring round `centre` that lies nearest to `reference`.
bool ring_place(const system_t& system, companion_t& companion, horizontal_t centre,
                horizontal_t reference, stratum::dir_t face)
{
    for (std::int32_t r = 1; r <= ring_limit; ++r) {
        std::optional<horizontal_t> best;
        std::int32_t best_distance = 0;
        for (std::int32_t z = centre.z - r; z <= centre.z + r; ++z)
            for (std::int32_t x = centre.x - r; x <= centre.x + r; ++x) {
                const horizontal_t cell{x, z};
                if (chebyshev_distance(cell, centre) != r ||
                    !repos_valet_t::cell_free(system, cell))
                    continue;
                const std::int32_t d = std::abs(x - reference.x) + std::abs(z - reference.z);
                if (!best || d < best_distance) {
                    best = cell;
                    best_distance = d;
                }
            }
        if (best) {
            put(companion, *best, face);
            return true;
        }
    }
    return false;
}

float angle_to(horizontal_t from, horizontal_t to)
{
    return stratum::grid_vector_angle(to - from);
}

/// Into (-pi, pi].
float wrap_angle(float a)
{
    constexpr float pi = std::numbers::pi_v<float>;
    while (a <= -pi)
        a += 2 * pi;
    while (a > pi)
        a -= 2 * pi;
    return a;
}

/// The order of the cells of a formation by the way the player faces, as its table gives it.
bool facing_order(stratum::dir_t d, horizontal_t a, horizontal_t b)
{
    switch (d) {
    case 0: return a.x < b.x;
    case 1: return std::pair(a.x, a.z) < std::pair(b.x, b.z);
    case 2: return a.z < b.z;
    case 3: return std::pair(a.z, -a.x) < std::pair(b.z, -b.x);
    case 4: return a.x > b.x;
    case 5: return std::pair(-a.x, -a.z) < std::pair(-b.x, -b.z);
    case 6: return a.z > b.z;
    case 7: return std::pair(-a.z, a.x) < std::pair(-b.z, b.x);
    default: return false;
    }
}

std::vector<horizontal_t> formation_cells(unit_t& player, const info::skillinf_t& row)
{
    info::skillinf_t range = row;
    if (row.type == info::action_type::repos_valet) {
        range.id = formation_row_id;
        range.area_id = row.params[mode_param];
    }
    const target_set_t targets = compute_targets(range, {}, range.widen, player, player.dir, true,
                                                 true, false, rand_seed_t(range.area_id));
    // The cells that the range reaches, whether anybody stands there or not.
    std::vector<horizontal_t> cells;
    for (const horizontal_t cell : targets.reach)
        if (std::ranges::find(cells, cell) == cells.end())
            cells.push_back(cell);
    return cells;
}

void stand_passes(const system_t& system, companions_t& companions, const unit_t& player)
{
    const auto& stands = data::dungeon_state().companion_stands;
    const auto stand_of = [&](const companion_t& c) -> const data::stand_t* {
        const auto found = stands.find(c.unit->info_id());
        return found == stands.end() ? nullptr : &found->second;
    };
    for (companion_t& c : companions)
        if (!c.held)
            take_off(c);
    for (companion_t& c : companions) {
        const data::stand_t* stand = c.pending ? stand_of(c) : nullptr;
        if (!stand)
            continue;
        const horizontal_t cell = stratum::index_to_grid(stand->cell);
        if (stratum::grid_index(cell) != stratum::no_grid && repos_valet_t::cell_free(system, cell))
            put(c, cell, stand->direction);
    }
    for (companion_t& c : companions)
        if (const data::stand_t* stand = c.pending ? stand_of(c) : nullptr)
            search_place(system, c, stratum::index_to_grid(stand->cell), stand->direction,
                         stand->direction);
    for (companion_t& c : companions)
        if (c.pending)
            search_place(system, c, player.position(), player.dir, player.dir);
}

/// The companions behind the player, on the cells of the formation, and wherever they fit.
void pair_behind(const system_t& system, companions_t& taking_part, const unit_t& player)
{
    const stratum::dir_t d = player.dir;
    std::vector<std::pair<companion_t*, horizontal_t>> failures;
    for (companion_t& c : taking_part) {
        if (!c.pending)
            continue;
        const horizontal_t cell = c.list_cell;
        if (repos_valet_t::cell_free(system, cell))
            put(c, cell, d);
        else
            failures.emplace_back(&c, cell);
    }
    std::int32_t sign = 1;
    for (const auto& [c, failed] : failures) {
        std::optional<horizontal_t> best;
        for (const std::int32_t t : {0, 6, 2, 5, 3, 7, 1, 4}) {
            const horizontal_t cell = failed + stratum::dir_offset(stratum::turn_dir(d, sign * t));
            if (!repos_valet_t::cell_free(system, cell))
                continue;
            if (!best || chebyshev_distance(cell, player.position()) <
                             chebyshev_distance(*best, player.position()))
                best = cell;
        }
        if (best) {
            put(*c, *best, d);
            sign = -sign;
        }
    }
    horizontal_t previous = player.position();
    for (companion_t& c : taking_part) {
        if (c.pending) {
            const horizontal_t own = c.list_cell;
            (void)(ring_place(system, c, player.position(), previous, d) ||
                   ring_place(system, c, player.position(), own, d) ||
                   ring_place(system, c, own, player.position(), d));
        }
        previous = c.unit->position();
    }
}

/// The companions in a line behind the player, each next to the one before.
void line_up(const system_t& system, companions_t& taking_part, const unit_t& player)
{
    const stratum::dir_t d = player.dir;
    static const std::array<float, 8> weights = [] {
        std::array<float, 8> w{};
        for (std::size_t i = 0; i < w.size(); ++i) {
            const float f = static_cast<float>((i + 1) / 2) / 4.0f;
            w[i] = 4.1f * f * f;
        }
        return w;
    }();
    constexpr std::int32_t turns[] = {0, 7, 1, 6, 2, 5, 3, 4};
    const horizontal_t face = stratum::dir_offset(d);
    const float norm = std::sqrt(static_cast<float>(face.x * face.x + face.z * face.z));
    const horizontal_t p = player.position();
    horizontal_t previous = p;
    for (companion_t& c : taking_part) {
        if (!c.pending) {
            if (chebyshev_distance(c.unit->position(), previous) <= 1)
                previous = c.unit->position();
            continue;
        }
        std::optional<horizontal_t> best;
        float best_score = 0.0f;
        for (std::size_t i = 0; i < std::size(turns); ++i) {
            const horizontal_t cell = previous + stratum::dir_offset(stratum::turn_dir(d, turns[i]));
            if (!repos_valet_t::cell_free(system, cell))
                continue;
            const float off_line =
                norm > 0.0f ? std::abs(static_cast<float>((cell.z - p.z) * face.x -
                                                          face.z * (cell.x - p.x))) /
                                  norm
                            : 0.0f;
            const float score = off_line + weights[i];
            if (!best || score < best_score) {
                best = cell;
                best_score = score;
            }
        }
        if (best) {
            put(c, *best, d);
            previous = *best;
        }
    }
}

bool range_mode(const system_t& system, companions_t& companions, unit_t& player,
                const info::skillinf_t& row, std::map<std::int32_t, data::stand_t>& recorded)
{
    std::vector<horizontal_t> cells = formation_cells(player, row);
    if (cells.empty())
        return false;
    if (data::dungeon_state().companion_stands.empty())
        for (const companion_t& c : companions)
            repos_valet_t::record_stand(recorded, *c.unit);
    const bool arranged = given(row, arrangement_param) != 0;
    const stratum::dir_t d = player.dir;
    const horizontal_t p = player.position();
    if (arranged) {
        const float facing = stratum::grid_vector_angle(stratum::dir_offset(d));
        merge_sort(cells.begin(), cells.end(), [&](horizontal_t a, horizontal_t b) {
            return repos_valet_t::formation_order(p, facing, a, b);
        });
    } else {
        std::ranges::sort(cells, [d](horizontal_t a, horizontal_t b) { return facing_order(d, a, b); });
    }
    const std::size_t n = std::min(cells.size(), companions.size());
    cells.resize(n);
    companions_t taking_part(companions.begin(), companions.begin() + static_cast<std::ptrdiff_t>(n));
    for (companion_t& c : taking_part)
        if (!c.held)
            take_off(c);
    if (!arranged)
        std::ranges::stable_sort(cells, {}, [&](horizontal_t cell) {
            return repos_valet_t::relative_direction(p, d, cell);
        });
    // The i-th companion that is to move has the i-th cell.
    std::size_t next = 0;
    for (companion_t& c : taking_part)
        if (c.pending)
            c.list_cell = cells[next++];
    if (!arranged)
        pair_behind(system, taking_part, player);
    else
        line_up(system, taking_part, player);
    for (companion_t& c : taking_part)
        if (c.pending)
            search_place(system, c, c.list_cell, d, d);
    std::copy(taking_part.begin(), taking_part.end(), companions.begin());
    return true;
}

} // namespace

bool retreat_t::before_compute(target_states_t&)
{
    auto token = std::make_shared<int>(0);
    system.queues.keep_alive.push_back(token);
    presentation.suborders.push_back(std::make_unique<act::discard_object_t<7>>(std::move(token)));
    return true;
}

bool repos_valet_t::cell_free(const system_t& system, horizontal_t cell)
{
    return is_walkable_cell(system, cell) && !registered_unit_at(system, cell);
}

void repos_valet_t::record_stand(std::map<std::int32_t, data::stand_t>& stands,
                                 const unit_t& companion)
{
    stands.try_emplace(companion.info_id(),
                       data::stand_t{stratum::grid_index(companion.position()), companion.dir});
}

std::int32_t repos_valet_t::relative_direction(horizontal_t reference, stratum::dir_t dir,
                                               horizontal_t cell)
{
    const stratum::dir_t to = stratum::vector_to_dir(cell - reference);
    return ((to - dir - 4) % 8 + 8) % 8;
}

bool repos_valet_t::formation_order(horizontal_t player, float facing, horizontal_t a,
                                    horizontal_t b)
{
    const std::int32_t da = chebyshev_distance(player, a);
    const std::int32_t db = chebyshev_distance(player, b);
    if (da != db)
        return da < db;
    const float angle_a = angle_to(player, a);
    const float angle_b = angle_to(player, b);
    const float steps_a = round_half_even_f(std::abs(wrap_angle(angle_a - facing)) / facing_step);
    const float steps_b = round_half_even_f(std::abs(wrap_angle(angle_b - facing)) / facing_step);
    if (steps_a != steps_b)
        return steps_a < steps_b;
    return wrap_angle(angle_a - angle_b) < 0.0f;
}

horizontal_t repos_valet_t::search_cell(horizontal_t cell, stratum::dir_t dir, std::uint32_t n)
{
    return cell + spiral_offset(n, dir);
}

bool repos_valet_t::arrange(placements_t& placements, unit_t& player, const info::skillinf_t& row)
{
    const system_t& system = player.system();
    companions_t companions;
    for (const unit_ptr& unit : system.units)
        if (unit->as<valet_unit_t>() && unit->is_companion() && unit->is_alive())
            companions.push_back({unit, unit->dir, unit->position(), false, unit->is_in_hold()});

    std::map<std::int32_t, data::stand_t> recorded;
    bool done = true;
    if (row.params[mode_param] == stand_mode)
        stand_passes(system, companions, player);
    else
        done = range_mode(system, companions, player, row, recorded);
    if (!done)
        return false;
    if (!recorded.empty() && data::dungeon_state().companion_stands.empty())
        data::dungeon_state_for_change().companion_stands = std::move(recorded);
    for (companion_t& c : companions) {
        if (!c.pending)
            placements[c.unit->serial()] = {c.unit->dir, c.unit->position()};
    }
    for (companion_t& c : companions) {
        c.unit->move_to(c.cell);
        c.unit->dir = c.dir;
    }
    return true;
}

bool repos_valet_t::before_compute(target_states_t&)
{
    placements.clear();
    const player_ptr player = system.active_player();
    return player && arrange(placements, *player, row);
}

bool repos_valet_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    unit_t& unit = *target.unit;
    if (const auto found = placements.find(unit.serial()); found != placements.end()) {
        unit.move_to(found->second.cell);
        unit.dir = found->second.dir;
        subject.dir = unit.dir;
        subject.shown_area = unit.area();
        subject.hits = 2;
        push_moved_object(unit);
    }
    return true;
}

void repos_valet_t::after_compute(target_states_t&, use_progress)
{
    for (const unit_ptr& unit : system.units)
        if (unit->is_companion())
            unit->get_logic_log().repositioned_turn = system.turn.player;
    data::dungeon_state_for_change().repositioned = true;
}

} // namespace pellmar::battle::logic
