// A unit that a use turns into another, changes into other kinds or splits in two gives way to
// the new units: they are placed round it while it stands aside, and it leaves the floor only
// when at least one of them came.

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/actor_suborders.h"
#include "battle/act/rule_suborders.h"
#include "battle/act/screen_suborders.h"
#include "battle/floor_creation.h"
#include "battle/interface/interface.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/actions/attack_pick.h"
#include "battle/logic/area_geometry.h"
#include "battle/logic/deaths.h"
#include "battle/logic/log_names.h"
#include "battle/logic/placement.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/use_records.h"
#include "battle/logic/warping.h"
#include "battle/system.h"
#include "battle/unit_registry.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/passive_queries.h"
#include "corex/format.h"
#include "data/info/passive_row.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace pellmar::battle::logic {
namespace {

namespace text {
inline constexpr std::int32_t kind_change = 113;
inline constexpr std::int32_t split = 163;
inline constexpr std::int32_t transform = 170;
} // namespace text

/// Hit points at which a value counts as full.
constexpr double full_hp = 99999.0;

struct replacement_t {
    act::action_t& order;
    unit_t& old;
    token_t token = std::make_shared<int>(0);
    stratum::dir_t search_dir;
    std::int32_t old_status = 0;
    unit_list_t spawned;
};

replacement_t begin_replacement(act::action_t& order, act::subject_t& subject, unit_t& old)
{
    return {order, old, std::make_shared<int>(0), turned_around(old.dir), subject.hits, {}};
}

/// Places and makes one unit of `kind` from `start`; null when there was no room.
enemy_ptr spawn_kind(replacement_t& r, const info::unitinf_t& kind, horizontal_t start)
{
    system_t& battle = r.old.system();
    const place_result_t place =
        find_place_near(start, r.search_dir, placement_t::of(battle, kind));
    if (!place.found)
        return nullptr;
    enemy_request_t request{.position = place.position,
                            .dir = r.old.dir,
                            .mode = level_mode::as_given,
                            .level = r.old.level(),
                            .boss = r.old.is_boss(),
                            .marked = r.old.flags.has(unit_flag::mutant),
                            .actor_target = Interface::watch_t(r.token)};
    return make_enemy(battle, kind, request).enemy;
}

/// What every new unit shares: the old one's conditions, a subject of its own, its badges, and
/// its place among the arrivals.
void adopt(replacement_t& r, const enemy_ptr& unit)
{
    if (&unit->conditions() != &r.old.conditions())
        unit->copy_conditions_from(r.old);
    act::subject_t& subject = find_or_add_subject(r.order, *unit);
    subject.hits = r.old_status;
    if (!unit->conditions().empty()) {
        auto badges = std::make_unique<act::actor_condition_so>();
        badges->unit = unit->serial();
        badges->badges = unit->collect_conditions();
        badges->modifiers = condition_auras(*unit);
        r.order.suborders.push_back(std::move(badges));
    }
    unit->system().queues.arrivals.push_back(unit);
    r.spawned.push_back(unit);
}

/// Sets a new unit's hit points, full when its maximum does not reach them.
void set_new_hp(enemy_unit_t& unit, double hp)
{
    const double maximum = unit.row().explosive ? 1.0 : unit.max_hp();
    unit.set_hp(hp, maximum <= hp);
}

/// The old unit no longer stands, once another came in its place.
void retire_old(replacement_t& r)
{
    find_or_add_subject(r.order, r.old).fate = removed_word;
}

double start_hp(const unit_t& old)
{
    return std::max(1.0, old.capped_value());
}

void log_name(act::action_t& order, std::int32_t text_id, const unit_t& unit)
{
    act::push_show_log<4>(order, unit_text(text_id, unit).text());
}

/// A shake of the camera for a unit of `size` cells a side.
void shake_for(act::action_t& order, std::int32_t size)
{
    const double amount = std::clamp(size - 2, 0, 1) * 0.5 + 0.5;
    push_shake(order, amount, amount, true, 0.0);
}

void push_sound(act::action_t& order, wstring_t name, float volume)
{
    auto sound = std::make_unique<act::sound_so>();
    sound->name = std::move(name);
    sound->volume = volume;
    sound->late = true;
    order.suborders.push_back(std::move(sound));
}

/// The sound that a change of kind plays, from the passive row that called for it; 0 for none.
std::int32_t kind_change_sound(const attack_pick_t& plan)
{
    return plan.passive ? plan.passive->arg_a : 0;
}

/// Which of the tried start cells, for a new kind smaller than the old unit, comes closest to
/// the old unit and then to the user.
struct start_rank_t {
    std::int32_t to_old = 0;
    std::int32_t to_user = 0;
    std::int32_t to_user_steps = 0;

