#pragma once

#include "battle/logic/log_record.h"
#include "battle/unit/member_rules.h"
#include "battle/unit/unit.h"

namespace pellmar::battle::unit {

/// The member of the party who is being played. It is a view of the game data, where its level,
/// hit points and conditions last from floor to floor.
class player_unit_t final : public unit_t {
public:
    explicit player_unit_t(const creation_t& creation);

    player_ptr shared_self() { return std::static_pointer_cast<player_unit_t>(shared_from_this()); }

    logic::pc_t& get_pc() const { return *pc_; }
    logic::log_t& get_logic_log() const override { return *pc_; }
    /// Whether the player is fast and acts again before the others do.
    bool alternate_turn() const;
    /// What its passives let the radar show.
    std::uint32_t detection_mask() const;

    const data::level_state_t& level_state() const override;
    std::int32_t level_cap() const override;
    info::level_result_t set_party_level(std::int32_t level);
    info::level_result_t add_exp(std::int32_t amount) override;
    void normalize_exp(bool reset) override;

    double hp() const override;
    /// Never below 1 at a difficulty at which the party cannot fall.
    void set_party_hp(double hp);
    bool set_hp_capped(double hp, bool clamp, double cap) override;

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

    bool set_data_row(const info::unitinf_t& row, bool mutant, bool shrunk) override;
    void drop_caches() override;
    void attach_to_actor() override;

    /// While a gain of DP is being worked out: the deviltry skills not yet within reach, which a
    /// gain begun while this is set takes as they stand instead of listing them anew.
    bool deviltry_busy = false;
    std::vector<const info::skillinf_t*> deviltry_pending;

private:
    friend creation_t;

    void store_logic(binary_writer_t& writer) const override;

    std::shared_ptr<logic::pc_t> pc_;
    mutable member::bonus_cache_t bonus_cache_;
    mutable data::shared_passive_table_t party_passives_; ///< Kept while the reference is out.
};

} // namespace pellmar::battle::unit
