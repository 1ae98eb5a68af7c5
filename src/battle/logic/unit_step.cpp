// One cell of a unit's walk: the direction that its passives turn the request into, the move on
// the grid, whether the step ends the player's walk, and the order that shows it.

#include "battle/logic/unit_step.h"

#include "battle/act/walk_orders.h"
#include "battle/driver/main.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/area_geometry.h"
#include "battle/logic/placement.h"
#include "battle/logic/range_projection.h"
#include "battle/logic/target_tests.h"
#include "battle/occupancy.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit.h"
#include "battle/unit/valet_unit.h"
#include "corex/app_settings.h"
#include "data/config/bt_config.h"
#include "data/info/skill_row.h"
#include "data/state/dungeon.h"

#include <cmath>
#include <limits>

namespace pellmar::battle::logic {

namespace {

using stratum::dir_t;

/// The configuration entries of the confusion rolls.
constexpr int confused_turn_entry = 32;
constexpr int confused_stumble_entry = 33;
constexpr float usual_confusion_chance = 0.5f;
/// The floor object that never stops a walk.
constexpr std::int32_t silent_object_id = 1014;
/// How near a threat must come to count, and how far a step may shy away from it.
constexpr std::int32_t threat_distance = 4;

/// A step in the opposite sense wraps round: (d + k) mod 8 is always a direction.
dir_t wrap_dir(dir_t d, std::int32_t k)
{
    return static_cast<dir_t>(static_cast<std::uint32_t>(d + k) & 7u);
}

stratum::grid_rect_t area_at(const unit_t& unit, horizontal_t origin)
{
    return stratum::grid_rect_t::square(origin, unit.size());
}

xorshift32_t& first_generator()
{
    return data::dungeon_stream(data::stream::confusion);
}

xorshift32_t& second_generator()
{
    return data::dungeon_stream(data::stream::confused_direction);
}

/// Whether the battle's driver holds commands that the player has queued.
bool driver_holds_commands(const system_t& battle)
{
    const std::shared_ptr<main_t> driver = battle.progress.driver.lock();
    return driver && driver->holds_pending_commands();
}

/// 1. A confused unit may stumble, or walk off in a random direction. Nullopt: it stumbled.
std::optional<dir_t> confused_dir(unit_t& unit, dir_t d)
{
    if (unit.is_player() && driver_holds_commands(unit.system()))
        return d;
    const float turn_chance = btconfig_float(confused_turn_entry, usual_confusion_chance);
    if (!Xorshift::bernoulli(first_generator(), turn_chance))
        return d;
    const float stumble = btconfig_float(confused_stumble_entry, usual_confusion_chance);
    if (Xorshift::bernoulli(second_generator(), stumble))
        return std::nullopt;
    const std::int32_t r = Xorshift::uniform_int(second_generator(), 0, 7);
    for (std::int32_t k = 0; k < 8; ++k) {
        const dir_t e = wrap_dir(r, k);
        if (e != unit.dir && can_step_dir(unit, e, step_mode::normal))
            return e;
    }
    return d;
}

/// 2. A veering unit steps to one side of the request, when it may.
dir_t veered_dir(unit_t& unit, std::int32_t mode, std::int32_t avoid_markers, dir_t d)
{
    if (mode != 1 && !Xorshift::bernoulli(first_generator(), 0.5))
        return d;
    const std::int32_t side = Xorshift::bernoulli(second_generator(), 0.5) ? -1 : 1;
    system_t& battle = unit.system();
    const player_ptr player = battle.active_player();
    const bool avoids = avoid_markers == 1 && !marker_object_cells(battle).empty();
    for (const std::int32_t s : {side, -side}) {
        const dir_t e = wrap_dir(d, s);
        if (!can_step_dir(unit, e, step_mode::normal))
            continue;
        const stratum::grid_rect_t moved = unit.area().moved(stratum::dir_offset(e));
        if (unit.is_companion() && player && !areas_adjacent(moved, player->area()))
            continue;
        if (avoids && rect_has_marker_object(battle, moved))
            continue;
        return e;
    }
    return d;
}

struct threat_pair_t {
    const info::skillinf_t* row;
    const unit_t* unit;
};

/// The units whose basic attacks could reach the mover where it means to go.
std::vector<threat_pair_t> collect_threat_pairs(const unit_t& mover,
                                                const stratum::grid_rect_t& planned)
{
    const system_t& battle = mover.system();
    const std::int32_t mover_room = room_of(battle, mover.position());
    const player_ptr player = battle.active_player();
    const std::int32_t player_room = player ? room_of(battle, player->position()) : -1;
    std::vector<threat_pair_t> pairs;
    const auto consider = [&](const unit_t& u) {
        const std::int32_t room = player ? player_room : room_of(battle, u.position());
        if (point_area_distance(u.position(), planned) > threat_distance || room != mover_room)
            return;
        if (const info::skillinf_t* row = u.attack_band().row)
            pairs.push_back({row, &u});
    };
    if (player)
        consider(*player);
    // Only the companions that stand: one that has fallen, though still registered, strikes
    // nobody, so that no enemy shies from its cell.
    for (const valet_ptr& companion : battle.companions.list(true))
        consider(*companion);
    return pairs;
}

bool threatened_at(unit_t& mover, horizontal_t origin, const std::vector<threat_pair_t>& pairs)
{
    mover.move_to(origin);
    for (const threat_pair_t& pair : pairs) {
        if (!relation_ok(*pair.unit, mover, pair.row->relation_mode()))
            continue;
        const offset_list_t reach = unit_reach_cells(*pair.unit);
        if (target_in_reach(*pair.unit, mover.area(), pair.row->widen, reach))
            return true;
    }
    return false;
}

/// 3. A unit that avoids threats steps aside from a cell that an opponent reaches.
dir_t unthreatened_dir(unit_t& unit, dir_t d)
{
    const system_t& battle = unit.system();
    const horizontal_t origin = unit.position();
    const stratum::grid_rect_t planned = unit.area().moved(stratum::dir_offset(d));
    const std::vector<threat_pair_t> pairs = collect_threat_pairs(unit, planned);
    const player_ptr player = battle.active_player();
    // A step aside never ends in the way into a room.
    const placement_t rules = placement_t::of(battle, unit.row(), true);
    auto& ai = static_cast<npc_unit_t&>(unit).get_ai();
    dir_t chosen = d;
    for (const threat_pair_t& pair : pairs) {
        if (!threatened_at(unit, planned.first(), pairs))
            continue;
        const horizontal_t reference = player ? player->position() : pair.unit->position();
        const std::int32_t d0 = point_area_distance(reference, planned);
        bool found = false;
        for (const std::int32_t k : {1, 2}) {
            std::vector<dir_t> open;
            for (const std::int32_t signed_k : {k, -k}) {
                const dir_t e = stratum::is_dir(d) ? wrap_dir(d, signed_k) : stratum::dir::none;
                const horizontal_t to = origin + stratum::dir_offset(e);
                if (point_area_distance(reference, area_at(unit, to)) > d0)
                    continue;
                if (!can_place_at(rules, to) || threatened_at(unit, to, pairs))
                    continue;
                open.push_back(e);
            }
            if (!open.empty()) {
                Xorshift::shuffle(ai.move_stream, open);
                chosen = open.front();
                found = true;
                break;
            }
        }
        if (found)
            break;
    }
    unit.move_to(origin);
    return chosen;
}

bool avoids_threats_here(const unit_t& unit, std::int32_t avoid_markers)
{
    return unit.is_hostile() && avoid_markers == 0 &&
           unit.has_passive(info::passive::avoids_threats) && unit.as<npc_unit_t>() &&
           room_of(unit.system(), unit.position()) != stratum::no_room;
}

/// The unit that last stood by the player's walk; it is tried first next time.
std::weak_ptr<unit_t>& cached_watcher()
{
    static std::weak_ptr<unit_t> watcher;
    return watcher;
}

bool watch_test(const unit_t& w, const stratum::grid_rect_t& search, horizontal_t origin)
{
    return w.is_alive() && w.area().overlaps(search) && !w.is_concealed() &&
           point_area_distance(origin, w.area()) < 2;
}

/// 6. Whether the player's walk stops beside what it has come to.
bool walk_stops(const unit_t& unit)
{
    const system_t& battle = unit.system();
    const horizontal_t origin = unit.position();
    const stratum::grid_rect_t search = unit.area().grown(1);
    const bool near_object = battle.lowers.any_lower_in_area(search, [&](lower_t& object) {
        if (object.info_id() == silent_object_id)
            return false;
        if (const auto* trap = object.as<ltrap_t>(); trap && trap->hidden)
            return false;
        return point_area_distance(origin, object.area()) <= 1;
    });
    if (near_object)
        return true;
    std::weak_ptr<unit_t>& cache = cached_watcher();
    const unit_ptr cached = cache.lock();
    if (cached && watch_test(*cached, search, origin))
        return true;
    for (const unit_ptr& w : battle.units.all()) {
        if (w->is_hostile() && w != cached && watch_test(*w, search, origin)) {
            cache = w;
            return true;
        }
    }
    cache.reset();
    return false;
}

} // namespace

grid_step_t::grid_step_t(horizontal_t origin, std::int32_t dir) : dir(dir)
{
    const horizontal_t to = origin + stratum::dir_offset(dir);
    x = to.x;
    z = to.z;
    cell = stratum::grid_index(to);
}

bool step_unit(order_list_t& orders, unit_t& unit, std::int32_t mode, std::int32_t avoid_markers,
               std::int32_t dir, bool no_confusion)
{
    dir_t d = dir;
    if (unit.has_passive(info::passive::confused) && !no_confusion) {
        const std::optional<dir_t> taken = confused_dir(unit, d);
        if (!taken)
            return true;
        d = *taken;
    } else if (unit.has_passive(info::passive::veers) && mode != 2) {
        d = veered_dir(unit, mode, avoid_markers, d);
    } else if (avoids_threats_here(unit, avoid_markers)) {
        d = unthreatened_dir(unit, d);
    }

    unit.dir = d;
    unit.move_to(unit.position() + stratum::dir_offset(d));

    auto order = std::make_shared<act::move_t>();
    order->unit = unit.serial();
    order->dest = unit.position();
    order->dir = d;
    const std::int32_t frames = unit.row().step_frames;
    order->step_time = frames == 0 ? std::numeric_limits<double>::quiet_NaN() : frames / 30.0;
    order->lead = unit.is_player();
    if (unit.is_player()) {
        order->follow = unit.serial();
        const bool stops = AppSettings.BtlSkipEnable == 0 && walk_stops(unit);
        const bool queued = driver_holds_commands(unit.system());
        order->busy = stops && !queued;
        order->speed = queued ? 2 : 0;
    } else {
        order->speed = mode != 0 ? 1 : 0;
    }
    orders.push_back(std::move(order));
    return true;
}

std::vector<grid_step_t> shuffled_steps(const unit_t& unit)
{
    std::vector<grid_step_t> steps;
    steps.reserve(8);
    for (dir_t d = 0; d < 8; ++d)
        steps.emplace_back(unit.position(), d);
    auto& ai = unit.get_logic_log();
    if (auto* record = dynamic_cast<ai_t*>(&ai))
        Xorshift::shuffle(record->move_stream, steps);
    return steps;
}

std::int32_t try_steps(order_list_t& orders, unit_t& unit, std::int32_t mode,
                       std::int32_t avoid_markers, const std::vector<grid_step_t>& steps,
                       std::int32_t rule)
{
    const step_mode test = rule == 3 ? step_mode::strict : step_mode::normal;
    for (const grid_step_t& step : steps) {
        if (step.dir == -1)
            return -1;
        if (can_step_dir(unit, step.dir, test)) {
            step_unit(orders, unit, mode, avoid_markers, step.dir, false);
            return 1;
        }
    }
    return 0;
}

bool try_steps_for_mode(order_list_t& orders, unit_t& unit, std::int32_t mode,
                        std::int32_t avoid_markers, const std::vector<grid_step_t>& steps)
{
    return try_steps(orders, unit, mode, avoid_markers, steps, mode == 2 ? 3 : 0) != 0;
}

} // namespace pellmar::battle::logic
