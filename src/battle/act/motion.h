#pragma once

#include "battle/act/part.h"
#include "corex/basic_string.h"

#include <cstdint>
#include <map>
#include <vector>

class tagged_value_t;

// The motions of the skills: for each motion number and unit kind, the name of the user's own
// motion and the parts that step, hit, sound and move the units around it, each at its moment.
// They come from the data file "btMotion" (see docs/formats.md).

namespace pellmar::battle::act {

class action_t;
struct stage_t;
struct timing_t;

/// Where a part's moment is counted from: the first bit set gives the anchor, a second one the
/// base that the first scales. Without any the anchor is `t3`.
namespace motion_anchor {
enum : std::int32_t {
    stage_start = 0x100,
    motion_start = 0x200, ///< `t0`
    impact = 0x400,       ///< `t1`
    state_change = 0x800, ///< `t6`
    impact_end = 0x1000,  ///< `t2`
    mask = 0x1F00,
};
}

/// Which actions a track of parts serves.
namespace motion_track {
enum : std::uint32_t {
    group = 0x10000,       ///< Two users or more.
    unsupported = 0x20000, ///< Nobody answers for a subject.
    moved = 0x80000,       ///< The user ends elsewhere.
    stayed = 0x100000,
    supported = 0x4000000, ///< Someone answers for a subject.
};
}

/// The parts of one track: by anchor mode, then by time, in file order.
using part_track_t = std::map<std::int32_t, std::map<double, std::vector<part_ptr>>>;

/// One motion record: of a motion number, for one unit kind or for any.
struct motion_t {
    string_t name; ///< Of the user's own motion, in upper case; empty for none.
    std::int32_t mode = 0;
    double time = 0.0;
    std::uint32_t flags = 0; ///< Track bits of the motion's own moment.
    part_track_t common;
    part_track_t group;
    part_track_t supported;
    part_track_t unsupported;
    part_track_t moved;
    part_track_t stayed;
    bool has_measured_part = false;
    bool has_valets_flash = false;
    std::int32_t options = 0; ///< Bit 0: knock-backs never show hidden units.
};

/// Every motion record, by (data id << 32) | motion number.
using motion_table_t = std::map<std::uint64_t, motion_t>;

/// Reads a "btMotion" document into `table`; what is ill-formed is skipped.
void load_motions(motion_table_t& table, const tagged_value_t& root);

/// The record of the motion for a unit kind, else the one for any unit, else null. The table is
/// read on first use.
const motion_t* find_motion(std::uint32_t motion_id, std::uint32_t data_id);
/// Forgets the table, so that the next lookup reads the file again.
void reset_motions();

/// The moment of a part of `mode` at `time`, in seconds from the start of the stage.
double motion_time(const timing_t& timing, std::int32_t mode, double time);

/// Lets the motion's parts raise the timing record, and places the motion's own moment.
void measure_motion(const motion_t& motion, sequence_t& seq, action_t& action, timing_t& timing);
/// Queues the motion's parts at their moments.
void issue_motion(const motion_t& motion, stage_t& stage, sequence_t& seq, action_t& action,
                  timing_t& timing, bool has_leap);

/// The part that a record of `kind` (with the option bits `options`) makes from the cursor's
/// values; null for a kind that makes none.
part_ptr make_part(std::int32_t kind, std::uint32_t options, const tagged_value_t& record);

} // namespace pellmar::battle::act
