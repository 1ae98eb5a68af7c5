// The parts that play something at their moment: a sound, a line, a preload, hit marks, one
// effect on the user, and the "btEffect" launch from the user toward its targets.

#include "battle/act/act_utilities.h"
#include "battle/act/action.h"
#include "battle/act/motion.h"
#include "battle/act/parts.h"
#include "battle/act/sequence.h"
#include "battle/interface/actor/actor.h"
#include "battle/interface/implement.h"
#include "battle/interface/interface.h"
#include "battle/interface/launch/singly_rows.h"
#include "battle/logic/range_projection.h"
#include "core/nodes/driver.h"
#include "puppet/implement.h"
#include "puppet/locater.h"
#include "puppet/puppet.h"

#include <algorithm>
#include <cmath>

namespace pellmar::battle::act {

namespace {

namespace mark_row {
inline constexpr std::int32_t heavy = Interface::singly_row::heavy_hit;
inline constexpr std::int32_t marked = Interface::singly_row::marked_hit;
/// Asked for by the motions; the hit shows as heavy or marked in their place.
enum : std::int32_t { graded_first = 52, graded_second = 53 };
}

bool heavy_hit(const subject_t& subject)
{
    return subject.hits > 2 || subject.mark0;
}

} // namespace

// Sounds, lines and preloads

void se_t::issue(const anchors_t& anchors, sequence_t& seq, action_t& action, double, timing_t&,
                 const motion_t&, bool) const
{
    Interface::interface_t& face = *seq.face;
    if (special && std::ranges::any_of(action.multi_hits,
                                       [](const subject_t* s) { return heavy_hit(*s); })) {
        const bool party = (action.user.flags & 0xFF) != 0;
        anchors.side->push(face.se(party ? u"sb022" : u"ef073", 1.0f));
        return;
    }
    anchors.side->push(face.se(name, volume));
}

void voice_t::issue(const anchors_t& anchors, sequence_t& seq, action_t& action, double,
                    timing_t&, const motion_t&, bool) const
{
    const user_t& user = action.user;
    std::int32_t speaker_id = speaker != 0 ? speaker : user.data_id;
    if (speaker_id == 2) {
        if (user.silent || action.supporter_id == 0)
            return;
        speaker_id = action.supporter_id;
    } else if (speaker_id == user.data_id) {
        if (user.silent)
            return;
    } else {
        // Only the first subject of that kind is asked.
        const auto found = std::ranges::find_if(
            action.subjects, [speaker_id](const subject_t& s) { return s.data_id == speaker_id; });
        if (found != action.subjects.end() && found->silent)
            return;
    }
    anchors.side->push(seq.face->speak(speaker_id, kind, {}));
}

void preload_t::issue(const anchors_t& anchors, sequence_t& seq, action_t& action, double,
                      timing_t&, const motion_t&, bool) const
{
    if (!action.preloads)
        return;
    anchors.side->push(seq.face->preload(std::exchange(*action.preloads, {})));
}

// Marks and single effects

void hitmark_t::issue(const anchors_t& anchors, sequence_t& seq, action_t& action, double,
                      timing_t&, const motion_t&, bool) const
{
    if (number == 0)
        return;
    Interface::interface_t& face = *seq.face;
    const user_t& user = action.user;
    const bool grouped = at_user || action.react_at_user;
    const bool graded = number == mark_row::graded_first || number == mark_row::graded_second;
    if (action.multi_hits.size() == 1 && !grouped) {
        const subject_t& s = *action.multi_hits.front();
        std::int32_t row = number;
        if (graded && s.mark0)
            row = mark_row::marked;
        else if (graded && s.hits > 2)
            row = mark_row::heavy;
        anchors.side->push(face.effect(row, user.area, s.id, s.area));
        return;
    }
    std::vector<Interface::singly_target_t> light;
    std::vector<Interface::singly_target_t> heavy;
    for (const subject_t* s : action.multi_hits) {
        const Interface::singly_target_t entry{s->id, grouped ? user.shown_area : s->shown_area};
        (graded && s->hits >= 3 ? heavy : light).push_back(entry);
    }
    if (!graded) {
        anchors.side->push(effect_many(face, number, user, light));
        return;
    }
    if (!light.empty())
        anchors.side->push(effect_many(face, number, user, light));
    if (!heavy.empty())
        anchors.side->push(effect_many(face, mark_row::heavy, user, heavy));
}

void singly_t::issue(const anchors_t& anchors, sequence_t& seq, action_t& action, double,
                     timing_t&, const motion_t&, bool) const
{
    if (number == 0)
        return;
    const user_t& user = action.user;
    anchors.side->push(seq.face->effect(number, user.area, user.id, user.area));
}

// The launch toward the targets

namespace {

namespace aim {
enum : std::int32_t {
    user = 0x220000F1,
    all_subjects = 0x220000F3,
    hits = 0x220000F4,
    hits_2 = 0x220000F6,
    hits_3 = 0x220000F7,
    hits_4 = 0x220000FD,
    valets = 0x220000F8,
    valets_2 = 0x220000FC,
};
}

bool aims_at_once(std::int32_t range)
{
    return range == aim::hits || range == aim::hits_2 || range == aim::hits_3 ||
           range == aim::hits_4;
}

const stratum::grid_rect_t& aim_area(const effect_t& part, const action_t& action)
{
    return part.from_area0 ? action.user_area0 : action.user.area;
}

/// The cell that a point of the grid lies in, for the launcher's timing.
horizontal_t cell_of(stratum::grid_point_t point)
{
    return {real_to_int(std::floor(point.x + 0.5f)), real_to_int(std::floor(point.z + 0.5f))};
}

Interface::effect_launch_t launch_of(const effect_t& part, const action_t& action)
{
    Interface::effect_launch_t launch;
    launch.record_id = part.number;
    launch.user = action.user.id;
    launch.user_row = action.user.data_id;
    launch.user_area = action.user.area;
    launch.direction = action.user.settle_dir;
    launch.thrower_flags[0] = static_cast<std::uint8_t>(action.user.flags & 0xFF);
    launch.thrower_flags[1] = static_cast<std::uint8_t>((action.user.flags >> 8) & 0xFF);
    return launch;
}

/// Has the effect start from the first locator of the user's body, wherever that is when the
/// effect starts; nothing for a body without one.
std::function<void(D3DXVECTOR3&)> follower_of(Interface::interface_t& face, serial_t user)
{
    const std::shared_ptr<Interface::actor_t> actor = face.implement().find_actor(user);
    if (!actor || !actor->puppet->impl)
        return {};
    std::shared_ptr<const puppet::locater_t> locater = actor->puppet->impl->get_locater_at(0);
    if (!locater)
        return {};
    return [locater = std::move(locater)](D3DXVECTOR3& point) { point = locater->position(); };
}

/// The cells of a range shape laid on the aim area, as points.
std::vector<stratum::grid_point_t> range_shape_points(std::int32_t range, const action_t& action,
                                             const stratum::grid_rect_t& area)
{
    std::vector<stratum::grid_point_t> points;
    if (!action.system)
        return points;
    const logic::range_key_t key{.id = range, .growth = action.user.passives};
    const logic::rangeinf_t* shape = logic::rangeinf_t::lookup(key, area.width());
    const logic::offset_list_t offsets = logic::sorted_offsets(
        shape, logic::range_variant_t::full, static_cast<std::uint32_t>(action.user.settle_dir));
    for (const horizontal_t cell :
         logic::project_range(offsets, shape, *action.system, nullptr, area, false, false))
        points.push_back(stratum::grid_to_float(cell));
    return points;
}

} // namespace

void effect_t::measure(sequence_t&, action_t& action, double start, timing_t& timing) const
{
    if (!measured)
        return;
    const stratum::grid_rect_t& area = aim_area(*this, action);
    const Interface::effect_times_t d = Interface::effect_timing(
        number, action.user.area.first(), cell_of(stratum::rect_center(area)));
    timing.t1 = start + d[1];
    timing.t2 = d[2] >= 0.0 ? start + d[2] + 0.5 : start - d[2];
    timing.t3 = std::max(timing.t3, start + d[3]);
    timing.t8 = std::max(timing.t8, timing.t3);
}

void effect_t::issue(const anchors_t& anchors, sequence_t& seq, action_t& action, double,
                     timing_t&, const motion_t&, bool) const
{
    if (action.leap && action.leap->mode != 1)
        return;
    Interface::interface_t& face = *seq.face;
    std::vector<stratum::grid_point_t> hit_list;
    for (const subject_t* s : action.multi_hits)
        hit_list.push_back(stratum::rect_center(s->area));
    Interface::effect_launch_t launch = launch_of(*this, action);
    launch.second_units = hit_list;
    if (aims_at_once(range)) {
        launch.first_units = hit_list;
        anchors.side->push(Interface::launch_effect(face.implement(), std::move(launch)));
        return;
    }
    if (range == 0 || range == aim::user) {
        launch.first_units.push_back(stratum::rect_center(aim_area(*this, action)));
    } else if (range == aim::all_subjects) {
        for (const subject_t& s : action.subjects)
            launch.first_units.push_back(stratum::rect_center(s.area));
    } else if (range == aim::valets || range == aim::valets_2) {
        for (const subject_t* s : action.multi_hits)
            if (s->flags & 0x2)
                launch.first_units.push_back(stratum::rect_center(s->area));
    } else {
        launch.first_units = range_shape_points(range, action, aim_area(*this, action));
    }
    if (follow_user)
        launch.adjust = follower_of(face, action.user.id);
    anchors.side->push(Interface::launch_effect(face.implement(), std::move(launch)));
}

} // namespace pellmar::battle::act
