#include "battle/logic/actions/move_actions.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/condition_suborders.h"
#include "battle/act/rule_suborders.h"
#include "battle/act/walk_orders.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/area_geometry.h"
#include "battle/logic/log_names.h"
#include "battle/logic/placement.h"
#include "battle/logic/walk_record.h"
#include "battle/system.h"
#include "battle/unit/hug.h"
#include "battle/unit/unit.h"
#include "data/info/ids.h"
#include "data/info/skill_row.h"

#include <cstdlib>
#include <vector>

namespace pellmar::battle::logic {
namespace {

/// A parameter, or 0 when the row leaves it out.
std::int32_t given(const info::skillinf_t& row, int param)
{
    return row.params[param] == no_int_value ? 0 : row.params[param];
}

/// The parameters of walk, dash and swap rows.
constexpr int count_param = 0;
constexpr int show_dash_param = 1;

/// The user is held by another unit, and cannot move.
constexpr std::int32_t held_text = 228;

/// Where a swap leaves its units while it tries their new cells.
constexpr horizontal_t off_grid{-100, -100};

bool is_held(const unit_t& unit)
{
    return unit.hold() == unit::hold_state::carrying;
}

/// The held user says that it cannot move.
void log_held(action_t& action)
{
    bt_text_t text = unit_text(held_text, *action.user.unit);
    text.skill(action.row.skill_id());
    act::push_show_log<3>(action.presentation, text.text());
}

void push_dash_actor(act::action_t& presentation, const unit_t& unit, stratum::dir_t dir,
                     bool regard)
{
    auto dash = std::make_unique<act::dash_actor_t>();
    dash->unit = unit.serial();
    dash->dir = dir;
    dash->cell = unit.position();
    dash->regard = regard;
    presentation.suborders.push_back(std::move(dash));
}

/// The party's places as a walk began, so that they can be put back.
struct party_snapshot_t {
    struct entry_t {
        unit_ptr unit;
        horizontal_t cell;
    };
    std::vector<entry_t> entries;

