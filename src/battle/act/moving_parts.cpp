// The parts that move units: the step, the warp out and back in, rising, falling, the hop, the
// run out and back, and the user's walk.

#include "battle/act/action.h"
#include "battle/act/motion.h"
#include "battle/act/parts.h"
#include "battle/act/sequence.h"
#include "battle/interface/interface.h"
#include "battle/interface/launch/singly_rows.h"
#include "battle/unit/flags.h"
#include "core/nodes/driver.h"
#include "data/info/unit_row.h"

#include <algorithm>
#include <cmath>

namespace pellmar::battle::act {

namespace {

namespace singly_row = Interface::singly_row;

/// The altitude from which a falling user comes down.
constexpr float fall_height = 60.0f;
constexpr double landing_pause = 0.05;
/// The walk of the user takes this long for every cell.
constexpr double seconds_per_cell = 0.1;

std::int32_t size_of(const pre_unit_t& unit)
{
    return unit.row ? unit.row->size : 0;
}

bool is_player(const pre_unit_t& unit)
{
    return (unit.flags & unit_flag::player) != 0;
}

void locate_riders(Interface::interface_t& face, const anchor_t& after, const unit_t& unit,
                   bool as_shown)
{
    for (const auto& [rider, areas] : unit.riders)
        after->push(face.locate(rider, (as_shown ? areas.shown_area : areas.area).first()));
}

} // namespace

bool part_targets_t::takes(const subject_t& subject) const
{
    if (!subject.skip && subject.hits > 1)
        return multi_targets;
    if (subject.alt_data_id == 0)
        return targets;
    return supported_targets;
}

// The step

namespace {

struct step_context_t {
    const step_t& part;
    Interface::interface_t& face;
    const anchor_t& anchor;
    stratum::dir_t settle_dir;
    double duration;
};

Interface::node_ptr push_step(const step_context_t& context, const pre_unit_t& unit,
                              stratum::dir_t direction, std::shared_ptr<Interface::warp_t> warp,
                              std::optional<stratum::grid_point_t> point)
{
    const step_t& part = context.part;
    const std::int32_t size = size_of(unit);
    float height = part.height;
    float height_back = part.height_back;
    constexpr std::uint32_t lifted =
        unit_flag::player_mutant | unit_flag::companion_mutant | unit_flag::mutant;
    const float lift = size >= 2                   ? std::sqrt(static_cast<float>(size))
                       : (unit.flags & lifted) != 0 ? std::sqrt(2.0f)
                                                    : 1.0f;
    height *= lift;
    height_back *= lift;

    Interface::step_plan_t plan;
    plan.height_out = height;
    plan.time_out = part.time_out;
    plan.return_time = context.duration;
    plan.time_back = part.time_back;
    plan.height_back = height_back;
    plan.warp = std::move(warp);
    if (point) {
        const stratum::grid_point_t from = stratum::rect_center(unit.shown_area);
        plan.point = stratum::grid_point_t{from.x + (point->x - from.x) * part.stride,
                                  from.z + (point->z - from.z) * part.stride};
    } else {
        float distance = part.stride;
        if (size >= 2 && !part.fixed_stride) {
            distance = std::copysign(static_cast<float>(size) + std::abs(part.stride) - 1.5f,
                                     part.stride);
            if (stratum::is_diagonal(context.settle_dir))
                distance *= std::cbrt(2.0f);
        }
        plan.distance = distance;
    }
    return context.anchor->push(
        context.face.step(unit.id, unit.shown_area.first(), direction, std::move(plan)));
}

/// When the step is over: at the moment that `end_kind` names, but never after the motion.
double step_end(const step_t& part, const timing_t& timing)
{
    double end = 0.0;
    switch (part.end_kind) {
    case 1:
        end = timing.t1 + timing.t9;
        break;
    case 2:
        end = timing.t6;
        break;
    case 3:
        end = timing.t2;
        break;
    default:
        end = timing.t8;
        break;
    }
    return std::min(end + part.end_offset, timing.t8);
}

} // namespace

void step_t::measure(sequence_t&, action_t&, double, timing_t& timing) const
{
    timing.stepped = true;
}

void step_t::issue(const anchors_t& anchors, sequence_t& seq, action_t& action, double start,
                   timing_t& timing, const motion_t&, bool has_leap) const
{
    if (has_leap)
        return;
    Interface::interface_t& face = *seq.face;
    const user_t& user = action.user;
    const step_context_t context{*this, face, anchors.main, user.settle_dir,
                                 std::max(step_end(*this, timing) - start, 0.0)};
    if (who.user)
        push_step(context, user, user.settle_dir, action.warp, std::nullopt)
            ->push(face.wait_time(0.1));
    if (!who.any_subject())
        return;
    const stratum::dir_t back = stratum::opposite_dir(user.settle_dir);
    std::optional<stratum::grid_point_t> user_centre;
    if (to_user)
        user_centre = stratum::rect_center(user.shown_area);
    for (const subject_t& subject : action.subjects) {
        if (!who.takes(subject))
            continue;
        std::optional<stratum::grid_point_t> point;
        const std::int32_t difference = size_of(subject) - size_of(user);
        if (user_centre && difference > 0)
            point = stratum::grid_point_t{user_centre->x - difference * 0.5f,
                                 user_centre->z - difference * 0.5f};
        push_step(context, subject, back, nullptr, point);
    }
}

// Warping out and in

void warp_t::issue(const anchors_t& anchors, sequence_t& seq, action_t& action, double,
                   timing_t&, const motion_t&, bool) const
{
    Interface::interface_t& face = *seq.face;
    for (const subject_t* subject : action.multi_hits) {
        if (mode == 1) {
            locate_riders(face, anchors.main, *subject, false);
            anchors.main->push(face.locate(subject->id, subject->area.first()))
                ->push(face.effect(singly_row::vanish, subject->area, subject->id, subject->area))
                ->push(face.launch(subject->id, 1.0));
        } else if (mode == 2) {
            anchor_t at = anchors.main;
            if (is_player(*subject))
                at = at->push(face.reset_regard())
                         ->push(face.look_at_cell(subject->shown_area.first()));
            locate_riders(face, at, *subject, true);
            const stratum::grid_rect_t& area = subject->shown_area;
            at->push(face.locate(subject->id, area.first()))
                ->push(face.subside(subject->id, 1.0))
                ->push(face.wait_time(landing_pause))
                ->push(face.effect(singly_row::vanish, area, subject->id, area))
                ->push(face.effect(singly_row::landing, area, subject->id, area));
        }
    }
}

// Rising and falling

void rise_t::issue(const anchors_t& anchors, sequence_t& seq, action_t& action, double, timing_t&,
                   const motion_t&, bool) const
{
    Interface::interface_t& face = *seq.face;
    const user_t& user = action.user;
    locate_riders(face, anchors.side, user, false);
    anchors.side->push(face.effect(singly_row::vanish, user.area, user.id, user.area))
        ->push(face.launch(user.id, rate));
}

void fall_t::issue(const anchors_t& anchors, sequence_t& seq, action_t& action, double, timing_t&,
                   const motion_t&, bool) const
{
    Interface::interface_t& face = *seq.face;
    const user_t& user = action.user;
    stratum::grid_point_t landing = stratum::rect_center(action.user_area0);
    stratum::grid_point_t place = stratum::rect_center(user.shown_area);
    if (user.row) {
        const float half = static_cast<float>(user.row->size) * 0.5f;
        landing = {landing.x - half, landing.z - half};
        place = {place.x - half, place.z - half};
    }
    locate_riders(face, anchors.side, user, false);
    const stratum::grid_rect_t& start = action.user_area0;
    anchors.side->push(face.drop_at(user.id, landing, fall_height))
        ->push(face.subside(user.id, rate))
        ->push(face.wait_time(landing_pause))
        ->push(face.effect(singly_row::vanish, start, user.id, start))
        ->push(face.effect(singly_row::landing, start, user.id, start))
        ->push(face.wait_time(hold))
        ->push(face.stepback(user.id, place, user.settle_dir, back_value, back_time))
        ->push(face.effect(singly_row::vanish, user.shown_area, user.id, user.shown_area));
}

void toss_t::issue(const anchors_t& anchors, sequence_t& seq, action_t& action, double, timing_t&,
                   const motion_t&, bool) const
{
    anchors.side->push(seq.face->toss(action.user.id, height, duration, span));
}

// Out and back

void recipro_t::issue(const anchors_t& anchors, sequence_t& seq, action_t& action, double,
                      timing_t&, const motion_t&, bool has_leap) const
{
    if (has_leap)
        return;
    const user_t& user = action.user;
    stratum::grid_point_t point = mode == 1 ? stratum::rect_center(action.user_area0)
                                   : stratum::grid_to_float(user.shown_area.first());
    if (!std::isnan(offset_x))
        point.x += offset_x;
    if (!std::isnan(offset_z))
        point.z += offset_z;
    anchors.main->push(seq.face->recipro(user.id, user.shown_area.first(), point, go_time,
                                         stay_time, return_time));
}

// The user's walk

double user_move_t::move_time(const action_t& action)
{
    const stratum::grid_point_t from = stratum::rect_center(action.user.area);
    const stratum::grid_point_t to = stratum::rect_center(action.user.shown_area);
    const double distance = std::hypot(double{to.x} - from.x, double{to.z} - from.z);
    return distance > 0.0 ? distance * seconds_per_cell : 0.0;
}

void user_move_t::measure(sequence_t&, action_t& action, double, timing_t& timing) const
{
    const double t = move_time(action);
    if (!(t > 0.0))
        return;
    timing.t10 = t;
    timing.t5 = timing.t0;
    for (double* word : {&timing.t0, &timing.t1, &timing.t2, &timing.t3, &timing.t8})
        *word += t;
    timing.step = std::make_shared<step_record_t>(
        step_record_t{t, timing.t8 - t, "READY", 3});
}

void user_move_t::issue(const anchors_t& anchors, sequence_t& seq, action_t& action, double start,
                        timing_t& timing, const motion_t&, bool has_leap) const
{
    if (has_leap)
        return;
    const double ends[] = {0.0, timing.t0, timing.t1, timing.t6, timing.t2};
    const double end = mode >= 0 && mode < 5 ? ends[mode] : timing.t8;
    const double walk = std::max(std::min(end + offset, timing.t8) - start, 0.0);

    Interface::interface_t& face = *seq.face;
    const user_t& user = action.user;
    if (is_player(user))
        anchors.main->push(face.regard(user.id));
    for (const auto& [key, follower] : action.followers)
        anchors.main->push(face.move2(follower.id, follower.shown_area.first(), stratum::dir::none,
                                      walk, false, 0.0f));
    const Interface::node_ptr moved = anchors.main->push(face.move2(
        user.id, user.shown_area.first(), stratum::dir::none, walk, dust, move_value));
    if (is_player(user))
        moved->push(face.reset_regard())
            ->push(face.look_at_cell(stratum::rect_center(user.shown_area)));
}

} // namespace pellmar::battle::act
