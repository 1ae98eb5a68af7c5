#include "battle/act/suborder.h"

#include "battle/act/action.h"
#include "battle/act/timeline.h"
#include "core/nodes/driver.h"

#include <algorithm>

namespace pellmar::battle::act {

namespace {

/// One frame of the motions.
constexpr double motion_frame = 1.0 / 30.0;

} // namespace

double moment_of(const timing_t& timing, std::int32_t kind)
{
    switch (kind) {
    case timing_kind::motion_start:
        return timing.t0;
    case timing_kind::leap:
        return timing.t5;
    case timing_kind::impact:
        return timing.t1;
    case timing_kind::state_change:
        return timing.t6;
    case timing_kind::impact_end:
        return timing.t2;
    case timing_kind::voice:
        return timing.t3;
    case timing_kind::motion_end:
        return timing.t8;
    case timing_kind::after_motion_end:
        return timing.t8 + motion_frame;
    default:
        return 0.0;
    }
}

double line_moment_of(const timing_t& timing, std::int32_t kind)
{
    switch (kind) {
    case timing_kind::motion_end:
        return std::max(timing.t8, timing.t6);
    case timing_kind::after_motion_end:
        return std::max(timing.t8, timing.t6) + motion_frame;
    default:
        return moment_of(timing, kind);
    }
}

void timing_suborder_t::issue(Interface::interface_t& face, stage_t& stage,
                              const timing_t& timing_record)
{
    issue_at(face, stage.side.at(moment_of(timing_record, timing)));
}

} // namespace pellmar::battle::act
