#include "battle/logic/actions/scatter_actions.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/rule_suborders.h"
#include "battle/floor_creation.h"
#include "battle/logic/area_geometry.h"
#include "battle/logic/log_names.h"
#include "battle/logic/placement.h"
#include "battle/stratum/floor_model.h"
#include "battle/system.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/lower.h"
#include "corex/numbers.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"

#include <algorithm>
#include <cmath>

namespace pellmar::battle::logic {
namespace {

// The id that makes a trap scatter throw again at the traps of its kind.
constexpr std::int32_t reuse_id = 1014;
constexpr std::int32_t reuse_throw_mode = 3;
constexpr std::int32_t effect_throw_kind = 2;
// A drawn cell that is kept off is drawn again, but only so often.
constexpr int most_draws = 8;
namespace text_id {
enum : std::int32_t { bombs = 162, traps = 297 };
}

void sort_cells(std::vector<horizontal_t>& cells)
{
    std::ranges::sort(cells);
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
}

stratum::grid_rect_t grown(const stratum::grid_rect_t& area, std::int32_t by)
{
    return {area.x0 - by, area.z0 - by, area.x1 + by, area.z1 + by};
}

void remove_from_rings(rings_t& rings, const stratum::grid_rect_t& area)
{
    for (auto& [key, cells] : rings)
        std::erase_if(cells, [&](horizontal_t cell) { return area.contains(cell); });
}

/// Every cell of every room.
std::vector<horizontal_t> room_cells(const system_t& system)
{
    std::vector<horizontal_t> cells;
    if (!system.floor)
        return cells;
    const stratum::implement_t& floor = *system.floor;
    for (stratum::grid_no index = 0; index < stratum::floor_cell_count(); ++index)
        if (floor.room_of_cell(index) != stratum::no_room)
            cells.push_back(stratum::index_to_grid(index));
    return cells;
}

/// A text of the scatters: the user's name, and the name of what it throws.
wstring_t scatter_text(std::int32_t id, const unit_t& user, std::int32_t kind)
{
    bt_text_t text = bt_text_expand(id);
    log_append_unit_name(text, user);
    bt_text_format(text, text_tag::str, bt_name(kind));
    return text.text();
}

} // namespace

// Choosing the cells

bool scatter_any_t::before_compute(target_states_t& /*targets*/)
{
    const info::unitinf_t* kind = info::find_unitinf(params[0]);
    if (!kind)
        return true;
    xorshift32_t seed = data::dungeon_stream(data::stream::scatter).fork();

    rings_t rings;
    const stratum::grid_rect_t area = user.unit->area();
    for (const horizontal_t cell : room_cells(system))
        rings[std::max(point_area_distance(cell, area), params[4])].push_back(cell);
    adjust_rings(rings, seed);
    for (auto& [key, cells] : rings)
        std::ranges::sort(cells);
    std::vector<horizontal_t> blocked = blocked_cells(rings);
    sort_cells(blocked);

    std::int32_t count =
        params[1] < params[2] ? Xorshift::uniform_int(seed, params[1], params[2]) : params[2];
    count = std::max(count, 1);
    prepare(count);

    for (std::int32_t pass = 0; pass < count; ++pass) {
        for (auto& [key, ring] : rings) {
            spot_t spot;
            while (!ring.empty() && !spot.found) {
                std::size_t at = 0;
                for (int draw = 0; draw < most_draws; ++draw) {
                    at = Xorshift::uniform_up_to(seed, static_cast<std::uint32_t>(ring.size() - 1));
                    if (!std::ranges::binary_search(blocked, ring[at]))
                        break;
                }
                spot = find_spot(*kind, ring[at], 4);
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at));
            }
            if (!spot.found)
                continue;
            const scatter_place_t placed = place(*kind, spot.cell);
            if (placed.placed) {
                std::erase(ring, placed.position);
                for (const horizontal_t cell : rect_cells(placed.rect))
                    blocked.push_back(cell);
                sort_cells(blocked);
            }
            break;
        }
    }
    finish();
    return true;
}

