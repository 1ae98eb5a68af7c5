#pragma once

#include "battle/unit/enemy_params.h"
#include "battle/unit/npc_unit.h"

namespace pellmar::battle::unit {

/// A monster, a boss or a piece of scenery.
class enemy_unit_t final : public npc_unit_t {
public:
    using item_test_t = std::function<bool(const data::item_t&)>;

    /// A new one, whole, and perhaps with an item.
    enemy_unit_t(const creation_t& creation, std::int32_t level);
    /// One of a saved battle.
    enemy_unit_t(const creation_t& creation, enemy_params_t params);

    enemy_ptr shared_self() { return std::static_pointer_cast<enemy_unit_t>(shared_from_this()); }

    const enemy_params_t& params() const { return params_; }
    /// For its items and money; the rest has setters that keep the unit in step.
    enemy_params_t& params_for_change() { return params_; }

    // What it carries

    /// Nobody wears it from then on. An empty item is ignored.
    void push_carried_front(data::item_t item);
    bool any_carried(const item_test_t& accept) const;
    /// Gives up the first item that is accepted; an empty one when none is.
    data::item_t take_carried_if(const item_test_t& accept);
    std::deque<data::item_t> take_all_carried();

    /// Its money. Until that has been touched, it is what the `take` row would find on it.
    std::int32_t money_for(const info::skillinf_t* row) const;
    /// Returns what was really added.
    std::int32_t add_money(std::int32_t amount);
    /// Gives up to `amount`, and no more than the `take` row can take at once.
    std::int32_t take_money(const info::skillinf_t& row, std::int32_t amount);
    std::int32_t take_all_money();

    const data::level_state_t& level_state() const override { return params_.level; }
    std::int32_t level_cap() const override { return data::uncapped_level; }
    info::level_result_t set_level(std::int32_t level) override;

    double hp() const override { return params_.hp; }
    double max_hp() const override;
    double stat_max_hp() const override;
    /// 99999 and more stand for `cap`.
    bool set_hp_capped(double hp, bool clamp, double cap) override;
    bool is_in_pinch() const override;

    sight_t sight() const override { return configured_sight(); }
    bool is_lurking() const override;
    bool is_present() const override;

    const data::passive_table_t& passive_sources() const override;
    const data::condition_table_t& conditions() const override { return params_.conditions; }
    data::condition_table_t& conditions_for_change() override { return params_.conditions; }

    bool set_data_row(const info::unitinf_t& row, bool mutant, bool shrunk) override;
    void drop_caches() override;
    void store(binary_writer_t& writer) const override;

    /// With its AI record's `sighted`: it has been sighted already, and showing it again
    /// puts up no exclamation.
    bool sighted = false;

private:
    bool senses_opponent() override;
    void reseed();
    void roll_carried_item();

    enemy_params_t params_;
    mutable std::optional<data::passive_table_t> passives_;
};

} // namespace pellmar::battle::unit
