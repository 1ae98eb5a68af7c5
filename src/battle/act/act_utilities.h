#pragma once

#include "battle/act/action.h"
#include "battle/interface/launch/launcher.h"
#include "corex/random.h"
#include "platform/math/vector.h"

#include <array>
#include <set>
#include <vector>

// What the act builder leans on.

namespace pellmar::battle::act {

/// Notes the unit of a crash record among the partners of an action.
void collect_crash_partner(std::set<serial_t>& partners, const crash_record_t* crash);
/// Lists the unit of a crash record that changed its state among the action's changes, once.
void record_crash_partner(std::set<serial_t>& recorded, action_t& action,
                          const crash_record_t* crash);

/// Appends the middle of the participant's shown area, at half its actor's height.
void collect_point(Interface::interface_t& face, std::vector<D3DXVECTOR3>& points,
                   const unit_t& participant);

/// The five markers of the user's motion; zeros when `special` is set or there is none.
std::array<double, 5> query_motion_timing(bool special, const string_t& motion,
                                          Interface::interface_t& face, const action_t& action);

/// The log line of a change that is no defeat.
wstring_t change_line(const state_record_t& record, const action_t& action);

/// The effect of "btSingly" row `effect` from the user's area at each of `targets`, in their
/// order, sized by the facade's volumes of the units; the node is not queued.
Interface::node_ptr effect_many(Interface::interface_t& face, std::int32_t effect,
                                const unit_t& user,
                                const std::vector<Interface::singly_target_t>& targets);

/// The targets of the action's effect that reaches several, in the order of their units.
std::vector<Interface::singly_target_t> beam_targets_of(const action_t& action);

/// A value between `a` and `b`, drawn for the flight of a thrown unit; `a`, without a draw,
/// when both are equal.
double carry_random_between(xorshift32_t& engine, double a, double b);

} // namespace pellmar::battle::act