spot_t scatter_any_t::find_spot(const info::unitinf_t& kind, horizontal_t cell, stratum::dir_t dir)
{
    const place_result_t place = find_place_near(cell, dir, placement_t::of(system, kind));
    return {place.position, place.found};
}

void scatter_any_t::adjust_rings(rings_t& /*rings*/, xorshift32_t& /*seed*/) {}

std::vector<act::throw_record_t>& scatter_any_t::throws()
{
    if (!presentation.throws)
        presentation.throws = std::make_unique<std::vector<act::throw_record_t>>();
    return *presentation.throws;
}

// Bombs

void take_bomb_t::prepare(std::int32_t count)
{
    placed_.reserve(static_cast<std::size_t>(count));
    token_ = std::make_shared<int>(1);
}

scatter_place_t take_bomb_t::place(const info::unitinf_t& kind, horizontal_t spot)
{
    auto object_token = std::make_shared<int>(0);
    const monster_request_t request{.cell = spot, .dir = 4, .token = object_token};
    const enemy_ptr bomb = spawn_monster(system, kind, request);
    if (!bomb)
        return {};
    throws().push_back({.thrown = bomb->serial(),
                        .watch = token_,
                        .token = object_token,
                        .target = spot});
    placed_.push_back(bomb);
    return {bomb->position(), grown(bomb->area(), 1), true};
}

void take_bomb_t::finish()
{
    const wstring_t text = scatter_text(text_id::bombs, *user.unit, params[0]);
    tell(present_units(placed_, true, 0, false, token_), text);
}

std::vector<horizontal_t> take_bomb_t::blocked_cells(rings_t& rings)
{
    std::vector<horizontal_t> blocked;
    for (const unit_ptr& unit : system.units.all()) {
        if (!unit->is_alive())
            continue;
        remove_from_rings(rings, unit->area());
        const std::int32_t margin = unit->is_no_real_target() ? 1 : 0;
        for (const horizontal_t cell : rect_cells(grown(unit->area(), margin)))
            blocked.push_back(cell);
    }
    return blocked;
}

// Traps

scatter_foot_t::scatter_foot_t(const action_args_t& args)
    : scatter_any_t(args), throw_mode_(args.row.params[0] == reuse_id ? reuse_throw_mode : 0),
      reuse_(args.row.params[0] == reuse_id)
{
}

std::unique_ptr<action_t> make_scatter_foot(const action_args_t& args)
{
    return std::make_unique<scatter_foot_t>(args);
}

bool scatter_foot_t::reuses(horizontal_t cell) const
{
    return reuse_ && std::ranges::binary_search(reuse_cells_, cell);
}

void scatter_foot_t::prepare(std::int32_t count)
{
    placed_.reserve(static_cast<std::size_t>(count));
    sort_cells(reuse_cells_);
    token_ = std::make_shared<int>(0);
    presentation.suborders.push_back(std::make_unique<act::discard_object_t<2>>(token_));
    const std::int32_t effect = real_to_int(std::trunc(row.reals[0]));
    if (effect != 0 && effect != no_int_value)
        effect_ = std::make_shared<effect_t>(effect, user.unit->info_id(),
                                             user.unit->flags.bits);
}

spot_t scatter_foot_t::find_spot(const info::unitinf_t& kind, horizontal_t cell,
                                 stratum::dir_t dir)
{
    if (reuses(cell))
        return {cell, true};
    return scatter_any_t::find_spot(kind, cell, dir);
}

