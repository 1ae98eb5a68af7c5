// The act builder's middle: the action's timing, the user's motion, the motion's parts, the
// camera during the action, and what every participant shows.

#include "battle/act/act_builder.h"

#include "battle/act/act_utilities.h"
#include "battle/act/sequence.h"
#include "battle/interface/interface.h"
#include "battle/interface/launch/singly_rows.h"
#include "core/nodes/driver.h"
#include "data/info/unit_row.h"
#include "device/sound/voices.h"
#include "platform/mesh/bounds.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace pellmar::battle::act {

namespace {

namespace leap_motion {
enum : std::int32_t { plain = 0x23000003, special = 0x23000005, blurred = 0x23000008 };
}
constexpr std::int32_t jump_motion = 0x23000001;
constexpr std::int32_t beam_effect = Interface::singly_row::beam;
constexpr std::int32_t leap_voice = 5;
constexpr std::int32_t miss_voice = 3;
constexpr double camera_lead = 0.2;

std::int32_t motion_serial = 0;

void choose_motion(act_build_t& build)
{
    action_t& action = build.action;
    const auto data_id = static_cast<std::uint32_t>(action.user.data_id);
    if (action.leap) {
        const std::int32_t leap = build.special       ? leap_motion::special
                                  : action.leap->blur ? leap_motion::blurred
                                                      : leap_motion::plain;
        build.leap_motion = find_motion(static_cast<std::uint32_t>(leap), data_id);
    }
    build.motion_name = build.leap_motion ? build.leap_motion->name
                        : build.motion    ? build.motion->name
                                          : string_t("ATTACK0");
    build.motion_class = action.skill.affects_allies ? 4 : 3;
    build.timing = timing_t::from_markers(
        query_motion_timing(build.special, build.motion_name, build.face, action));
    if (build.motion || build.leap_motion) {
        if (++motion_serial == 0)
            motion_serial = 1;
        action.motion_serial = motion_serial;
    }
}

void time_the_leap(act_build_t& build)
{
    if (!build.leap_motion)
        return;
    const leap_record_t& leap = *build.action.leap;
    timing_t& t = build.timing;
    const double delay =
        std::pow(std::max(double{leap.distance} - 1.0, 0.0), 2.0 / 3.0) * leap.time_factor + 0.17;
    const double old_t0 = t.t0;
    t.t5 = old_t0;
    t.t10 = delay;
    t.t0 = t.t1 = t.t2 = t.t6 = t.t7 = old_t0 + delay;
    t.t3 = std::max(t.t0 + DBL_EPSILON, t.t3);
    t.t8 = std::max(t.t3, t.t8);
}

void fix_timing(act_build_t& build)
{
    action_t& action = build.action;
    timing_t& t = build.timing;
    time_the_leap(build);
    build.measured = build.motion && (!build.leap_motion || action.leap->mode != 0);
    if ((action.option_bits & 0x2) == 0)
        t.t2 = std::min(t.t2, t.t3);
    if (build.measured)
        measure_motion(*build.motion, build.seq, action, t);
    t.t2 = std::max(t.t2, std::nextafter(t.t1, DBL_MAX));
    t.t6 = std::max(t.t2, t.t1);
    t.t7 = build.leap_motion ? t.t2 - t.t1 + t.t5 : t.t2;
}

void play_user_motion(act_build_t& build)
{
    action_t& action = build.action;
    Interface::interface_t& face = build.face;
    const timing_t& t = build.timing;
    if (!action.beam_targets.empty())
        build.stage.side.at(t.t1)
            ->push(effect_many(face, beam_effect, action.user, beam_targets_of(action)))
            ->push(face.se(u"ef228", 1.0f));
    if (build.special)
        build.stage.side.at(t.t5)->push(face.se(u"ef014", 1.0f));
    if (!build.motion_name.empty()) {
        const serial_t user = action.user.id;
        const bool group = action.user_count >= 2;
        const anchor_t& base = build.stage.main.base;
        if (const auto& step = t.step) {
            if (!step->motion.empty())
                base->push(face.play_motion(user, step->motion, step->motion_class, false,
                                            step->start));
            base->push(face.wait_time(step->start))
                ->push(face.play_motion(user, build.motion_name, build.motion_class, group,
                                        t.stepped ? 0.0 : step->time));
        } else {
            base->push(face.play_motion(user, build.motion_name, build.motion_class, group,
                                        t.stepped ? 0.0 : t.t8));
        }
    }
    if (build.measured)
        issue_motion(*build.motion, build.stage, build.seq, action, build.timing,
                     build.leap_motion != nullptr);
}

void move_camera(act_build_t& build)
{
    if (build.camera_absent)
        return;
    action_t& action = build.action;
    const info::skillinf_t& skill = action.skill;
    Interface::interface_t& face = build.face;
    const double tc = std::max(build.timing.t1 - camera_lead, 0.0);
    const auto store = [&] {
        build.seq.focus_id = build.focus_id;
        build.seq.focus_area = build.focus_area;
        build.seq.focus_pending = true;
    };
    if (skill.camera_during) {
        const anchor_t at = build.stage.side.at(tc);
        bool framed = false;
        if (!action.allow_group_focus) {
            at->push(face.reset_regard())->push(face.wait_time(0.0));
            framed = true;
        } else if (skill.camera_fits_all) {
            const stratum::grid_point_t start = stratum::rect_center(action.user_area0);
            std::vector<D3DXVECTOR3> points{{start.x, 0.0f, start.z}};
            for (const subject_t& subject : action.subjects)
                collect_point(face, points, subject);
            const platform::BoundingSphere sphere = D3DXComputeBoundingSphere(points);
            if (!std::isnan(sphere.radius)) {
                at->push(face.reset_regard())
                    ->push(face.look_at_cell(stratum::grid_point_t{sphere.centre.x, sphere.centre.z},
                                             sphere.centre.y));
                framed = true;
            }
        }
        if (!framed)
            at->push(face.reset_regard())->push(face.look_at_unit(action.user_area0));
        store();
    } else if (skill.resets_camera && !build.focus_stored) {
        build.stage.side.base->push(face.reset_regard());
        store();
    }
}

void present_participants(act_build_t& build)
{
    action_t& action = build.action;
    Interface::interface_t& face = build.face;
    stage_t& stage = build.stage;
    const timing_t& t = build.timing;
    user_t& user = action.user;
    if (!user.silent && (build.leap_motion || action.motion_id == jump_motion))
        stage.side.at(t.t5)->push(face.speak(user.data_id, leap_voice, {}));

    const voice_context_t voices{face, stage, action, t};
    for (subject_t& subject : action.subjects) {
        pick_voices(voices, subject, 0.0);
        for (pileup_t* pileup = subject.next.get(); pileup; pileup = pileup->next.get())
            pick_voices(voices, *pileup, pileup->crash_time);
    }
    pick_voices(voices, user, 0.0);

    if (action.leap)
        present_leap(face, stage, t, action.serial, *action.leap);
    if (action.throws)
        present_throws(face, stage, t, action.serial, *action.throws, user.area);
    if (action.items)
        present_items(face, stage, *action.items, user.area, action.skill.thrown);

    int hits = 0;
    int misses = 0;
    for (subject_t& subject : action.subjects)
        (subject.present_state(face, stage, t, action) ? hits : misses) += 1;
    user.present_state(face, stage, t, action);
    for (auto& [key, other] : action.others)
        other.present_state(face, stage, t, action);

    const bool voiced = user.row && user.row->voiced;
    const bool some_missed = std::ranges::any_of(
        action.subjects, [](const subject_t& s) { return s.hits <= 1 && !s.quiet; });
    if (misses > 0 && hits == 0 && voiced && some_missed && !user.silent)
        stage.side.at(t.t3)->push(face.speak_voice(
            {sound::voice_t{user.data_id, 0, miss_voice}}, user.voice_options));

    for (const auto& suborder : action.suborders)
        if (suborder)
            suborder->issue(face, stage, t);
}

} // namespace

void build_motion(act_build_t& build)
{
    choose_motion(build);
    fix_timing(build);
    play_user_motion(build);
    move_camera(build);
    present_participants(build);
}

} // namespace pellmar::battle::act
