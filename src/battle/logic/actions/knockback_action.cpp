#include "battle/logic/actions/knockback_action.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/condition_suborders.h"
#include "battle/act/rule_suborders.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/area_geometry.h"
#include "battle/logic/log_names.h"
#include "battle/logic/placement.h"
#include "battle/logic/target_tests.h"
#include "battle/logic/unit_lists.h"
#include "battle/system.h"
#include "battle/unit/hug.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit.h"
#include "corex/numbers.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/ids.h"
#include "data/info/skill_row.h"

#include <algorithm>
#include <limits>

namespace pellmar::battle::logic {
namespace {

/// A parameter, or 0 when the row leaves it out.
std::int32_t given(const info::skillinf_t& row, int param)
{
    return row.params[param] == no_int_value ? 0 : row.params[param];
}

/// The parameters of a knock-back row.
constexpr int count_param = 0; ///< 0 throws away from the user, else the way the user faces.
constexpr int distance_param = 1;
constexpr int turn_back_param = 2;

namespace text {
enum : std::int32_t {
    party_thrown = 204,
    other_thrown = 205,
    pushed = 206, ///< Also: hit something.
    wall = 207,
    after_crash = 208,
    damage = 14,
};
}

/// The voices of a unit that falls to a crash, by whether the thrower was on its side.
constexpr std::int32_t same_side_fall = 0x10;
constexpr std::int32_t other_side_fall = 0x11;
/// The voice of a unit pushed along by another.
constexpr std::int32_t pushed_voice = 12;

/// Death reasons of a crash.
constexpr std::int32_t reason_special = 5;
constexpr std::int32_t reason_ordinary = 0;

bool is_held(const unit_t& unit)
{
    return unit.hold() == unit::hold_state::carrying;
}

bool can_be_pushed(const unit_t& unit)
{
    return unit.is_alive() && !unit.row().scenery && !is_held(unit) &&
           !unit.has_passive(info::passive::immovable);
}

/// Any floor cell under `area` that is wall; off the floor there is none.
bool meets_wall(const system_t& system, const stratum::grid_rect_t& area)
{
    for (const horizontal_t cell : area)
        if (stratum::grid_index(cell) != stratum::no_grid && is_wall_cell(system, cell))
            return true;
    return false;
}

/// The kind-7 passives count only by their lowest and highest rates.
double bound_sum(const unit_t& unit)
{
    double lowest = 0.0;
    double highest = 0.0;
    unit.any_passive(info::passive::damage_taken_bound, [&](const info::passiveinf_t& record) {
        if (record.rate < 0.0f)
            lowest = std::min(lowest, double{record.rate});
        else
            highest = std::max(highest, double{record.rate});
        return false;
    });
    return lowest + highest;
}

int crash_ratio_entry(const unit_t& unit)
{
    namespace entry = config::entry;
    if (unit.is_player())
        return entry::knockback_ratio_player;
    if (unit.is_companion())
        return entry::knockback_ratio_companion;
    return unit.is_boss() ? entry::knockback_ratio_boss : entry::knockback_ratio_enemy;
}

/// Whether some subject's chain of pushed units already names `unit`.
bool already_pushed(const act::action_t& presentation, serial_t unit)
{
    for (const act::subject_t& subject : presentation.subjects)
        for (const act::pileup_t* p = subject.next.get(); p; p = p->next.get())
            if (p->id == unit)
                return true;
    return false;
}

void link_pileup(act::subject_t& subject, std::shared_ptr<act::pileup_t> pileup)
{
    act::pre_subject_t* tail = &subject;
    while (tail->next)
        tail = tail->next.get();
    pileup->chained = true;
    tail->next = std::move(pileup);
}

/// A hold that carries `unit` ends before it is thrown.
void release_hold_of(act::action_t& presentation, unit_t& unit)
{
    const unit_ptr partner = unit::hug_partner(unit);
    if (!partner || !partner->has_condition(condition_id::hold))
        return;
    act::remove_hug_and_report_suborders(presentation, *partner);
    unit::break_hold(partner->hug ? *partner : unit);
}

using queue_t = std::vector<unit_t*>;

/// One attempt of the entry at `index` to step; the index of the next entry to try.
std::size_t try_step(system_t& system, queue_t& queue, std::size_t index, horizontal_t step,
                     slide_t& slide, bool& moved)
{
    unit_t& u = *queue[index];
    const horizontal_t next = u.position() + step;
    if (can_step_to(u, step_mode::strict, next)) {
        slide.start.try_emplace(u.serial(), u.shared_self(), u.position());
        u.move_to(next);
        slide.involved.emplace(u.serial(), u.shared_self());
        slide.collided.erase(u.serial());
        queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(index));
        moved = true;
        return index;
    }
    const stratum::grid_rect_t placed = stratum::grid_rect_t::square(next, u.row().size);
    if (meets_wall(system, placed)) {
        slide.collided.try_emplace(u.serial(), nullptr);
        return index + 1;
    }
    std::size_t own = index;
    bool first = true;
    bool pushable = false;
    unit_ptr obstacle;
    for (const unit_ptr& w : system.units) {
        if (w.get() == &u || !w->area().overlaps(placed))
            continue;
        if (!can_be_pushed(*w)) {
            obstacle = w;
            continue;
        }
        pushable = true;
        if (std::ranges::find(queue, w.get()) != queue.end())
            continue;
        std::size_t k = 1;
        if (first) {
            const auto later = std::remove(queue.begin() + static_cast<std::ptrdiff_t>(own) + 1,
                                           queue.end(), &u);
            k += static_cast<std::size_t>(queue.end() - later);
            queue.erase(later, queue.end());
            first = false;
        }
        queue.insert(queue.begin() + static_cast<std::ptrdiff_t>(own), k, w.get());
        own += k;
    }
    if (pushable)
        slide.collided.erase(u.serial());
    else if (obstacle)
        slide.collided.try_emplace(u.serial(), obstacle);
    // Whoever was put ahead moves in this same pass.
    return own == index ? index + 1 : index;
}

} // namespace