scatter_place_t scatter_foot_t::place(const info::unitinf_t& kind, horizontal_t spot)
{
    if (reuses(spot)) {
        const scatter_place_t target{spot, grown(stratum::grid_rect_t::square(spot), 1), true};
        throw_to(target, nullptr);
        return target;
    }
    auto object_token = std::make_shared<int>(0);
    const lower_ptr trap = make_lower(system, kind, spot, 0, 0, object_token);
    if (!trap)
        return {};
    placed_.push_back({trap, object_token});
    const scatter_place_t target{trap->position(), grown(trap->area(), 1), true};
    throw_to(target, object_token);
    return target;
}

void scatter_foot_t::throw_to(const scatter_place_t& target,
                              const std::shared_ptr<int>& object_token)
{
    if (!effect_)
        return;
    const auto& [effect, thrower, side] = *effect_;
    auto projectile = std::make_shared<act::projectile_t>();
    projectile->flags = static_cast<std::int32_t>(side);
    projectile->data_id = thrower;
    projectile->effect_row = effect;
    throws().push_back({.thrown = std::shared_ptr<const act::projectile_t>(projectile),
                        .timing = throw_mode_,
                        .arc_kind = effect_throw_kind,
                        .watch = token_,
                        .token = object_token,
                        .target = target.position});
}

bool scatter_foot_t::present_traps()
{
    if (placed_.empty())
        return false;
    for (const placed_trap_t& placed : placed_) {
        presentation.suborders.push_back(std::make_unique<act::discard_object_t<3>>(placed.token));
        if (!presentation.preloads)
            presentation.preloads = std::make_unique<std::vector<std::int32_t>>();
        presentation.preloads->push_back(placed.trap->info_id());
    }
    return true;
}

void scatter_foot_t::finish()
{
    const wstring_t text = scatter_text(text_id::traps, *user.unit, params[0]);
    tell(present_traps(), text);
}

void scatter_foot_t::adjust_rings(rings_t& rings, xorshift32_t& seed)
{
    shift_rings_inward(rings, seed);
}

void shift_rings_inward(rings_t& rings, xorshift32_t& seed)
{
    if (rings.empty() || rings.rbegin()->first <= rings.begin()->first)
        return;
    const std::int32_t smallest = rings.begin()->first;
    for (std::int32_t k = rings.rbegin()->first; k > smallest; --k) {
        std::vector<horizontal_t>& ring = rings[k];
        const auto moved = static_cast<std::size_t>(
            real_to_int(round_half_even(static_cast<double>(ring.size()) / 4.0)));
        if (moved == 0)
            continue;
        std::vector<horizontal_t>& inner = rings[k - 1];
        Xorshift::shuffle(seed, ring);
        inner.insert(inner.end(), ring.end() - static_cast<std::ptrdiff_t>(moved), ring.end());
        ring.resize(ring.size() - moved);
    }
}

std::vector<horizontal_t> scatter_foot_t::blocked_cells(rings_t& rings)
{
    std::vector<horizontal_t> blocked;
    for (const lower_ptr& object : system.lowers.objects()) {
        if (!object->as<ltrap_t>())
            continue;
        if (reuse_ && object->info_id() == params[0]) {
            reuse_cells_.push_back(object->position());
            continue;
        }
        remove_from_rings(rings, object->area());
        blocked.push_back(object->position());
    }
    sort_cells(reuse_cells_);
    return blocked;
}

// When the AI uses them

worth take_bomb_worth(const unit_t& user, const unit_t& /*target*/, const info::skillinf_t& row)
{
    std::int32_t count = 0;
    for (const unit_ptr& unit : user.system().units.all())
        if (unit->info_id() == row.params[0] && unit->is_hostile() && unit->is_alive())
            ++count;
    return count > row.params[3] ? worth::useless : worth::useful;
}

worth scatter_foot_worth(const unit_t& user, const unit_t& /*target*/, const info::skillinf_t& row)
{
    std::int32_t count = 0;
    for (const lower_ptr& object : user.system().lowers.objects())
        if (object->as<ltrap_t>() && object->info_id() == row.params[0])
            ++count;
    return count > row.params[3] ? worth::useless : worth::useful;
}

} // namespace pellmar::battle::logic