    auto operator<=>(const start_rank_t&) const = default;
};

/// The least |dx| + |dz| between a corner cell of `a` and one of `b`.
std::int32_t corner_steps(const stratum::grid_rect_t& a, const stratum::grid_rect_t& b)
{
    const auto corners = [](const stratum::grid_rect_t& r) {
        const horizontal_t f = r.first();
        const horizontal_t l = r.last();
        return std::array<horizontal_t, 4>{f, horizontal_t{l.x, f.z}, horizontal_t{f.x, l.z}, l};
    };
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (const horizontal_t p : corners(a))
        for (const horizontal_t q : corners(b))
            best = std::min(best, std::abs(std::int64_t{p.x} - q.x) + std::abs(std::int64_t{p.z} - q.z));
    return static_cast<std::int32_t>(std::min<std::int64_t>(best, std::numeric_limits<std::int32_t>::max()));
}

horizontal_t smaller_kind_start(replacement_t& r, const info::unitinf_t& kind,
                                const stratum::grid_rect_t& old_area)
{
    const stratum::grid_rect_t& user_area = r.order.user.area;
    const std::int32_t room = old_area.width() - kind.size;
    horizontal_t best = old_area.first();
    std::optional<start_rank_t> best_rank;
    for (std::int32_t z = old_area.z0; z <= old_area.z0 + room; ++z) {
        for (std::int32_t x = old_area.x0; x <= old_area.x0 + room; ++x) {
            const place_result_t place = find_place_near(
                {x, z}, r.search_dir, placement_t::of(r.old.system(), kind));
            if (!place.found)
                continue;
            const auto area = stratum::grid_rect_t::square(place.position, kind.size);
            const start_rank_t rank{area_distance(area, old_area), area_distance(area, user_area),
                                    corner_steps(area, user_area)};
            if (!best_rank || rank < *best_rank) {
                best_rank = rank;
                best = {x, z};
            }
        }
    }
    return best;
}

} // namespace

void apply_transform(act::action_t& order, act::subject_t& subject, act::actor_state_t& record)
{
    if (!record.transform_row)
        return;
    unit_t& old = *record.unit;
    replacement_t r = begin_replacement(order, subject, old);
    const double hp = start_hp(old);
    {
        const position_guard_t back(old);
        const horizontal_t start = old.position();
        old.move_to({0, 0});
        if (const enemy_ptr unit = spawn_kind(r, *record.transform_row, start)) {
            adopt(r, unit);
            set_new_hp(*unit, hp);
            push_show_hp(order, *unit, unit->capped_value(), unit->max_hp(), unit->is_in_pinch(),
                         true);
        }
    }
    if (r.spawned.empty())
        return;
    retire_old(r);
    auto erase = std::make_unique<act::erase_actors_t>();
    erase->units = {old.serial()};
    erase->holder = r.token;
    erase->late = true;
    erase->dust = old.size();
    order.suborders.push_back(std::move(erase));
    log_name(order, text::transform, *r.spawned.front());
}

void apply_kind_change(act::action_t& order, act::subject_t& subject, act::actor_state_t& record)
{
    if (!record.split_plan || record.split_plan->rows.empty())
        return;
    const attack_pick_t& plan = *record.split_plan;
    unit_t& old = *record.unit;
    replacement_t r = begin_replacement(order, subject, old);
    {
        const position_guard_t back(old);
        const stratum::grid_rect_t old_area = old.area();
        old.move_to({0, 0});
        const info::unitinf_t& first = *plan.rows.front();
        horizontal_t start = first.size < old_area.width()
                                 ? smaller_kind_start(r, first, old_area)
                                 : old_area.first();
        for (const info::unitinf_t* kind : plan.rows) {
            const enemy_ptr unit = kind ? spawn_kind(r, *kind, start) : nullptr;
            if (!unit)
                continue;
            const bool first_spawned = r.spawned.empty();
            adopt(r, unit);
            if (first_spawned && unit->size() > 1) {
                const horizontal_t step = stratum::dir_offset(r.search_dir);
                start = {start.x + step.x * (unit->size() - 1), start.z + step.z * (unit->size() - 1)};
            }
        }
    }
    if (r.spawned.empty())
        return;
    if (plan.factor < 1.0) {
        for (const unit_ptr& unit : r.spawned) {
            const double value = std::max(1.0, unit->max_hp() * plan.factor);
            unit->set_hp(value >= full_hp ? unit->max_hp() : value);
        }
    }
    retire_old(r);
    if (old.system().facade().is_busy(old.serial()))
        push_shows_so<3>(order, {{old.serial(), r.token}}, true, true, -2);
    else
        remove_actor_with(old.system(), old.serial(), Interface::watch_t(r.token));
    push_erase_actor(order, old.serial(), r.token, true);
    log_name(order, text::kind_change, old);
    if (old.size() > 1)
        shake_for(order, old.size());
    if (const std::int32_t cry = kind_change_sound(plan))
        push_sound(order, format_text(u"sc%03d", cry),
                   static_cast<float>(std::clamp((old.size() - 1) * 0.5, 0.0, 1.0) * 0.25 + 0.75));
}

void apply_split(act::action_t& order, act::subject_t& subject, act::actor_state_t& record)
{
    if (!record.spawn_plan || record.spawn_plan->rows.empty())
        return;
    unit_t& old = *record.unit;
    replacement_t r = begin_replacement(order, subject, old);
    const double hp = std::max(1.0, std::floor((start_hp(old) + 1.0) * 0.5));
    {
        const position_guard_t back(old);
        const horizontal_t start = old.position();
        old.move_to({0, 0});
        for (const info::unitinf_t* kind : record.spawn_plan->rows) {
            const enemy_ptr unit = kind ? spawn_kind(r, *kind, start) : nullptr;
            if (!unit)
                continue;
            adopt(r, unit);
            set_new_hp(*unit, hp);
            push_show_hp(order, *unit, unit->capped_value(), unit->max_hp(), unit->is_in_pinch(),
                         true);
        }
    }
    if (r.spawned.empty())
        return;
    retire_old(r);
    push_erase_actor(order, old.serial(), r.token, true);
    log_name(order, text::split, old);
    std::int32_t largest = 1;
    for (const unit_ptr& unit : r.spawned)
        largest = std::max(largest, unit->size());
    if (largest > 1) {
        shake_for(order, largest);
        push_sound(order, u"sc165", 1.0f);
    }
}

} // namespace pellmar::battle::logic
