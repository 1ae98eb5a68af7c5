#pragma once

#include "battle/logic/action.h"
#include "battle/stratum/direction.h"
#include "battle/stratum/grid.h"
#include "corex/basic_string.h"
#include "data/info/skill_row.h"

#include <memory>
#include <vector>

// The skills with which monsters and traps make more monsters appear. Each works on every target
// that it hits, and shows the newcomers come at the impact.

namespace pellmar::battle::logic {

/// What the callers of monsters share: the entry of the newcomers, and the draws of the floor's
/// monster kinds.
class base_call_t : public action_t {
public:
    explicit base_call_t(const action_args_t& args) : action_t(args), params(args.row.params) {}

protected:
    /// Whether the hit target may call: the subject was hit, and the target lives and is a real
    /// target.
    static bool may_call(const act::subject_t& subject, const act::actor_state_t& target);

    /// Shows the units enter (`mode`, an `act::entry_style`) and notes them as arrived; unless
    /// `act_now` they sit this turn out. False for an empty list.
    bool present_units(const std::vector<unit_ptr>& units, bool act_now, std::int32_t mode,
                       bool wake, const std::shared_ptr<void>& token);
    /// Where the player sees only as far as its sight, the newcomers beyond it are hidden and
    /// those within it marked, as a moving unit's view marks them.
    void mark_arrivals(const std::vector<unit_ptr>& units);
    /// Up to parameter 2 random monster kinds of the floor.
    void random_floor_kinds(std::vector<const info::unitinf_t*>& candidates);
    /// Whether the newcomers join the bosses' side.
    bool spawn_tracked() const;
    /// Appends a line of the log once the newcomers have been shown.
    void tell(bool shown, const wstring_t& text);

    const std::int32_t* params;
};

/// The hit target calls random monsters of the floor to its side.
class call_t : public base_call_t {
public:
    using base_call_t::base_call_t;

    bool apply(act::subject_t& subject, act::actor_state_t& target) override;
};

/// Monsters of the row or of the skill's deliverable lists appear around the party.
class e_summon_t : public base_call_t {
public:
    using base_call_t::base_call_t;

    bool apply(act::subject_t& subject, act::actor_state_t& target) override;

private:
    std::vector<const info::unitinf_t*> candidates(npc_unit_t& caller);
    /// The cells round the party where the first candidate may stand, each with its facing.
    std::vector<std::pair<horizontal_t, stratum::dir_t>> arrival_cells(
        const info::unitinf_t& first);
};

/// Monsters appear in the ring round the user, those in front of it first, with conditions.
class y_summon_t : public base_call_t {
public:
    using base_call_t::base_call_t;

    bool apply(act::subject_t& subject, act::actor_state_t& target) override;
};

/// Monsters of one kind appear near the bosses' side, away from the party, up to a limit.
class z_summon_t : public base_call_t {
public:
    using base_call_t::base_call_t;

    bool apply(act::subject_t& subject, act::actor_state_t& target) override;
};

/// A cell round the user, with its direction relative to the user's facing (0 to 4).
struct ring_cell_t {
    horizontal_t cell;
    stratum::dir_t relative = 0;
};
/// The ring round `area`, straight ahead of `facing` first, then outwards to both sides.
std::vector<ring_cell_t> facing_ring(const stratum::grid_rect_t& area, stratum::dir_t facing);

/// `a - b` brought into [-period/2, period/2).
float angle_difference(float a, float b, float period);
/// Appends the cells of the unit's area grown by `margin`, row by row.
void collect_margin_cells(std::vector<horizontal_t>& cells, const unit_t& unit,
                          std::int32_t margin);
/// The living real targets of the monster side that count as monsters.
std::int32_t count_living_monsters(const system_t& system);
/// The level that the user's calls come at: its own, less what the difficulty will add again.
std::int32_t y_summon_level(const unit_t& user);

bool y_summon_wanted(const unit_t& user, const info::skillinf_t& row);
bool z_summon_wanted(const unit_t& user, const info::skillinf_t& row);

worth e_summon_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row);
worth y_summon_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row);
worth z_summon_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row);

} // namespace pellmar::battle::logic
