#pragma once

#include "battle/fwd.h"

/// Whether a unit may act, and with what.
namespace pellmar::battle {

/// Why a unit cannot act.
enum class incapacity_t : int {
    none = 0,
    inert = 1,
    stunned = 2, ///< By something other than the next two.
    asleep = 3,
    paralysed = 4,
    asleep_and_paralysed = 5,
    stopped = 6, ///< Time stands still for it; for a turn, also that all it could do is barred.
};

incapacity_t incapacity(const unit_t& unit);
inline bool is_incapacitated(const unit_t& unit)
{
    return incapacity(unit) != incapacity_t::none;
}
/// The same, but one that can neither move nor use anything counts as `stopped`.
incapacity_t turn_incapacity(const unit_t& unit);

/// The `info::restriction` bits of all its restrictions.
std::uint32_t restriction_mask(const unit_t& unit);

/// Whether any kind of skill is open to it.
bool can_act(const unit_t& unit);
/// Whether it can move about.
bool can_act_unheld(const unit_t& unit);
bool items_allowed(const unit_t& unit);
bool throw_allowed(const unit_t& unit);

/// Whether its state allows the skill, costs aside.
bool can_act_with(const unit_t& unit, const info::skillinf_t& skill);
/// And whether the party has the MP and the hunger for it.
bool can_use_skill(const unit_t& unit, const info::skillinf_t& skill);
/// The test of the deviltry menu: the DP, and unless `skip_checks`, the unit's state and the
/// companions that the skill needs.
bool can_use_skill_now(const unit_t& unit, const info::skillinf_t& skill, bool skip_checks);

} // namespace pellmar::battle