knockback_t::revive_guard_t::revive_guard_t(system_t& system, const unit_set_t& dead)
    : system_(system)
{
    for (const auto& [serial, unit] : dead) {
        saved_.emplace_back(unit, unit->hp());
        unit->set_hp(1.0);
        if (!system.units.by_serial(serial)) {
            system.units.insert(unit);
            entered_.push_back(serial);
        }
    }
}

knockback_t::revive_guard_t::~revive_guard_t()
{
    for (const auto& [unit, hp] : saved_)
        unit->set_hp(hp);
    for (const serial_t serial : entered_)
        system_.units.erase(serial);
}

void knockback_t::after_compute(target_states_t& targets, use_progress)
{
    unit_set_t dead;
    for (const auto& state : targets)
        if (state->unit->hp() < 1.0)
            dead.emplace(state->unit->serial(), state->unit);
    std::vector<unit_ptr> thrown;
    for (const auto& state : targets) {
        const auto found = std::find_if(
            presentation.subjects.rbegin(), presentation.subjects.rend(),
            [&](const act::subject_t& s) { return s.id == state->unit->serial(); });
        if (found == presentation.subjects.rend())
            continue;
        thrown.push_back(state->unit);
        knock_target(*found, *state, dead);
    }
    if (given(row, turn_back_param) == 0)
        return;
    for (const unit_ptr& unit : thrown) {
        unit->dir = stratum::opposite_dir(unit->dir);
        const auto found = std::find_if(
            presentation.subjects.rbegin(), presentation.subjects.rend(),
            [&](const act::subject_t& s) { return s.id == unit->serial(); });
        if (found != presentation.subjects.rend())
            found->dir = unit->dir;
    }
}

bool knockback_t::knock_target(act::subject_t& subject, act::actor_state_t& state,
                               unit_set_t& dead)
{
    unit_t& target = *state.unit;
    if (subject.hits < 2 || target.row().scenery || is_held(target) ||
        target.has_passive(info::passive::immovable) ||
        already_pushed(presentation, target.serial()))
        return false;
    release_hold_of(presentation, target);

    slide_t slide;
    const stratum::dir_t dir = knock(*user.unit, target, row, slide, dead, nullptr);
    const stratum::dir_t face = stratum::opposite_dir(dir);
    const bool ours = target.in_party();
    act::push_show_log<6>(
        presentation, unit_text(ours ? text::party_thrown : text::other_thrown, target).text());
    subject.shown_area = target.area();
    // The target turns to face the user as the presentation shows it, so that turning it back
    // leaves it facing the way it was thrown.
    if (stratum::is_dir(face))
        target.dir = face;
    subject.dir = face;

    slide.involved.erase(target.serial());
    std::vector<unit_ptr> others;
    for (const auto& [serial, unit] : slide.involved)
        others.push_back(unit);
    order_by_distance_from(others, target.centre());
    for (const unit_ptr& u : others) {
        u->dir = face;
        const auto started = slide.start.find(u->serial());
        const horizontal_t from = started != slide.start.end() ? started->second.second
                                                                : u->position();
        auto pileup = std::make_shared<act::pileup_t>(
            *u, u->dir, stratum::grid_rect_t::square(from, u->size()), u->area(),
            u->row().voiced ? pushed_voice : 0);
        act::pileup_t& record = *pileup;
        link_pileup(subject, std::move(pileup));
        act::push_show_log<6>(presentation, unit_text(text::pushed, *u).text());
        collision_damage(subject, target, dead);
        collision_damage(record, *u, dead);
        act::push_show_log<6>(presentation, bt_text_expand(text::after_crash).text());
        push_moved_object(*u);
    }
    if (const auto hit = slide.collided.find(target.serial()); hit != slide.collided.end()) {
        if (!hit->second) {
            bt_text_t line = bt_text_expand(text::wall);
            line.colour(user.unit->in_party() ? text_colour::party : text_colour::enemy);
            act::push_show_log<6>(presentation, line.text());
        } else {
            act::push_show_log<6>(presentation, unit_text(text::pushed, *hit->second).text());
        }
        collision_damage(subject, target, dead);
    }
    push_moved_object(target);
    return true;
}

