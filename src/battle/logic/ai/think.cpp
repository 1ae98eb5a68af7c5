// Every computer-driven unit's think starts here, and goes to the mind of its kind.

#include "battle/logic/ai/think.h"

#include "battle/act/action.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/meddling.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/turn_command.h"
#include "battle/logic/warpable.h"
#include "battle/system.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/eligibility.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "data/state/dungeon.h"

namespace pellmar::battle::logic {

namespace {

/// The commands of this family leave the bogeys be.
constexpr std::int32_t quiet_command_family = 0x14;

} // namespace

std::int32_t npc_think(order_list_t& orders, turn_command_t& command, npc_unit_t& unit,
                       std::int32_t mode, const unit_ptr& actor, std::int32_t pass,
                       bool may_evaluate, bool may_move, bool companion_flag)
{
    ++use_serial;
    if (auto* enemy = unit.as<enemy_unit_t>()) {
        const std::int32_t r =
            enemy_think(orders, command, *enemy, mode, actor, pass, may_evaluate, may_move);
        if (r != 0) {
            ai_t& ai = enemy->get_ai();
            ai.side_step.reset();
            ai.back_step.reset();
        }
        return r;
    }
    if (auto* valet = unit.as<valet_unit_t>())
        return valet_think(orders, command, *valet, mode, actor, pass, may_evaluate, may_move,
                           companion_flag);
    if (auto* bogey = unit.as<bogey_unit_t>())
        return bogey_think(orders, command, *bogey, mode, actor, pass, may_evaluate);
    return 0;
}

std::int32_t bogey_think(order_list_t& orders, turn_command_t& command, bogey_unit_t& unit,
                         std::int32_t mode, const unit_ptr& actor, std::int32_t pass,
                         bool may_evaluate)
{
    if (!may_evaluate)
        return 0;
    ai_t& ai = unit.get_ai();
    if (ai.resting != 0 && !unit.has_passive(info::passive::slow))
        ai.resting = 0;
    if (ai.resting < 0)
        return 0;
    system_t& battle = unit.system();
    const unit_ptr provoker = battle.queues.last_skill_user.lock();
    const player_ptr player = battle.active_player();
    if (!provoker || !player || provoker.get() != static_cast<unit_t*>(player.get()))
        return 0;
    if (command.action &&
        (static_cast<std::uint32_t>(command.action->skill.id) >> 24) == quiet_command_family)
        return 0;
    const bool blind = unit.has_passive(info::passive::blind);
    if ((mode == 2 && ai.has_moved) || pass == 3 || battle.general.sacrifice != 0 || pass < 1 ||
        !can_act(unit))
        return 0;

    const IS_MEDDLING_UNIT::context_ptr path = IS_MEDDLING_UNIT::meddle_on_path(ai.planned_path);
    warpable_t warp;
    const std::int32_t r = evaluate_skill_use(unit, actor, mode, warp, blind, nullptr, 2, -1,
                                              false, true, true, orders, command);
    if (r == 0)
        return 0;
    ai.used_at_a = data::dung2().use_count_a;
    ai.used_at_b = data::dung2().use_count_b;
    return r;
}

} // namespace pellmar::battle::logic
