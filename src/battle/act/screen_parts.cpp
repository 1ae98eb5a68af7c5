// The parts that change how the battle looks without moving anyone, and those that steer the
// camera, the music and the user's followers.

#include "battle/act/action.h"
#include "battle/act/motion.h"
#include "battle/act/parts.h"
#include "battle/act/sequence.h"
#include "battle/interface/interface.h"
#include "battle/interface/launch/singly_rows.h"
#include "core/nodes/driver.h"
#include "data/info/tables.h"
#include "data/info/unit_row.h"
#include "puppet/anime.h"

#include <cmath>
#include <numbers>

namespace pellmar::battle::act {

namespace {

constexpr std::int32_t valet_flash_row = Interface::singly_row::valet_flash;
/// The darkness that the motions ask for, beside the other sources of it.
constexpr std::int32_t motion_darkness = 0;
/// Where a supporting figure stands beside the user, and how it turns.
constexpr float support_distance = 3.75f;
constexpr float support_heading = 136.0f * std::numbers::pi_v<float> / 180.0f;
constexpr float support_turn = 0.6981317f;
constexpr float other_side_heading = 224.0f * std::numbers::pi_v<float> / 180.0f;

token_t new_token()
{
    return std::make_shared<int>(0);
}

/// Calls `each` with the id of every unit that the targets name.
template <class F>
void for_targets(const part_targets_t& who, const action_t& action, F each)
{
    if (who.user)
        each(action.user.id);
    if (who.any_subject())
        for (const subject_t& subject : action.subjects)
            if (who.takes(subject))
                each(subject.id);
}

float dir_angle(stratum::dir_t dir)
{
    // Compared unsigned, as a direction is.
    return static_cast<std::uint32_t>(dir) < 8
               ? static_cast<float>(dir) * 2.0f * std::numbers::pi_v<float> / 8.0f
               : std::numeric_limits<float>::quiet_NaN();
}

} // namespace

void shake_t::issue(const anchors_t& anchors, sequence_t& seq, action_t&, double, timing_t&,
                    const motion_t&, bool) const
{
    anchors.side->push(seq.face->shake(amplitude, duration));
}

void dark_t::issue(const anchors_t& anchors, sequence_t& seq, action_t&, double, timing_t&,
                   const motion_t&, bool) const
{
    Interface::interface_t& face = *seq.face;
    anchors.side->push(face.dark(motion_darkness, static_cast<float>(1.0 - brightness)))
        ->push(face.wait_time(hold))
        ->push(face.dark(motion_darkness, 0.0f));
}

void alpha_t::issue(const anchors_t& anchors, sequence_t& seq, action_t& action, double,
                    timing_t&, const motion_t&, bool) const
{
    Interface::interface_t& face = *seq.face;
    for_targets(who, action, [&](serial_t unit) {
        anchors.side->push(face.alpha(unit, target_alpha, total_time, in_time, out_time));
    });
}

void scale_t::issue(const anchors_t& anchors, sequence_t& seq, action_t& action, double,
                    timing_t&, const motion_t&, bool) const
{
    Interface::interface_t& face = *seq.face;
    const double in = in_time < 0.0 ? -in_time * total_time : in_time;
    const double out = out_time < 0.0 ? -out_time * total_time : out_time;
    for_targets(who, action, [&](serial_t unit) {
        anchors.side->push(face.scale(unit, target_scale, in));
        anchors.side->push(face.wait_time(std::max(total_time - out, 0.0)))
            ->push(face.scale(unit, 1.0f, out));
    });
}

void valets_flash_t::issue(const anchors_t& anchors, sequence_t& seq, action_t& action, double,
                           timing_t&, const motion_t&, bool) const
{
    for (const serial_t valet : action.valets)
        anchors.side->push(seq.face->launch_singly_at_actor(valet_flash_row, valet));
}

void passive_anime_t::issue(const anchors_t& anchors, sequence_t& seq, action_t& action, double,
                            timing_t&, const motion_t&, bool) const
{
    if (motion_no == 0)
        return;
    Interface::interface_t& face = *seq.face;
    token_t held = new_token();
    anchors.side->push(face.motion(action.user.id, motion_no, held));
    anchors.side->push(face.wait_time(duration))->push(face.release(std::move(held)));
}

void support_t::issue(const anchors_t& anchors, sequence_t& seq, action_t& action, double,
                      timing_t&, const motion_t&, bool) const
{
    // Only a supporter to be named by the action and named by none leaves the part silent; any
    // other mode is itself the supporter's id.
    if (mode == 2 && action.supporter_id == 0)
        return;
    const std::int32_t supporter = mode == 2 ? action.supporter_id : mode;
    Interface::interface_t& face = *seq.face;
    const user_t& user = action.user;
    const float angle = dir_angle(user.settle_dir);
    const info::unitinf_t* row = info::find_unitinf(supporter);
    const std::int32_t look = row ? row->look() : supporter;
    const Interface::connection_t registered = Interface::newest_connection();
    if (registered.follower != 0 && registered.follower_look == look) {
        // The supporter that walks with the party strikes the pose itself, turned towards the
        // user's side, while its leader's followers wait.
        token_t held = new_token();
        anchor_t chain = anchors.side;
        if (registered.leader != 0)
            chain = chain->push(
                face.support(registered.leader, held, Interface::follower_pause::following));
        chain->push(face.face(registered.follower, angle - support_turn))
            ->push(face.play_motion(registered.follower, motion_name, motion_class, true, 0.0))
            ->push(face.wait_time(time1))
            ->push(face.release(std::move(held)));
        return;
    }
    // Beside the user, on the other side when a supporter of another kind walks with the party;
    // it faces the way the user does, turned forty degrees towards its own side.
    const bool other_side = registered.follower != 0;
    const float heading = other_side ? other_side_heading : support_heading;
    const float facing = other_side ? angle + support_turn : angle - support_turn;
    D3DXVECTOR3 position = stratum::grid_to_world(user.shown_area.first());
    position.x += support_distance * std::sin(angle + heading);
    position.z += support_distance * std::cos(angle + heading);
    anchors.side->push(
        face.satellite(look, position, 1.0f, facing, motion_name,
                       puppet::face_ex{motion_class, true}, time1, time2, time3));
}

void end_regard_t::issue(const anchors_t& anchors, sequence_t& seq, action_t& action, double,
                         timing_t&, const motion_t&, bool) const
{
    for (const subject_t& subject : action.subjects) {
        if ((subject.owner->flags & 0x1) == 0)
            continue;
        anchors.side->push(seq.face->reset_regard())
            ->push(seq.face->look_at_cell(subject.owner->shown_area.first()));
        return;
    }
}

void resume_music_t::issue(const anchors_t& anchors, sequence_t& seq, action_t&, double,
                           timing_t&, const motion_t&, bool) const
{
    if (mode == 1)
        anchors.side->push(seq.face->music(Interface::music_request::stash));
    else if (mode == 2)
        anchors.side->push(seq.face->music(Interface::music_request::stop));
}

void pause_bogey_t::issue(const anchors_t& anchors, sequence_t& seq, action_t& action, double,
                          timing_t&, const motion_t&, bool) const
{
    Interface::interface_t& face = *seq.face;
    token_t paused = new_token();
    anchors.side->push(face.support(action.user.id, paused, Interface::follower_pause::following))
        ->push(face.wait_time(duration))
        ->push(face.release(std::move(paused)));
}

} // namespace pellmar::battle::act