stratum::dir_t knockback_t::knock(const unit_t& thrower, unit_t& unit, const info::skillinf_t& row,
                                  slide_t& slide, unit_set_t& dead, bool* moved_out)
{
    stratum::dir_t dir = thrower.dir;
    if (given(row, count_param) == 0) {
        const stratum::grid_point_t from = thrower.centre();
        const stratum::grid_point_t to = unit.centre();
        dir = stratum::vector_to_dir(stratum::grid_point_t{to.x - from.x, to.z - from.z});
    }
    const horizontal_t step = stratum::dir_offset(dir);
    system_t& system = unit.system();
    const revive_guard_t revived(system, dead);

    // No slide goes farther than the floor is long, whatever the row asks for.
    const std::int32_t longest = std::max(1, stratum::floor_width() + stratum::floor_height());
    const std::int32_t distance = std::clamp(row.params[distance_param], 1, longest);
    queue_t queue(static_cast<std::size_t>(distance), &unit);
    while (!queue.empty()) {
        bool moved = false;
        for (std::size_t i = 0; i < queue.size();)
            i = try_step(system, queue, i, step, slide, moved);
        if (!moved)
            break;
        if (moved_out)
            *moved_out = true;
    }
    for (unit_t* left : queue) {
        slide.involved.emplace(left->serial(), left->shared_self());
        slide.start.try_emplace(left->serial(), left->shared_self(), left->position());
    }
    return dir;
}

void knockback_t::collision_damage(act::pre_unit_t& record, unit_t& unit, unit_set_t& dead)
{
    const double ratio = btconfig_float(crash_ratio_entry(unit), 0.01f);
    const double max = unit.max_hp();
    const double before = unit.clamp_to_hp(max);
    double damage = max * ratio;
    if (unit.has_passive(info::passive::damage_taken_bound))
        damage *= 1.0 + bound_sum(unit);
    damage = std::clamp(round_half_even(damage), 1.0,
                        double{std::numeric_limits<std::int32_t>::max()});
    unit.set_hp_capped(before - damage, false, max);
    const double after = unit.hp();
    if (!unit.is_alive()) {
        const bool same = unit.in_party() == user.unit->in_party();
        if (unit.row().voiced)
            record.voice_codes.push_back(same ? same_side_fall : other_side_fall);
        dead.emplace(unit.serial(), unit.shared_self());
        if (auto* shown = dynamic_cast<act::unit_t*>(&record)) {
            shown->fate = 1;
            shown->fate2 = same ? reason_special : reason_ordinary;
        }
    }
    bt_text_t line = unit_text(text::damage, unit);
    line.number(static_cast<std::int32_t>(damage));
    act::push_show_log<6>(presentation, line.text());
    if (auto* shown = dynamic_cast<act::unit_t*>(&record)) {
        shown->record_hp_change(before, after, max, -damage, 0);
    } else if (auto* pileup = dynamic_cast<act::pileup_t*>(&record)) {
        auto crash = std::make_unique<act::crash_record_t>();
        crash->hp = act::hp_ex(before, after, max, -damage);
        crash->id = unit.serial();
        crash->data_id = unit.info_id();
        crash->row = &unit.row();
        crash->from = pileup->area;
        crash->to = unit.area();
        crash->dir = pileup->pre_subject_t::dir;
        crash->fate = unit.is_alive() ? 0 : 1;
        pileup->crash_timing_t::crash = std::move(crash);
    }
}

worth knockback_t::usable(unit_t& user, unit_t& target, const info::skillinf_t& row)
{
    if (!user.is_companion())
        return worth::useful;
    slide_t slide;
    unit_set_t dead;
    bool moved = false;
    knock(user, target, row, slide, dead, &moved);
    bool out_of_reach = false;
    const system_t& system = user.system();
    const player_ptr player = system.active_player();
    // Without a player there is nobody whose reach could matter.
    if (moved && player) {
        const auto entries = player->conditions().entries();
        bool watched = std::ranges::any_of(entries, [](const data::condition_entry_t& e) {
            return e.condition && e.condition->blocks_warp;
        });
        for (const unit_ptr& unit : system.units) {
            watched = watched ||
                      (unit->is_companion() && unit->has_passive(info::passive::darkens)) ||
                      (unit->is_alive() &&
                       (unit->guard || unit->has_passive(info::passive::summoned)));
        }
        const info::skillinf_t* attack = player->attack_band().row;
        if (watched && attack) {
            for (const auto& [serial, entry] : slide.start) {
                const unit_ptr& unit = entry.first;
                if (unit->position() != entry.second &&
                    !can_target_with_row_here(*player, *unit, *attack))
                    out_of_reach = true;
            }
        }
    }
    for (const auto& [serial, entry] : slide.start)
        entry.first->move_to(entry.second);
    return out_of_reach ? worth::vetoed : worth::useful;
}

worth knockback_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row)
{
    // The test slides the units for a moment, and puts them back.
    return knockback_t::usable(const_cast<unit_t&>(user), const_cast<unit_t&>(target), row);
}

} // namespace pellmar::battle::logic
