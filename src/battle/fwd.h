#pragma once

#include "battle/gameid.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

// The names that all of the battle speaks, without their definitions.

class binary_writer_t;
class tagged_value_t;

namespace pellmar::info {
struct conditioninf_t;
struct difficultyinf_t;
struct floorinf_t;
struct passiveinf_t;
struct skillinf_t;
struct unitinf_t;
} // namespace pellmar::info

namespace pellmar::Interface {
class interface_t;
}

namespace pellmar::battle {

class main_t;
class system_t;

namespace unit {
class object_t;
class unit_t;
class player_unit_t;
class npc_unit_t;
class enemy_unit_t;
class valet_unit_t;
class bogey_unit_t;
class lower_t;
class ltrap_t;
class litem_t;
struct hug_t;
} // namespace unit

namespace act {
class order_t;
class suborder_t;
class action_t;
struct subject_t;
struct actor_state_t;
/// The subjects of an action. Actions add subjects while others are being worked on, so a
/// reference to one must outlast the additions: a deque never moves what it holds.
using subject_list_t = std::deque<subject_t>;
} // namespace act

namespace logic {
struct log_t;
struct pc_t;
struct ai_t;
struct use_context_t;
class warping_t;
} // namespace logic

using unit::bogey_unit_t;
using unit::enemy_unit_t;
using unit::litem_t;
using unit::lower_t;
using unit::ltrap_t;
using unit::npc_unit_t;
using unit::object_t;
using unit::player_unit_t;
using unit::unit_t;
using unit::valet_unit_t;

using object_ptr = std::shared_ptr<object_t>;
using unit_ptr = std::shared_ptr<unit_t>;
using player_ptr = std::shared_ptr<player_unit_t>;
using npc_ptr = std::shared_ptr<npc_unit_t>;
using enemy_ptr = std::shared_ptr<enemy_unit_t>;
using valet_ptr = std::shared_ptr<valet_unit_t>;
using bogey_ptr = std::shared_ptr<bogey_unit_t>;
using lower_ptr = std::shared_ptr<lower_t>;
using unit_list_t = std::vector<unit_ptr>;
using lower_list_t = std::vector<lower_ptr>;

/// What tells one unit or floor object of a battle from all others; 0 is none.
using serial_t = gameid::UNIT_ID;

/// Something lasts for as long as anyone holds its token.
using token_t = std::shared_ptr<int>;

/// What a step of the rules wants shown, in order.
using order_list_t = std::vector<std::shared_ptr<act::order_t>>;

} // namespace pellmar::battle
