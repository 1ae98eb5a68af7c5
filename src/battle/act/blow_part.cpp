// Knock-backs: every subject slides or bumps from where it stood to where the rules left it, and
// the units that it runs into are pushed in turn, each when it is hit.

#include "battle/act/action.h"
#include "battle/act/battle_utilities.h"
#include "battle/act/motion.h"
#include "battle/act/parts.h"
#include "battle/act/sequence.h"
#include "battle/interface/interface.h"
#include "core/nodes/driver.h"

#include <cfloat>
#include <cmath>

namespace pellmar::battle::act {

namespace {

constexpr double bump_scale = 0.05;
constexpr double shown_after_chain = 0.5;
/// A knock-back shows hidden units only while it moves them, unless the motion says never.
constexpr std::int32_t keeps_hidden_option = 0x1;

double distance(horizontal_t a, horizontal_t b)
{
    return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.z) - a.z);
}

float squared(horizontal_t a, horizontal_t b)
{
    const auto dx = static_cast<float>(b.x - a.x);
    const auto dz = static_cast<float>(b.z - a.z);
    return dx * dx + dz * dz;
}

/// The share of the way from `before` to `after` that lies before `target`.
double share_before(horizontal_t before, horizontal_t after, horizontal_t target)
{
    const float d1 = squared(before, target);
    const float d2 = squared(after, target);
    return d1 + d2 == 0.0f ? 1.0 : d1 / (d1 + d2);
}

/// A unit of the chain as it moves: where it stood, where it ends, what it was thrown against.
struct mover_t {
    horizontal_t before;
    horizontal_t after;
    const crash_record_t* crash;
    pileup_t* next;
};

mover_t mover_of(const pre_unit_t& unit, const pre_subject_t& part)
{
    return {unit.area.first(), unit.shown_area.first(), part.crash.get(), part.next.get()};
}

double travel_time(const blow_t& part, horizontal_t before, horizontal_t after)
{
    const double d = distance(before, after);
    return (part.cube_root ? std::cbrt(d) : d) * part.cell_time;
}

/// How long a bump against what the unit is thrown at takes in that direction.
double bump_time(const blow_t& part, stratum::dir_t dir)
{
    const double step = !stratum::is_dir(dir) ? 0.0 : stratum::is_diagonal(dir) ? M_SQRT2 : 1.0;
    return step * part.bump_factor * bump_scale;
}

class knock_back_t {
public:
    knock_back_t(const blow_t& part, Interface::interface_t& face, token_t token)
        : part_(part), face_(face), token_(std::move(token))
    {
    }

    anchor_t travel(const anchor_t& anchor, serial_t unit, stratum::dir_t hit_dir,
                    horizontal_t before, horizontal_t after, stratum::dir_t& dir, bool has_crash,
                    bool bump) const
    {
        if (token_)
            anchor->push(face_.show_actor(unit, {.tie = token_}));
        const bool moved = before != after;
        if (moved)
            dir = vector_to_dir(after.x - before.x, after.z - before.z);
        const double t = travel_time(part_, before, after) + bump_time(part_, dir);
        if (has_crash && (bump || !moved)) {
            const Interface::step_plan_t plan{.height_out = 2.0f, .time_out = t,
                                              .return_time = t + part_.settle_gap,
                                              .time_back = 0.1, .distance = part_.bump_factor};
            anchor_t from = anchor;
            if (part_.turn_to_hit)
                from = from->push(face_.settle_actor(unit, hit_dir));
            return from->push(face_.step(unit, after, dir, plan));
        }
        return anchor->push(face_.move2(unit, after, part_.turn_to_hit ? hit_dir : stratum::dir::none,
                                        t, false, 0.0f));
    }

    anchor_t travel_after(const anchor_t& anchor, const pre_unit_t& unit, const pre_subject_t& part,
                       stratum::dir_t& dir) const
    {
        return travel(anchor, unit.id, part.dir, unit.area.first(), unit.shown_area.first(), dir,
                      part.crash != nullptr, part.crash && part.crash->bump);
    }

private:
    const blow_t& part_;
    Interface::interface_t& face_;
    token_t token_;
};

} // namespace

void blow_t::measure(sequence_t&, action_t& action, double, timing_t& timing) const
{
    const double bump = bump_time(*this, action.user.settle_dir);
    for (subject_t& subject : action.subjects) {
        double acc = 0.0;
        mover_t mover = mover_of(subject, subject);
        const bool still = mover.before == mover.after;
        if (!mover.next) {
            if (mover.crash && (mover.crash->bump || still))
                acc = bump + travel_time(*this, mover.before, mover.after) + settle_gap;
            else if (mover.crash)
                acc = share_before(mover.before, mover.after, mover.crash->crash_cell) *
                          travel_time(*this, mover.before, mover.after) +
                      settle_gap;
        }
        for (pileup_t* pileup = mover.next; pileup; pileup = mover.next) {
            const bool moves = mover.before != mover.after;
            double travel = travel_time(*this, mover.before, mover.after);
            if (mover.crash && (mover.crash->bump || !moves)) {
                pileup->ratio = 1.0;
                travel += bump;
            } else {
                pileup->ratio = share_before(mover.before, mover.after, pileup->area.first());
            }
            pileup->travel = travel;
            acc += travel * pileup->ratio;
            pileup->crash_time = acc;
            acc += settle_gap;
            pileup->start_at = acc - pileup->travel * bump_scale;
            mover = mover_of(*pileup, *pileup);
        }
        timing.t3 += acc;
        timing.t8 += acc;
    }
}

void blow_t::issue(const anchors_t& anchors, sequence_t& seq, action_t& action, double, timing_t&,
                   const motion_t& motion, bool) const
{
    Interface::interface_t& face = *seq.face;
    for (const subject_t& subject : action.subjects) {
        const bool hidden = subject.hidden || subject.hidden_set;
        token_t token = hidden && !(motion.options & keeps_hidden_option)
                            ? std::make_shared<int>(0)
                            : token_t();
        const knock_back_t knock(*this, face, token);
        stratum::dir_t dir = action.user.settle_dir;
        anchor_t cur;
        if (!subject.has_crash() && subject.area.first() == subject.shown_area.first())
            cur = anchors.main->push(face.settle_actor(subject.id, dir));
        else
            cur = knock.travel_after(anchors.main, subject, subject, dir);
        if (subject.next) {
            std::vector<Interface::watch_t> chain{cur};
            for (const pileup_t* pileup = subject.next.get(); pileup;
                 pileup = pileup->next.get()) {
                const crash_record_t* crash = pileup->pre_subject_t::crash.get();
                anchor_t moved;
                if (pileup->start_at > DBL_EPSILON) {
                    const anchor_t wait = anchors.main->push(face.wait_time(pileup->start_at))
                                              ->push(face.se(u"sb005", 1.0f));
                    moved = knock.travel_after(wait, *pileup, *pileup, dir);
                } else {
                    moved = knock.travel(anchors.main, pileup->id, pileup->dir,
                                         pileup->area.first(), pileup->shown_area.first(), dir,
                                         crash != nullptr, crash && crash->bump);
                }
                chain.push_back(moved);
            }
            cur = anchors.side->push(face.waits_watch(std::move(chain)));
        }
        if (cur && token)
            cur->push(face.wait_time(shown_after_chain))->push(face.release(std::move(token)));
    }
}

} // namespace pellmar::battle::act
