// How the units hit by an action react on the field: hit motions, the turn toward the blow, the
// fall of the defeated, the answer of a supporter, and veiled units coming into view.

#include "battle/act/action.h"
#include "battle/act/motion.h"
#include "battle/act/parts.h"
#include "battle/act/sequence.h"
#include "battle/interface/interface.h"
#include "battle/interface/actor/actor.h"
#include "core/nodes/driver.h"
#include "data/info/tables.h"
#include "data/info/unit_row.h"
#include "puppet/anime.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace pellmar::battle::act {

namespace {

namespace reaction {
enum : std::int32_t { hit_motion = 0x1, turn = 0x2, no_fall = 0x8 };
}

constexpr std::int32_t first_hit_motion = Interface::motion_no::damage;
constexpr std::int32_t last_hit_motion = Interface::motion_no::run;
constexpr double min_hold = 0.5;
constexpr double pileup_delay = 1.0 / 15.0;
constexpr double reveal_lead = 0.25;
constexpr float supporter_distance = 1.5f;
/// The class of the pose that the supporting figure strikes.
constexpr std::int32_t support_pose_class = 3;

token_t new_token()
{
    return std::make_shared<int>(0);
}

/// What one issue of the part keeps while it runs.
class reactions_t {
public:
    reactions_t(const damage_t& part, Interface::interface_t& face, const action_t& action,
                const timing_t& timing, double start)
        : part_(part), face_(face), action_(action), timing_(timing), start_(start),
          hold_(std::max(timing.t2 - start, min_hold)), release_(hold_),
          motion_(std::clamp(first_hit_motion + part.motion_offset, first_hit_motion,
                             last_hit_motion))
    {
    }

    void reveal(const pre_unit_t& unit, const anchor_t& after)
    {
        if (!unit.veiled_now && !unit.veiled)
            return;
        if (!shown_)
            shown_ = new_token();
        after->push(face_.wait_time(std::max(0.0, timing_.t1 - start_ - reveal_lead)))
            ->push(face_.show_actor(unit.id, {.tie = shown_}));
    }

    void react(pre_subject_t& part, bool knocked, bool moving, double at, const anchor_t& after)
    {
        const pre_unit_t& owner = *part.owner;
        const serial_t unit = owner.id;
        if ((part_.reaction_mask & reaction::turn) && part.dir != stratum::dir::none)
            after->push(face_.settle_actor(unit, part.dir));
        if ((part_.reaction_mask & reaction::hit_motion) && (moving || knocked))
            push_hit_motion(unit, part.chained, at, after);
        part.chained = true;
        if (knocked && !(part_.reaction_mask & reaction::no_fall)) {
            token_t fall = new_token();
            after->push(face_.motion(unit, Interface::motion_no::flinch, fall))
                ->push(face_.add_handle(unit, fall));
        }
        reveal(owner, after);
    }

    void raise_release(double t) { release_ = std::max(release_, t); }
    double hold() const { return hold_; }

    /// Lets the held motions go at their times.
    void end(const anchor_t& after)
    {
        if (shown_) {
            const double w = std::max(
                0.0, std::min(std::max(timing_.t3 - reveal_lead, timing_.t2), hold_ - 0.075));
            after->push(face_.wait_time(w))->push(face_.release(std::move(shown_)));
        }
        after->push(face_.wait_time(release_))->push(face_.release(std::move(common_)));
        for (auto& [time, token] : timed_)
            after->push(face_.wait_time(time))->push(face_.release(std::move(token)));
    }

private:
    void push_hit_motion(serial_t unit, bool chained, double at, const anchor_t& after)
    {
        if (unit == action_.user.id) {
            const double t = std::isnan(at) ? hold_ : std::max(at + timing_.t8, hold_);
            after->push(face_.play_motion(unit, motion_, t))
                ->push(face_.wait_time(t))
                ->push(face_.halt_motion(unit));
            return;
        }
        token_t token = common_;
        if (!std::isnan(at)) {
            token_t& timed = timed_[std::max(at + timing_.t8, hold_)];
            if (!timed)
                timed = new_token();
            token = timed;
        }
        after->push(face_.motion(unit, motion_, token, {}, !chained));
    }

