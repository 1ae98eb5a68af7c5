#pragma once

#include "battle/unit/member_rules.h"
#include "battle/unit/npc_unit.h"

namespace pellmar::battle::unit {

/// The player's partner, at their side under the AI's control. It has the player's level, hit
/// points, passives and conditions, and nothing that befalls it changes them.
class bogey_unit_t final : public npc_unit_t {
public:
    explicit bogey_unit_t(const creation_t& creation) : npc_unit_t(creation) {}

    const data::level_state_t& level_state() const override;
    std::int32_t level_cap() const override;
    void normalize_exp(bool reset) override;

    double hp() const override;
    bool set_hp_capped(double, bool, double) override { return false; }

    info::stats_t passive_stat_bonus(const info::stats_t& base) const override;
    info::stats_t equipment_bonus_for(const info::stats_t& base) const override;
    std::int32_t effective_race_id() const override;
    sight_t sight() const override;
    basic_attack_t basic_attack() const override;
    bool has_weapon() const override;

    const data::passive_table_t& passive_sources() const override;
    const data::condition_table_t& conditions() const override;
    data::condition_table_t& conditions_for_change() override;
    advance_conditions_result_t advance_conditions() override;

private:
    mutable std::int32_t sight_range_ = 0;
    mutable std::int32_t weapon_range_ = 0;
    mutable member::bonus_cache_t bonus_cache_;
    mutable data::shared_passive_table_t party_passives_; ///< Kept while the reference is out.
};

} // namespace pellmar::battle::unit
