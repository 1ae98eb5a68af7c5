#pragma once

#include "battle/unit/follow_key.h"
#include "battle/unit/npc_unit.h"

namespace pellmar::battle::unit {

/// A companion. Its level, hit points and conditions are in the game data, under its `valet_id`.
/// Making one has it follow the party; when one that has fallen is destroyed, it no longer does.
class valet_unit_t final : public npc_unit_t {
public:
    explicit valet_unit_t(const creation_t& creation, follow_key_t key = {},
                          std::int32_t summon_skill = 0);
    ~valet_unit_t() override;

    valet_ptr shared_self() { return std::static_pointer_cast<valet_unit_t>(shared_from_this()); }

    std::int32_t valet_id() const { return base_id(); }
    /// The skill that brought it; 0 for none.
    std::int32_t summon_skill() const { return summon_skill_; }
    /// It stays only while the party has DP.
    bool is_guest() const { return base_row().guest; }

    /// Its level record: level 1 for one that the party has no record of.
    const data::level_state_t& valet_info() const;
    const data::level_state_t& level_state() const override { return valet_info(); }
    std::int32_t level_cap() const override;
    info::level_result_t set_level(std::int32_t level) override;
    info::level_result_t add_exp(std::int32_t amount) override;
    void normalize_exp(bool reset) override;
    std::int32_t youriki_rank() const override;

    double hp() const override;
    /// `data::full_hp` stands for its maximum.
    void set_companion_hp(double hp);
    bool set_hp_capped(double hp, bool clamp, double cap) override;
    /// Settles its record as it leaves the floor. One that has fallen stays behind, to be whole
    /// again when it is next called; this unit has no hit points from then on.
    void refresh_state();

    sight_t sight() const override { return configured_sight(); }
    double react_value() const override;

    const data::passive_table_t& passive_sources() const override;
    const data::condition_table_t& conditions() const override;
    data::condition_table_t& conditions_for_change() override;

    bool set_data_row(const info::unitinf_t& row, bool mutant, bool shrunk) override;
    void drop_caches() override;
    void attach_to_actor() override;
    void store(binary_writer_t& writer) const override;

    /// The battle's `companion_registry_t` keeps it unique.
    follow_key_t follow_key;

private:
    bool senses_opponent() override;
    void take_up_stored_state();
    info::level_result_t after_level_change(info::level_result_t result);

    std::int32_t summon_skill_;
    bool active_ = true;
    bool fallen_ = false;
    std::weak_ptr<unit_t> sensed_; ///< The opponent that it last hid from.
    mutable std::optional<data::passive_table_t> passives_;
};

/// Moves whenever a companion comes, goes, falls or rises, for what is worked out from them.
std::int32_t& companion_generation();

} // namespace pellmar::battle::unit
