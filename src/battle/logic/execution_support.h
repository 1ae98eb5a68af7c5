#pragma once

#include "battle/logic/action.h"
#include "battle/logic/targeting.h"
#include "battle/state/turn_state.h"
#include "battle/stratum/grid.h"
#include "corex/basic_string.h"
#include "corex/random.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <memory>
#include <vector>

namespace pellmar::data {
class item_list_t;
struct item_t;
} // namespace pellmar::data

// The small routines that the run of a skill and the AI's weighing of one share: tests on target
// groups, the passives that keep targets out, the answers a hit may call for, and the records of
// a thrown item.

namespace pellmar::battle::logic {

// Target groups

/// The squared distance from the centre of `aim` to the centre of the unit's area.
float group_distance_sq(const stratum::grid_rect_t& aim, const unit_t& unit);
std::int32_t chebyshev_distance(horizontal_t a, horizontal_t b);

/// A unit that is there and is more than scenery or a lurker.
bool is_real_hit(const unit_ptr& unit);

/// The first unit of `hits` whose area overlaps `rect`; `hits.end()` for none.
unit_list_t::const_iterator first_overlapping_hit(const unit_list_t& hits,
                                                  const stratum::grid_rect_t& rect);
using group_iterator = std::vector<target_group_t>::iterator;
/// The first of those with the most units.
group_iterator most_hits_group(std::vector<target_group_t>& groups);
group_iterator first_group_without_real_hit(std::vector<target_group_t>& groups);
group_iterator first_group_with_real_hit(std::vector<target_group_t>& groups);
/// Keeps the order of the others.
group_iterator drop_groups_without_real_hit(std::vector<target_group_t>& groups);

// Records and rows

/// One new record for each unit, in their order, appended to `records`.
target_states_t& make_target_records(const unit_list_t& units, target_states_t& records);
/// The first action whose row counts in a use on behalf of a floor object.
std::vector<std::unique_ptr<action_t>>::const_iterator first_action_without_bit2(
    const std::vector<std::unique_ptr<action_t>>& actions);
/// The rows that a use of the skill carries out, in their order: the further rows that go first,
/// the skill's own row, then the other further rows, each group by its sequence.
std::vector<const info::skillinf_t*> skill_effect_rows(const info::skillinf_t& skill);
/// Whether the row is aimed at such a target as the record holds, as `user` sees it.
bool row_applies_to(const info::skillinf_t& row, const unit_t& user,
                    const act::actor_state_t& target);

// The passives that keep targets out

/// The skills whose passives of `kind`, on the user, name the row: the values that their targets
/// must have. `override_flag` 1 takes the passive as present, any other non-zero as absent.
std::vector<std::int32_t> collect_override_values(const unit_t& user,
                                                  const info::skillinf_t& source_row,
                                                  std::int32_t override_flag, info::passive kind);
/// Some value is not among the target's own passive sources.
bool misses_required(const std::vector<std::int32_t>& values, const act::actor_state_t& target);
/// Not empty, and none of the values is among them.
bool misses_all(const std::vector<std::int32_t>& values, const act::actor_state_t& target);

/// The cells of a concealed user, which its targets remember it by; empty when it is seen or the
/// row does not ask for them. -1 stands for a cell off the floor.
std::deque<std::int32_t> collect_unseen_cells(const info::skillinf_t& source_row,
                                              const unit_t& user);

/// The user's `cleanses` passives take their conditions from the unit of `record`.
void cleanse_passive_160(const use_context_t& context, act::action_t& order,
                         act::actor_state_t& record);

// The answers that a hit calls for

/// Removes the candidates that the target's sealing passives bar.
void filter_reaction_candidates(unit_t& target, std::vector<const info::passiveinf_t*>& candidates);
/// The standard shuffle over the stream.
void shuffle_candidates(xorshift32_t& stream, std::vector<const info::passiveinf_t*>& candidates);
/// Whether a unit may answer with `id`: count 0 always; otherwise an AI unit only when it has
/// used `id` once already (count above 0) or has not (below 0).
bool reaction_allowed(unit_t& unit, std::int32_t id, std::int32_t count);

/// The skills with which a unit answers the clash of an alerting skill, by the class of sight it
/// hears it in (0 near the leader, 1 away from the leader, 2 with no leader), each with the
/// farthest distance it is heard from.
using alert_answers_t = std::map<std::int32_t, std::map<std::int32_t, std::int16_t>>;
/// From the unit's `alert_response` rows: the parameter `subject` holds the distance in its low
/// half and the class of sight in its high half, and up to three skills follow it, ending at the
/// first blank. A skill named by more than one row is heard from the farthest of them.
alert_answers_t alert_answers(const std::vector<const info::passiveinf_t*>& rows);

std::unique_ptr<reaction_t> make_reaction(const unit_ptr& subject, const unit_ptr& source);
std::unique_ptr<reaction_t> make_reaction(const unit_ptr& subject, const unit_ptr& source,
                                          const info::skillinf_t* row, std::int32_t text);
std::unique_ptr<reaction_t> make_reaction(const unit_ptr& unit, const info::skillinf_t* row,
                                          std::int32_t text);

// A thrown item's flight

/// How a thrown item ends.
namespace throw_mode {
enum : std::int32_t { placed = 0, caught = 1, lost = 2, broken = 3 };
}

/// The flight of one thrown item, from its start to where it comes to lie.
struct thrown_item_t {
    std::int32_t item_id = 0;
    float distance = 0.0f;
    horizontal_t start;
    horizontal_t landing;
    horizontal_t destination;
    std::shared_ptr<const void> throw_parameters;
    float height = 0.0f; ///< Of the row that throws it.
    float factor = 0.0f;
    double speed_ratio = 1.0;
    std::int32_t mode = throw_mode::placed;
    bool strong = false; ///< The thrower has `passive::strong_throw`.
    std::int32_t extra = 0;
    std::vector<wstring_t> lines; ///< For the log, once it has landed.
};

std::unique_ptr<thrown_item_t> make_placed_throw(std::int32_t item_id, float distance,
                                                 horizontal_t start, horizontal_t landing,
                                                 horizontal_t destination,
                                                 std::shared_ptr<const void> parameters,
                                                 float height, float factor, double speed_ratio,
                                                 bool strong);
std::unique_ptr<thrown_item_t> make_lost_throw(std::int32_t item_id, float distance,
                                               horizontal_t start, horizontal_t landing,
                                               std::int32_t mode,
                                               std::shared_ptr<const void> parameters,
                                               float height, float factor, double speed_ratio,
                                               bool strong);

/// Takes one piece of the bag's entry at `index` when it is the used item and not stuck on its
/// wearer, and notes it in the order. True when it did.
bool consume_item_entry(const use_context_t& context, std::optional<std::size_t>& index,
                        act::action_t& order, data::item_list_t& bag);

/// Every watchful unit still on the floor looks round after the use of `user`.
void react_watch_list(system_t& system, order_list_t& orders, const unit_t& user);

// The AI's memo of which rows suit a target

using row_memo_t = std::map<const info::skillinf_t*, std::int32_t>;
using row_test_t = std::function<std::int32_t(std::int32_t value, const info::skillinf_t& row,
                                              const act::actor_state_t& target,
                                              std::int32_t extra)>;
/// What `test` answers, once for each row; 3 for a missing row or one not aimed at the target.
std::int32_t memo_row_test(std::int32_t value, const info::skillinf_t* row, const unit_t& user,
                           const act::actor_state_t& target, row_memo_t& memo,
                           const row_test_t& test, std::int32_t extra);

/// What a gate keeps of the rows it has let through.
struct row_gate_record_t {
    bool flag = false;
    std::set<std::int32_t> ids;
};
bool memo_row_gate(row_gate_record_t& record, const info::skillinf_t* row, const unit_t& user,
                   const act::actor_state_t& target, row_memo_t& memo, const row_test_t& test,
                   bool store);

} // namespace pellmar::battle::logic
