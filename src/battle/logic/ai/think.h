#pragma once

#include "battle/fwd.h"

#include <cstdint>

// What a computer-driven unit decides in one think of the world turn.

namespace pellmar::battle::logic {

/// The command that started the turn; defined in `battle/logic/turn_command.h`.
struct turn_command_t;
class warpable_t;
class reserved_position_guard;

/// One think of the npc part of the turn: 0 nothing was done, -1 the unit moved or held its
/// place as a move, positive: it used a skill.
std::int32_t npc_think(order_list_t& orders, turn_command_t& command, npc_unit_t& unit,
                       std::int32_t mode, const unit_ptr& actor, std::int32_t pass,
                       bool may_evaluate, bool may_move, bool companion_flag);
std::int32_t bogey_think(order_list_t& orders, turn_command_t& command, bogey_unit_t& unit,
                         std::int32_t mode, const unit_ptr& actor, std::int32_t pass,
                         bool may_evaluate);
std::int32_t enemy_think(order_list_t& orders, turn_command_t& command, enemy_unit_t& unit,
                         std::int32_t mode, const unit_ptr& actor, std::int32_t pass,
                         bool may_evaluate, bool may_move);
std::int32_t valet_think(order_list_t& orders, turn_command_t& command, valet_unit_t& unit,
                         std::int32_t mode, const unit_ptr& actor, std::int32_t pass,
                         bool may_evaluate, bool may_move, bool companion_flag);

/// Chooses a skill, a direction and targets for the unit and uses it for real.
std::int32_t evaluate_skill_use(npc_unit_t& unit, const unit_ptr& focus, std::int32_t phase,
                                warpable_t& warp, bool blind, reserved_position_guard* guard,
                                std::int32_t evaluation_mode, std::int32_t forced_dir, bool fresh,
                                bool clear_remembered, bool track_remembered,
                                order_list_t& orders, turn_command_t& command);

} // namespace pellmar::battle::logic