    explicit party_snapshot_t(const system_t& system)
    {
        for (const unit_ptr& unit : system.units)
            if (unit->in_party())
                entries.push_back({unit, unit->position()});
    }
};

/// The new coordinates of target and user on one axis of a swap.
std::pair<std::int32_t, std::int32_t> swap_axis(std::int32_t t0, std::int32_t t1, std::int32_t u0)
{
    if (t1 - t0 == 1)
        return {u0, t0};
    if (u0 < t0)
        return {u0, t1 - 1};
    if (u0 > t1 - 1)
        return {t0 + 1, t0};
    return {t0, u0};
}

/// A hold that carries `unit` ends before it is moved away.
void release_hold_of(act::action_t& presentation, unit_t& unit)
{
    const unit_ptr partner = unit::hug_partner(unit);
    if (!partner || !partner->has_condition(condition_id::hold))
        return;
    act::remove_hug_and_report_suborders(presentation, *partner);
    unit::break_hold(partner->hug ? *partner : unit);
}

} // namespace

unit_ptr registered_unit_at(const system_t& system, horizontal_t cell)
{
    for (const unit_ptr& unit : system.units)
        if (unit->area().contains(cell))
            return unit;
    return nullptr;
}

unit_ptr find_living_unit_at(const system_t& system, horizontal_t cell)
{
    for (const unit_ptr& unit : system.units)
        if (unit->is_alive() && unit->area().contains(cell))
            return unit;
    return nullptr;
}

bool walk_t::before_compute(target_states_t&)
{
    unit_t& walker = *user.unit;
    if (is_held(walker)) {
        log_held(*this);
        return false;
    }
    const horizontal_t origin = walker.position();
    const horizontal_t step = stratum::dir_offset(walker.dir);
    const std::int32_t n = given(row, count_param);

    horizontal_t plan = origin;
    for (std::int32_t i = 0; i < n; ++i) {
        if (!can_step_to(walker, own_step_mode(walker), plan + step))
            break;
        plan = plan + step;
    }
    while (plan != origin && registered_unit_at(system, plan))
        plan = plan - step;

    const party_snapshot_t snapshot(system);
    for (std::int32_t i = 0; i < n; ++i) {
        const horizontal_t next = walker.position() + step;
        if (can_step_to(walker, step_mode::strict, next)) {
            walker.move_to(next);
            continue;
        }
        const unit_ptr other = find_living_unit_at(system, next);
        if (!other)
            break;
        const horizontal_t other_cell = other->position();
        other->move_to(walker.position());
        if (!can_step_to(walker, step_mode::strict, next)) {
            other->move_to(other_cell);
            break;
        }
        walker.move_to(next);
    }

    std::map<serial_t, horizontal_t> displaced;
    if (chebyshev_distance(plan, origin) < chebyshev_distance(walker.position(), origin)) {
        plan = walker.position();
        for (const auto& [unit, cell] : snapshot.entries)
            if (unit->position() != cell && !unit->is_player())
                displaced[unit->serial()] = unit->position();
    }
    for (const auto& [unit, cell] : snapshot.entries)
        unit->move_to(cell);

    if (plan == origin)
        return false;
    user.walk = std::make_shared<walk_record_t>(walk_record_t{
        chebyshev_distance(origin, plan), true, origin, walker.dir, std::move(displaced)});
    return true;
}

bool dash_t::before_compute(target_states_t& targets)
{
    unit_t& dasher = *user.unit;
    if (is_held(dasher)) {
        log_held(*this);
        return !targets.empty();
    }
    const horizontal_t origin = dasher.position();
    const stratum::grid_rect_t& area = dasher.area();
    const std::int32_t w = area.width();
    const std::int32_t h = area.height();
    const stratum::dir_t d = dasher.dir;
    const std::int32_t count = given(row, count_param);
    horizontal_t step = stratum::dir_offset(d);
    if (count < 0)
        step = horizontal_t{} - step;

    horizontal_t pos = origin;
    for (std::int64_t i = 0; i < std::abs(std::int64_t{count}); ++i) {
        const horizontal_t next = pos + step;
        if (presentation.target_area.contains(next) ||
            !can_step_to(dasher, own_step_mode(dasher), next))
            break;
        pos = next;
        system.queues.dash_trail.push_back(
            {stratum::grid_rect_t{pos.x, pos.z, pos.x + w, pos.z + h}, false});
    }
    if (pos != origin) {
        dasher.move_to(pos);
        dasher.dir = d;
        presentation.user.shown_area = dasher.area();
        if (given(row, show_dash_param) != 0)
            push_dash_actor(presentation, dasher, d, dasher.is_player());
        push_moved_object(dasher);
        pull_hold_partner_for(presentation, dasher);
        if (dasher.is_player())
            resolve_crowding(step);
    }
    return !targets.empty();
}

void dash_t::resolve_crowding(horizontal_t step)
{
    unit_t& dasher = *user.unit;
    std::vector<unit_ptr> live;
    for (const unit_ptr& unit : system.units)
        if (unit->is_alive())
            live.push_back(unit);
    const auto crowded = [&](const unit_t& unit) {
        if (unit.position() == dasher.position())
            return true;
        for (const unit_ptr& other : live)
            if (other.get() != &unit && other->position() == unit.position())
                return true;
        return false;
    };
    std::map<serial_t, unit_ptr> pushed;
    for (std::size_t i = 0; i < live.size(); ++i) {
        unit_t& unit = *live[i];
        if (&unit == &dasher || !crowded(unit))
            continue;
        const horizontal_t back = unit.position() - step;
        if (!can_step_to(unit, step_mode::floor_only, back))
            continue;
        unit.move_to(back);
        pushed.emplace(unit.serial(), live[i]);
        for (act::subject_t& subject : presentation.subjects)
            if (subject.id == unit.serial())
                subject.shown_area = unit.area();
        i = static_cast<std::size_t>(-1);
    }
    for (const auto& [serial, unit] : pushed) {
        push_dash_actor(presentation, *unit, unit->dir, false);
        push_moved_object(*unit);
    }
}

bool swap_t::can_swap(const unit_t& user, const unit_t& target)
{
    return &user != &target && !target.is_no_real_target() && !is_held(user) && !is_held(target) &&
           areas_adjacent(user.area(), target.area()) && user.row().size == 1;
}

swap_cells_t swap_t::swap_positions(unit_t& user, unit_t& target)
{
    const stratum::grid_rect_t& t = target.area();
    const horizontal_t u = user.position();
    const auto [tx, ux] = swap_axis(t.x0, t.x1, u.x);
    const auto [tz, uz] = swap_axis(t.z0, t.z1, u.z);
    swap_cells_t cells{{tx, tz}, {ux, uz}, false};

    const horizontal_t user_cell = user.position();
    const horizontal_t target_cell = target.position();
    user.move_to(off_grid);
    target.move_to(off_grid);
    const system_t& system = user.system();
    cells.valid = can_place_at(placement_t::of(system, user.row()), cells.user) &&
                  can_place_at(placement_t::of(system, target.row()), cells.target);
    user.move_to(user_cell);
    target.move_to(target_cell);
    return cells;
}

worth swap_t::usable(unit_t& user, unit_t& target)
{
    return can_swap(user, target) && swap_positions(user, target).valid ? worth::useful
                                                                        : worth::useless;
}

bool swap_t::apply(act::subject_t& subject, act::actor_state_t& target_state)
{
    unit_t& mover = *user.unit;
    unit_t& target = *target_state.unit;
    if (!can_swap(mover, target) || in_shelter(target_state))
        return false;
    const swap_cells_t cells = swap_positions(mover, target);

    if (!cells.valid)
        return false;
    const stratum::dir_t d =
        given(row, count_param) == 0
            ? stratum::vector_to_dir(stratum::grid_point_t{target.centre().x - mover.centre().x,
                                                           target.centre().z - mover.centre().z})
            : mover.dir;

    if (cells.user != mover.position()) {
        mover.move_to(cells.user);
        mover.dir = d;
        presentation.user.settle_dir = d;
        presentation.user.shown_area = mover.area();
        presentation.user.swapped = true;
        if (given(row, show_dash_param) != 0)
            push_dash_actor(presentation, mover, d, mover.is_player());
        push_moved_object(mover);
        pull_hold_partner_for(presentation, mover);
    }
    if (cells.target != target.position()) {
        release_hold_of(presentation, target);
        target.move_to(cells.target);
        target.dir = stratum::opposite_dir(d);
        subject.dir = target.dir;
        subject.shown_area = target.area();
        push_moved_object(target);
    }
    return true;
}

worth swap_worth(const unit_t& user, const unit_t& target, const info::skillinf_t&)
{
    // The test moves both units for a moment, and puts them back.
    return swap_t::usable(const_cast<unit_t&>(user), const_cast<unit_t&>(target));
}

} // namespace pellmar::battle::logic
