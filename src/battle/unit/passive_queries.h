#pragma once

#include "battle/fwd.h"
#include "battle/interface/types.h"
#include "data/passive/passive_table.h"

/// What a unit's passives of one kind come to.
namespace pellmar::battle {

/// 0 unless it is fast. 1 when that holds in every turn, -1 when in some; a slowness that holds
/// in every turn cancels it.
int fast_tempo(const unit_t& unit);
/// The mirror: 0 unless it is slow, -1 when that holds in every turn, and 1 when in some.
int slow_tempo(const unit_t& unit);

/// What its trap-chance rows come to: each row's rate as many times as it is held.
double trap_chance(const unit_t& unit);
/// The sum of the rows' amounts.
double passive_value(const unit_t& unit, info::passive kind);
/// The largest of their amounts; 0 when none is above that.
float largest_amount(const unit_t& unit, info::passive kind);
/// The subjects that are not 0: ascending, each once.
std::vector<std::int32_t> passive_subjects(const unit_t& unit, info::passive kind);
/// The first row about `subject`; null when there is none.
const info::passiveinf_t* find_passive(const unit_t& unit, info::passive kind,
                                       std::int32_t subject);

/// Its `range_growth` rows, if the skill's range grows.
data::passive_counts_t range_growth(const unit_t& unit, const info::skillinf_t& skill);
/// The same for the skill of its attack band.
data::passive_counts_t attack_growth_passives(const unit_t& unit);

/// The factors on the size of its auras.
Interface::aura_param_t aura_size(const unit_t& unit);
/// The auras that its conditions put round it; none while it lurks.
std::vector<Interface::aura_entry_t> condition_auras(const unit_t& unit);

/// The ids of the icons shown over it: ascending, each once.
std::vector<std::int32_t> badge_ids(const unit_t& unit);

/// How many traps a unit's `lays_traps` rows call for now, and when they do next.
struct trap_quota_t {
    std::int32_t added = 0;
    std::int32_t interval = 1;
};
trap_quota_t trap_quota_scan(const unit_t& unit, std::int32_t traps_on_floor);

/// Shows each condition that a `permanent_condition` row names and that the unit lacks just then.
void for_each_missing_permanent_condition(
    const unit_t& unit, const std::function<void(const info::conditioninf_t&)>& grant);

/// Has the conditions that the floor appends worked out anew, for units that drop their caches.
void reset_shared_append_conditions(system_t& system);

} // namespace pellmar::battle
