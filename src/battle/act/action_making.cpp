// An action as the skill execution makes it: from its user, in the battle as it is then.

#include "battle/act/action.h"

#include "battle/act/order_makers.h"
#include "battle/system.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"

namespace pellmar::battle::act {

namespace {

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

action_t::action_t(const user_t& user, std::int32_t supporter, bool forced_voice,
                   const std::shared_ptr<const logic::warping_t>& destination,
                   std::uint8_t option_bits, const info::skillinf_t& skill, std::int32_t value2)
    : system(user.system), serial(action_counter), skill(skill), value2(value2),
      option_bits(option_bits), user(user), supporter_id(supporter), user_area0(user.area),
      forced_voice(forced_voice)
{
    capture_active_player(*this, *system);
    if (destination)
        warp = make_warp_record(user, system->active_player_serial(), destination);
    allow_group_focus = seen_by_player(*this);
    if (skill.special_move)
        collect_live_serials(*system, *this);
}

void capture_active_player(action_t& action, const system_t& system)
{
    if (const player_ptr player = system.active_player()) {
        action.active_id = player->serial();
        action.active_area = player->area();
    }
}

} // namespace pellmar::battle::act
