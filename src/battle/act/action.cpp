#include "battle/act/action.h"

#include "battle/act/sequence.h"

namespace pellmar::battle::act {


namespace {

/// A skill row without a motion of its own has one under its id.
constexpr std::int32_t motion_by_id = 0x23FFFFFF;

} // namespace

std::uint64_t action_counter = 0;

timing_t timing_t::from_markers(const std::array<double, 5>& markers)
{
    timing_t timing;
    timing.t0 = markers[0];
    timing.t1 = markers[1];
    timing.t2 = markers[2];
    timing.t3 = markers[3];
    timing.t4 = markers[4];
    timing.t6 = std::max(timing.t2, timing.t1);
    timing.t8 = markers[3];
    timing.t9 = timing.t6 - timing.t1;
    return timing;
}

void action_t::enqueue(sequence_t& seq)
{
    build_sequence(*this, seq);
}

std::int32_t motion_of(const info::skillinf_t& skill)
{
    return skill.motion_id == motion_by_id ? skill.id : skill.motion_id;
}

state_record_t::state_record_t(const subject_t& subject, bool found)
    : unit(&subject), id(subject.id), data_id(subject.data_id), row(subject.row),
      area(subject.shown_area), flags(subject.flags), change(subject.fate),
      change2(subject.fate2), change3(subject.fate3),
      late(found || subject.crash != nullptr || subject.next != nullptr)
{
}

state_record_t::state_record_t(const crash_record_t& crash)
    : id(crash.id), data_id(crash.data_id), row(crash.row), area(crash.to), flags(crash.flags),
      change(crash.fate), change2(crash.fate2), late(true)
{
}

state_record_t::state_record_t(const user_t& user)
    : unit(&user), id(user.id), data_id(user.data_id), row(user.row), area(user.shown_area),
      flags(user.flags), change(user.fate), change2(user.fate2), change3(user.fate3),
      keep(user.keep)
{
}

} // namespace pellmar::battle::act
