#pragma once

#include "battle/act/part.h"
#include "corex/basic_string.h"

#include <cstdint>
#include <limits>

// The parts that a motion record can hold, one class for each kind of record. Each reads its
// values in the order of the record; the defaults are those of a record that leaves them out.

namespace pellmar::battle::act {

/// Whom a part that moves or changes units takes: the user, and which of the subjects.
struct part_targets_t {
    bool user = false;
    bool targets = false;
    bool supported_targets = false; ///< Subjects that someone answers for.
    bool multi_targets = false;     ///< Subjects hit twice or more.

    /// From a record's option bits.
    static part_targets_t of(std::uint32_t options);
    bool any_subject() const { return targets || supported_targets || multi_targets; }
    /// The flag that applies to a subject.
    bool takes(const struct subject_t& subject) const;
};

#define PELLMAR_PART_ISSUE                                                                       \
    void issue(const anchors_t& anchors, sequence_t& seq, action_t& action, double start,        \
               timing_t& timing, const motion_t& motion, bool has_leap) const override

/// The lunge of the user and the recoil of the units hit.
class step_t final : public part_t {
public:
    bool needs_measure() const override { return true; }
    void measure(sequence_t& seq, action_t& action, double start, timing_t& timing) const override;
    PELLMAR_PART_ISSUE;

    float height = 0.0f;
    float height_back = std::numeric_limits<float>::quiet_NaN();
    double time_out = 0.1;
    double time_back = std::numeric_limits<double>::quiet_NaN();
    double end_offset = 0.25;
    std::int32_t end_kind = 1;
    float stride = 0.45f;
    part_targets_t who;
    bool to_user = false;
    bool fixed_stride = false;
};

/// How the units hit react on the field.
class damage_t final : public part_t {
public:
    bool is_damage() const override { return true; }
    PELLMAR_PART_ISSUE;

    std::int32_t reaction_mask = 3;
    std::int32_t motion_offset = 0;
};

class se_t final : public part_t {
public:
    PELLMAR_PART_ISSUE;

    wstring_t name;
    float volume = 1.0f;
    bool special = false; ///< A heavy hit plays its own sound instead.
};

class hitmark_t final : public part_t {
public:
    PELLMAR_PART_ISSUE;

    std::int32_t number = 0; ///< A row of "btSingly".
    bool at_user = false;
};

/// One effect of "btEffect" from the user toward its targets.
class effect_t final : public part_t {
public:
    bool needs_measure() const override { return measured; }
    void measure(sequence_t& seq, action_t& action, double start, timing_t& timing) const override;
    PELLMAR_PART_ISSUE;

    std::int32_t number = 0;
    std::int32_t range = 0x220000F1;
    bool measured = true;
    bool from_area0 = false;
    bool follow_user = false;
};

class shake_t final : public part_t {
public:
    PELLMAR_PART_ISSUE;

    float amplitude = 0.5f;
    double duration = 0.5;
};

/// Has the multi-hit subjects vanish upward, or drop back in.
class warp_t final : public part_t {
public:
    PELLMAR_PART_ISSUE;

    std::int32_t mode = 0; ///< 1 leave, 2 arrive.
};

/// Walks the user, and those that go with it, to where the action leaves it.
class user_move_t final : public part_t {
public:
    bool needs_measure() const override { return true; }
    void measure(sequence_t& seq, action_t& action, double start, timing_t& timing) const override;
    PELLMAR_PART_ISSUE;

    /// 0.1 s for every cell between where the user stood and where it stands.
    static double move_time(const action_t& action);

    std::int32_t mode = 1;
    double offset = 0.0;
    float move_value = 0.0f;
    bool dust = false;
};

class voice_t final : public part_t {
public:
    PELLMAR_PART_ISSUE;

    std::int32_t kind = 0;
    std::int32_t speaker = 0; ///< 0 the user, 2 the supporter, else a unit kind.
};

/// The knock-backs of an action, and the units that those run into.
class blow_t final : public part_t {
public:
    void measure(sequence_t& seq, action_t& action, double start, timing_t& timing) const override;
    PELLMAR_PART_ISSUE;

    double cell_time = 0.0;
    bool turn_to_hit = false;
    bool cube_root = false;
    float bump_factor = 0.9f;
    double settle_gap = 0.15;
};

class singly_t final : public part_t {
public:
    PELLMAR_PART_ISSUE;

    std::int32_t number = 0;
};

class alpha_t final : public part_t {
public:
    PELLMAR_PART_ISSUE;

    part_targets_t who;
    double target_alpha = 0.0;
    double total_time = 0.0;
    double in_time = 0.0;
    double out_time = 0.0;
};

class valets_flash_t final : public part_t {
public:
    bool is_valets_flash() const override { return true; }
    PELLMAR_PART_ISSUE;
};

/// Sends the user toward a point and back.
class recipro_t final : public part_t {
public:
    PELLMAR_PART_ISSUE;

    std::int32_t mode = 0; ///< 1: toward the middle of where it started.
    double go_time = 0.0;
    double stay_time = 0.0;
    double return_time = 0.0;
    float offset_x = 0.0f;
    float offset_z = 0.0f;
};

class scale_t final : public part_t {
public:
    PELLMAR_PART_ISSUE;

    part_targets_t who;
    float target_scale = 0.0f;
    double total_time = 0.0;
    double in_time = 0.0; ///< Negative: a share of `total_time`.
    double out_time = 0.0;
};

/// Turns the camera to the first subject that falls.
class end_regard_t final : public part_t {
public:
    PELLMAR_PART_ISSUE;
};

class resume_music_t final : public part_t {
public:
    PELLMAR_PART_ISSUE;

    std::int32_t mode = 0; ///< 1 takes the floor's music back from the scenario's, 2 stops it.
};

class dark_t final : public part_t {
public:
    PELLMAR_PART_ISSUE;

    double brightness = 0.5;
    double hold = 0.0;
};

/// A supporting figure strikes a pose beside the user.
class support_t final : public part_t {
public:
    PELLMAR_PART_ISSUE;

    std::int32_t mode = 0; ///< 2: the action's supporter; else the look that comes.
    string_t motion_name = "FIRE";
    std::int32_t motion_class = 3;
    double time1 = 0.0;
    double time2 = 0.0;
    double time3 = 0.0;
};

/// Has the user hold a motion for a while.
class passive_anime_t final : public part_t {
public:
    PELLMAR_PART_ISSUE;

    std::int32_t motion_no = 0;
    double duration = 0.0;
};

/// Pauses the followers of the user's actor for a moment.
class pause_bogey_t final : public part_t {
public:
    PELLMAR_PART_ISSUE;

    double duration = std::numeric_limits<double>::min();
};

/// Lifts the user out of sight.
class rise_t final : public part_t {
public:
    PELLMAR_PART_ISSUE;

    double rate = 1.0;
};

/// Drops the user from above onto where it started, and steps it back to its place.
class fall_t final : public part_t {
public:
    PELLMAR_PART_ISSUE;

    double rate = 1.0;
    double hold = 0.0;
    double back_time = 0.5;
    float back_value = 1.0f;
};

/// A hop of the user in place.
class toss_t final : public part_t {
public:
    PELLMAR_PART_ISSUE;

    float height = 1.0f;
    double duration = 1.0;
    double span = 1.0;
    float spare1 = 0.0f;
    float spare2 = 0.0f;
};

/// Hands the action's unit kinds to preload to the presentation.
class preload_t final : public part_t {
public:
    PELLMAR_PART_ISSUE;
};

#undef PELLMAR_PART_ISSUE

} // namespace pellmar::battle::act
