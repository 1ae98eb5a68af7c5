#pragma once

#include "battle/fwd.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

// What the AI's choice of a skill narrows its candidates with before it tries any, the record of
// its recent choices, and the guard that puts a unit back after a trial move.

namespace pellmar::battle::logic {

/// A skill use that the AI considers.
struct skill_candidate_t {
    const info::skillinf_t* row = nullptr; ///< May be null.
    std::uint32_t value = 0;               ///< The evaluator's own.
    std::uint8_t flag = 0;

    /// 0 without a row.
    std::int32_t skill_id() const;
};
using skill_candidates_t = std::vector<skill_candidate_t>;

/// Keeps the candidates whose skill the AI may use at all: those that the skill table holds, and
/// whose first row is a weapon skill or a basic attack. The others keep their order.
void filter_ai_usable(skill_candidates_t& candidates);
/// The first candidate of the skill; the end when there is none.
skill_candidates_t::iterator find_candidate(skill_candidates_t& candidates, std::int32_t skill_id);
/// The skills that a unit's passives keep it from using now, as the use of a skill and the AI's
/// choice of one both ask: `first` always, `second` as each of them decides.
struct skill_restrictions_t {
    std::set<std::int32_t> first;
    std::set<std::int32_t> second;
};
/// Whose seals are taken: those on the choice of a skill, or those on an answer to a hit.
enum class restriction_scope { choice, answer };
skill_restrictions_t skill_restrictions(unit_t& unit,
                                        restriction_scope scope = restriction_scope::choice);

/// Takes out the skills that the unit's passives seal now.
void filter_sealed_skills(unit_t& unit, skill_candidates_t& candidates);

/// Goes up by one with each decision of the AI.
extern std::uint32_t ai_decision_stamp;

/// How the AI has chosen at one place of its decisions.
struct choice_history_t {
    /// Notes `choice` and returns it.
    std::uint8_t record(std::uint8_t choice);

    std::uint8_t last_choice = 0;
    std::int32_t streak = 0;                    ///< How often in a row the last choice was made.
    std::uint32_t stamp = 0;                    ///< The decision that `order` belongs to.
    std::int32_t count = 0;                     ///< Of all the choices; it never goes back.
    std::map<std::uint8_t, std::int32_t> order; ///< The count at which each was last made.
};

/// Where a unit is to stand again once a trial move of it is over.
struct position_restore_guard_t {
    std::weak_ptr<unit_t> unit;
    std::int32_t x = 0;
    std::int32_t z = 0;

    /// Puts the unit back, when it still exists, and frees the guard.
    struct deleter_t {
        void operator()(position_restore_guard_t* guard) const;
    };
};
using position_restore_t =
    std::unique_ptr<position_restore_guard_t, position_restore_guard_t::deleter_t>;

/// A guard that puts `unit` back where it stands now.
position_restore_t guard_position(const unit_ptr& unit);

} // namespace pellmar::battle::logic