    const damage_t& part_;
    Interface::interface_t& face_;
    const action_t& action_;
    const timing_t& timing_;
    double start_;
    double hold_;
    double release_;
    std::int32_t motion_;
    token_t common_ = new_token();
    std::map<double, token_t> timed_;
    token_t shown_;
};

bool defeated(std::int32_t fate)
{
    return fate == 1;
}

/// Those of a subject's chain whom the action defeats.
std::set<serial_t> knocked_of(const subject_t& subject)
{
    std::set<serial_t> knocked;
    const auto note = [&](serial_t id, std::int32_t fate) {
        if (defeated(fate))
            knocked.insert(id);
    };
    note(subject.id, subject.fate);
    if (subject.crash)
        note(subject.crash->id, subject.crash->fate);
    for (const pileup_t* pileup = subject.next.get(); pileup; pileup = pileup->next.get()) {
        if (pileup->pre_subject_t::crash)
            note(pileup->pre_subject_t::crash->id, pileup->pre_subject_t::crash->fate);
        if (pileup->crash_timing_t::crash)
            note(pileup->crash_timing_t::crash->id, pileup->crash_timing_t::crash->fate);
    }
    return knocked;
}

void react_multi_hit(reactions_t& reactions, subject_t& subject, const anchor_t& after,
                     Interface::interface_t& face)
{
    if (!subject.next) {
        const bool knocked =
            defeated(subject.fate) || (subject.crash && defeated(subject.crash->fate));
        reactions.react(subject, knocked, !subject.touched || subject.crash != nullptr,
                        subject.peak, after);
        return;
    }
    const std::set<serial_t> knocked = knocked_of(subject);
    reactions.react(subject, knocked.contains(subject.id), true, subject.peak, after);
    for (pileup_t* pileup = subject.next.get(); pileup; pileup = pileup->next.get()) {
        reactions.raise_release(pileup->crash_time + reactions.hold());
        const anchor_t wait = after->push(face.wait_time(pileup->crash_time + pileup_delay));
        reactions.react(*pileup, knocked.contains(pileup->id), true, 0.0, wait);
    }
}

std::int32_t look_of(std::int32_t data_id)
{
    const info::unitinf_t* row = info::find_unitinf(data_id);
    return row ? row->look() : data_id;
}

/// Where a supporter that stands on the floor comes from to answer: the cell beside the subject
/// on the side that the blow came from.
void answer_for(const damage_t& part, Interface::interface_t& face, const timing_t& timing,
                const subject_t& subject, const anchor_t& after)
{
    const stratum::dir_t d = subject.dir;
    const serial_t unit = subject.owner->id;
    if ((part.reaction_mask & reaction::turn) && d != stratum::dir::none)
        after->push(face.settle_actor(unit, d));
    if (!(part.reaction_mask & reaction::hit_motion))
        return;
    const double end = (std::isnan(subject.peak) ? timing.t2 : timing.t8 + subject.peak) - timing.t1;
    const double recoil = std::max(end, 0.625);
    const double answer = std::max(end, 1.0);
    if (subject.alt_data_id == 0 || subject.alt_data_id == subject.data_id) {
        after->push(face.play_motion(unit, "FIRE", 3, true, 0.0));
    } else {
        const float a = stratum::is_dir(d)
                            ? static_cast<float>(d) * 2.0f * std::numbers::pi_v<float> / 8.0f
                            : std::numeric_limits<float>::quiet_NaN();
        D3DXVECTOR3 p = stratum::grid_to_world(subject.shown_area.first());
        p.x += supporter_distance * std::sin(a);
        p.z += supporter_distance * std::cos(a) - 0.25f;
        if (subject.support_unit == 0) {
            // The pose: its class as the figure's face, shown alone.
            after->push(face.satellite(look_of(subject.alt_data_id), p, 1.0f, a, "SUPPORT",
                                       puppet::face_ex{support_pose_class, true}, answer, 0.2,
                                       0.3));
            after->push(face.wait_time(0.1))->push(face.se(u"ef228", 1.0f));
        } else {
            const stratum::grid_point_t q = Interface::support_stand_point(subject.shown_area, d);
            const stratum::grid_point_t from = stratum::world_to_grid(p);
            const float vx = q.x - from.x;
            const float vz = q.z - from.z;
            auto pause = std::make_shared<int>(1);
            Interface::step_plan_t plan{.height_out = 0.0f, .time_out = 0.1,
                                        .return_time = answer, .time_back = 0.2,
                                        .distance = std::hypot(vx, vz)};
            after->push(face.support(unit, pause, Interface::follower_pause::following))
                ->push(face.settle_actor(subject.support_unit, d))
                ->push(face.play_motion(subject.support_unit, "FIRE", 3, true, answer))
                ->push(face.step(subject.support_unit, q,
                                 std::atan2(vz, vx) - std::numbers::pi_v<float> / 2.0f, plan))
                ->push(face.release(std::move(pause)));
        }
    }
    Interface::step_plan_t recoil_plan{.height_out = 0.0f, .time_out = 0.1,
                                       .return_time = recoil, .time_back = 0.2, .distance = 0.3f};
    after->push(face.step(unit, subject.shown_area.first(), stratum::opposite_dir(d),
                          recoil_plan));
}

} // namespace

void damage_t::issue(const anchors_t& anchors, sequence_t& seq, action_t& action, double start,
                     timing_t& timing, const motion_t&, bool) const
{
    Interface::interface_t& face = *seq.face;
    const anchor_t& after = anchors.side;
    reactions_t reactions(*this, face, action, timing, start);
    if (reaction_mask == 0) {
        if (action.subjects.empty())
            return;
        for (const subject_t& subject : action.subjects)
            reactions.reveal(subject, after);
    } else {
        if (action.multi_hits.empty() && action.supported.empty())
            return;
        for (subject_t* subject : action.multi_hits)
            react_multi_hit(reactions, *subject, after, face);
        for (const subject_t* subject : action.supported)
            answer_for(*this, face, timing, *subject, after);
    }
    reactions.end(after);
}

} // namespace pellmar::battle::act
