#pragma once

#include "battle/act/action.h"
#include "battle/act/motion.h"
#include "battle/act/sequence.h"
#include "battle/act/timeline.h"

#include <memory>

namespace pellmar::Interface {
struct effect_launch_t;
}

// What the three stages of the act builder share while one action is built.

namespace pellmar::battle::act {

struct act_build_t {
    act_build_t(action_t& action, sequence_t& seq, stage_t& stage)
        : action(action), seq(seq), face(*seq.face), stage(stage)
    {
    }

    action_t& action;
    sequence_t& seq;
    Interface::interface_t& face;
    stage_t& stage;
    std::shared_ptr<int> token = std::make_shared<int>(0); ///< Held while the action plays.
    const motion_t* motion = nullptr;
    const motion_t* leap_motion = nullptr;
    bool special = false; ///< The motion without a body motion of its own.
    serial_t focus_id = 0;
    stratum::grid_rect_t focus_area;
    bool camera_absent = false; ///< The skill row has nothing to say about the camera.
    bool focus_stored = false;
    string_t motion_name;
    std::int32_t motion_class = 3;
    bool measured = false;
    timing_t timing;
};

/// Participants, camera and charge.
void build_opening(act_build_t& build);
/// The timing, the user's motion, the parts, the camera during the action and the reactions.
void build_motion(act_build_t& build);
/// The changes of state and the end of the action; returns what ends it.
anchor_t build_ending(act_build_t& build);

/// Those that an action moves through the air, or brings up: its leap, its thrown units and its
/// items.
void present_leap(Interface::interface_t& face, stage_t& stage, const timing_t& timing,
                  std::uint64_t serial, const leap_record_t& leap);
/// The units are thrown from the middle of the thrower's area.
void present_throws(Interface::interface_t& face, stage_t& stage, const timing_t& timing,
                    std::uint64_t serial, const std::vector<throw_record_t>& throws,
                    const stratum::grid_rect_t& thrower_area);
/// The launch of what flies in place of a thrown unit: from the thrower's area, at the height of
/// the thrower's look.
Interface::effect_launch_t projectile_launch(const projectile_t& projectile,
                                             const throw_record_t& record,
                                             const stratum::grid_point_t& start,
                                             const stratum::grid_rect_t& thrower_area);
void present_items(Interface::interface_t& face, stage_t& stage,
                   const std::vector<std::int32_t>& items, const stratum::grid_rect_t& user_area,
                   bool late_start);

} // namespace pellmar::battle::act
