#include "battle/act/action.h"

#include "battle/act/sequence.h"
#include "battle/system.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"

namespace pellmar::battle::act {

namespace {

/// A skill row without a motion of its own has one under its id.
constexpr std::int32_t motion_by_id = 0x23FFFFFF;

/// Whether a blind player sees the action: not when it is one that the camera would show them.
bool seen_by_player(const action_t& action)
{
    const bool shown_to_player = (action.user.flags & (unit_flag::player | unit_flag::boss)) != 0 ||
                                 action.skill.frames_camera;
    if (!shown_to_player || !(action.skill.camera_before || action.skill.camera_during))
        return true;
    const player_ptr player = action.system->active_player();
    return !player || !player->has_passive(info::passive::blind);
}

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

action_t::action_t(const user_t& user, std::int32_t supporter, bool forced_voice,
                   const std::shared_ptr<const logic::warping_t>& destination,
                   std::uint8_t option_bits, const info::skillinf_t& skill, std::int32_t value2)
    : system(user.system), serial(action_counter), skill(skill), value2(value2),
      option_bits(option_bits), user(user), supporter_id(supporter), user_area0(user.area),
      forced_voice(forced_voice)
{
    if (const player_ptr player = system->active_player()) {
        active_id = player->serial();
        active_area = player->area();
    }
    if (destination)
        warp = make_warp_record(user, system->active_player_serial(), destination);
    allow_group_focus = seen_by_player(*this);
    if (skill.special_move)
        for (const valet_ptr& companion : system->companions.list(true))
            valets.push_back(companion->serial());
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
