// The act builder: what one use of a skill shows, as timed driver nodes. This file gathers the
// participants, frames the camera before the action and shows the charge; the motion and the
// end of the action follow in act_motion.cpp and act_ending.cpp.

#include "battle/act/act_builder.h"

#include "battle/act/act_utilities.h"
#include "battle/interface/motion/warp.h"
#include "battle/act/sequence.h"
#include "battle/interface/interface.h"
#include "battle/interface/launch/singly_rows.h"
#include "battle/unit/flags.h"
#include "core/nodes/driver.h"
#include "data/info/unit_row.h"
#include "platform/mesh/bounds.h"

#include <cmath>
#include <set>

namespace pellmar::battle::act {

namespace {

constexpr std::int32_t special_motion = 0x23000005;
constexpr double camera_settle = 0.3;
constexpr double charge_time = 0.75;
constexpr double linger_time = 0.3;

namespace cast_row {
inline constexpr std::int32_t plain = Interface::singly_row::cast;
inline constexpr std::int32_t spell = Interface::singly_row::spell_cast;
} // namespace cast_row
constexpr std::int32_t shout_voice = 8;

/// Counts the warps of a run of actions; an action without one starts the count again.
std::int32_t warp_serial = 0;

bool is_player(std::uint32_t flags)
{
    return (flags & unit_flag::player) != 0;
}

/// The partners of an action: the units that its subjects and their pile-ups were thrown into.
std::set<serial_t> partners_of(const action_t& action)
{
    std::set<serial_t> partners;
    for (const subject_t& subject : action.subjects) {
        collect_crash_partner(partners, subject.crash.get());
        for (const pileup_t* pileup = subject.next.get(); pileup; pileup = pileup->next.get()) {
            collect_crash_partner(partners, pileup->pre_subject_t::crash.get());
            collect_crash_partner(partners, pileup->crash_timing_t::crash.get());
        }
    }
    return partners;
}

void gather_participants(act_build_t& build)
{
    action_t& action = build.action;
    action.multi_hits.reserve(action.subjects.size());
    for (subject_t& subject : action.subjects) {
        if (!subject.skip && subject.hits >= 2)
            action.multi_hits.push_back(&subject);
        else if (subject.alt_data_id != 0)
            action.supported.push_back(&subject);
    }
    action.changes.reserve(action.subjects.size() + 1);

    std::set<serial_t> recorded;
    if (action.user.fate != 0)
        recorded.insert(action.user.id);
    const std::set<serial_t> partners = partners_of(action);
    for (const subject_t& subject : action.subjects)
        if (subject.fate != 0 || subject.fate3 > 0) {
            action.changes.emplace_back(subject, partners.contains(subject.id));
            recorded.insert(subject.id);
        }
    for (const subject_t& subject : action.subjects) {
        record_crash_partner(recorded, action, subject.crash.get());
        for (const pileup_t* pileup = subject.next.get(); pileup; pileup = pileup->next.get()) {
            record_crash_partner(recorded, action, pileup->pre_subject_t::crash.get());
            record_crash_partner(recorded, action, pileup->crash_timing_t::crash.get());
        }
    }
    if (action.user.fate != 0)
        action.changes.emplace_back(action.user);
}

/// Where the camera goes after the action: to the player's character whenever it took part.
void choose_focus(act_build_t& build)
{
    const action_t& action = build.action;
    build.focus_id = action.active_id;
    build.focus_area = action.active_area;
    if (is_player(action.user.flags)) {
        build.focus_id = action.user.id;
        build.focus_area = action.user.shown_area;
        return;
    }
    const auto consider = [&](const unit_t& unit) {
        if (is_player(unit.flags)) {
            build.focus_id = unit.id;
            build.focus_area = unit.shown_area;
        }
    };
    for (const auto& [key, other] : action.others)
        consider(other);
    for (const subject_t& subject : action.subjects)
        consider(subject);
}

void store_focus(act_build_t& build)
{
    build.seq.focus_id = build.focus_id;
    build.seq.focus_area = build.focus_area;
    build.seq.focus_pending = true;
    build.focus_stored = true;
}

/// Looks at the middle of the user and its subjects together; false when they have none.
bool regard_all(act_build_t& build, const anchor_t& at)
{
    std::vector<D3DXVECTOR3> points;
    collect_point(build.face, points, build.action.user);
    for (const subject_t& subject : build.action.subjects)
        collect_point(build.face, points, subject);
    const platform::BoundingSphere sphere = D3DXComputeBoundingSphere(points);
    if (points.empty() || std::isnan(sphere.radius))
        return false;
    at->push(build.face.reset_regard())
        ->push(build.face.look_at_cell(stratum::grid_point_t{sphere.centre.x, sphere.centre.z},
                                       sphere.centre.y));
    return true;
}

void regard_unit(act_build_t& build, const anchor_t& at, const stratum::grid_rect_t& area, float height)
{
    at->push(build.face.reset_regard())
        ->push(build.face.look_at_unit(area, std::isnan(height) ? 0.0f : height));
}

/// Frames the camera before the action; true when it did, so that the charge follows.
bool frame_camera(act_build_t& build)
{
    action_t& action = build.action;
    const user_t& user = action.user;
    const info::skillinf_t& skill = action.skill;
    const anchor_t& at = build.stage.side.base;
    if (!is_player(user.flags) && !(user.flags & unit_flag::boss) && !skill.frames_camera) {
        build.camera_absent = true;
        return false;
    }
    if (is_player(user.flags)) {
        regard_unit(build, at, user.area, Interface::not_given);
        build.seq.focus_pending = false;
        return true;
    }
    if (!skill.camera_before)
        return false;
    if (!action.allow_group_focus) {
        at->push(build.face.reset_regard())->push(build.face.wait_time(0.0));
    } else if (!(skill.camera_fits_all && !skill.camera_during && regard_all(build, at))) {
        regard_unit(build, at, user.area, build.face.unit_extent(user.id).height * 0.5f);
    }
    build.stage.advance(camera_settle);
    store_focus(build);
    return true;
}

void flush_focus(act_build_t& build)
{
    action_t& action = build.action;
    const info::skillinf_t& skill = action.skill;
    const anchor_t at = build.stage.side.base;
    if (build.seq.flush_main(at)) {
        build.stage.advance(camera_settle);
        return;
    }
    if (build.camera_absent)
        return;
    if (skill.camera_to_player && action.user.row && action.user.row->camera_on_player) {
        for (const subject_t& subject : action.subjects)
            if (is_player(subject.flags)) {
                regard_unit(build, at, subject.area, 0.0f);
                store_focus(build);
                break;
            }
    } else if (skill.frames_camera) {
        at->push(build.face.reset_regard());
        build.seq.focus_pending = false;
    }
}

void prepare_actor(act_build_t& build)
{
    user_t& user = build.action.user;
    const anchor_t& at = build.stage.side.base;
    if (user.hidden)
        at->push(build.face.show_actor(user.id, {.tie = build.token}));
    if (user.conditions_dirty) {
        user.conditions_dirty = false;
        at->push(build.face.actor_condition(user.id, user.conditions, user.condition_extras));
    }
}

std::int32_t cast_effect(const info::skillinf_t& skill)
{
    if (skill.item_skill || skill.deviltry)
        return cast_row::plain;
    if ((skill.spell || skill.special_move) && !skill.quiet)
        return cast_row::spell;
    return 0;
}

void charge(act_build_t& build)
{
    action_t& action = build.action;
    const user_t& user = action.user;
    const info::skillinf_t& skill = action.skill;
    if (action.warp)
        build.seq.push_counted(build.stage.side.base, user.id, action.warp);
    if (!build.special) {
        build.stage.side.base->push(
            build.face.settle_actor(user.id, user.settle_dir, !is_player(user.flags), false));
        if (user.lingers && user.row && user.row->lingers)
            build.stage.advance(linger_time);
    }
    const bool companion_flash = build.motion && build.motion->has_valets_flash;
    if (action.leap || companion_flash || skill.no_cast_effect || build.seq.counter)
        return;
    const std::int32_t effect = cast_effect(skill);
    if (effect == 0)
        return;
    const anchor_t at = build.stage.side.base;
    if (effect == cast_row::spell && skill.user_calls_out && !user.silent)
        at->push(build.face.speak(user.data_id, shout_voice, {}));
    at->push(build.face.effect(effect, user.area, user.id, user.area));
    build.stage.advance(charge_time);
}

} // namespace

void build_opening(act_build_t& build)
{
    gather_participants(build);
    build.motion = find_motion(static_cast<std::uint32_t>(build.action.motion_id),
                               static_cast<std::uint32_t>(build.action.user.data_id));
    build.special = build.action.motion_id == special_motion;
    choose_focus(build);
    prepare_actor(build);
    if (!frame_camera(build))
        flush_focus(build);
    charge(build);
}

anchor_t build_sequence(action_t& action, sequence_t& seq)
{
    if (action.warp) {
        action.warp->serial = warp_serial++;
    } else {
        warp_serial = 0;
    }
    Interface::interface_t& face = *seq.face;
    const user_t& user = action.user;
    const std::int32_t warp_arg = user.row && user.row->explosive ? user.warp_arg : 0;
    const anchor_t start =
        begin_action(seq, user.id, action.subjects, warp_arg, action.warp != nullptr);
    stage_t stage(timeline_t(&face, start), timeline_t(&face, face.junction(start)));
    act_build_t build(action, seq, stage);
    build_opening(build);
    build_motion(build);
    return build_ending(build);
}

} // namespace pellmar::battle::act
