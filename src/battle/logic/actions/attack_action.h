#pragma once

#include "battle/logic/action.h"
#include "data/info/skill_row.h"
#include "data/passive/passive_table.h"

#include <memory>

// The attack: whether a blow reaches its target, how much it does, and all that follows a hit.

namespace pellmar::battle::logic {

/// Where an attacker's passives come from: the unit, or the item that it strikes with.
struct attacker_passives_t {
    explicit attacker_passives_t(const unit_t& unit) : unit(&unit) {}

    bool has(info::passive kind) const;
    /// The rows of the kind that apply, each with how often.
    data::passive_counts_t collect(info::passive kind) const;
    /// Shows each row once for each time it applies, until `visit` answers true.
    bool any_of(info::passive kind, const data::passive_visitor_t& visit) const;

    std::shared_ptr<const data::passive_table_t> table; ///< The item's; null for the unit's.
    const unit_t* unit;
};

/// Whether the attacker follows the physical rules of the row.
bool strikes_physically(const unit_t& attacker, const info::skillinf_t& row);

/// What one damage computation is given besides the two parties.
struct damage_call_t {
    const info::skillinf_t& row;
    const info::skillinf_t* head_row = nullptr;
    const data::item_t* item = nullptr;
    const info::unitinf_t* source_row = nullptr; ///< The row on whose behalf it strikes.
    action_t* action = nullptr;
    act::subject_t* subject = nullptr; ///< Null: no critical, no strong hit.
    bool scaled = false;
    bool reflected = false;
};

struct damage_result_t {
    double damage = 0.0;
    bool ranged = false;
    bool critical = false;
};

/// The damage that `attacker` does to `defender`, who has `defender_hp`. It changes no hit
/// points, but notes the quality of the hit in the subject and may arm `source` with the item.
damage_result_t compute_damage(const damage_call_t& call, const act::actor_state_t& attacker,
                               attacker_passives_t& source, act::actor_state_t& defender,
                               double defender_hp);

/// Carries out an attack row.
class attack_t : public action_t, public has_is_hit_t, public has_global_before_compute_t {
public:
    explicit attack_t(const action_args_t& args);

    bool apply_all(act::subject_t& subject, act::actor_state_t& target,
                   target_states_t& targets) override;
    bool is_hit(act::actor_state_t& target) override;
    /// Shows the user taking up the stance of its weapon, when it has one.
    bool before_compute(target_states_t& targets) override;
    bool is_global() const override { return false; }

    /// 0 when the blow reaches `target`, 1 when it misses.
    int roll_miss(act::actor_state_t& target);

    /// What a hit does to `victim`, dealt by `dealer`.
    struct hit_t {
        double victim_hp = 0.0;
        double damage = 0.0;
        bool ranged = false;
        bool critical = false;
        bool strong = false;
        bool scaled = false;
        bool reflected = false;
    };
    void apply_damage(act::subject_t& subject, act::actor_state_t& victim,
                      act::actor_state_t& dealer, const attacker_passives_t& dealer_source,
                      const hit_t& hit, bool full_subject);

    // What follows a hit.

    void drain_hunger(act::subject_t& subject, act::actor_state_t& victim,
                      const attacker_passives_t& dealer_source, double damage);
    void drain_life(act::subject_t* subject, act::actor_state_t& victim, bool ranged,
                    const attacker_passives_t& dealer_source, bool scaled, double damage);
    void check_split(act::actor_state_t& victim, double damage);
    void check_spawn(act::actor_state_t& victim, double damage);
    /// The victim answers with the skills of its counter passives.
    void counter_skills(act::subject_t& subject, act::actor_state_t& victim, bool ranged,
                        double damage);

private:
    bool evasion_roll(double p);
    bool blocks(act::actor_state_t& target);
    bool covered(act::actor_state_t& target);
    bool evades(act::actor_state_t& target);
    void report_hit(act::subject_t& subject, act::actor_state_t& victim,
                    act::actor_state_t& dealer, const hit_t& hit);
    void react(act::subject_t& subject, act::actor_state_t& victim,
               const act::actor_state_t& dealer, double damage, double victim_hp,
               double remaining);
    void check_transform(act::actor_state_t& victim, double damage);

    const info::attack_params_t& params;
};

/// Cures what a hit cures on `unit`, and on its hold partner. True when a condition went.
bool cure_conditions_on_hit(act::action_t& presentation, unit_t& unit,
                            act::actor_state_t* victim, bool flag,
                            const info::attack_params_t* params);

} // namespace pellmar::battle::logic
