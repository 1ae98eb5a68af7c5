#pragma once

#include "data/query/io.h"

namespace pellmar::data {

/// The answers that come from the saved game data alone. The camp uses them as they are, and a
/// battle replaces those that it knows better.
class io_t : public camp::io_t {
public:
    camp::gauge_t<double> hp_gauge() const override;
    camp::gauge_t<std::int32_t> mp_gauge() const override;
    camp::gauge_t<std::int32_t> hunger_gauge() const override;
    camp::level_status_t level_status() const override;
    info::stats_t player_stat_block() const override;
    camp::status_sheet_t status_sheet(std::int32_t member,
                                      const camp::equipment_trial_t& trial) const override;
    camp::status_sheet_t
    player_status_sheet(const camp::equipment_trial_t& trial = {}) const override;

    info::skill_list_t player_skills() const override;
    info::skill_list_t level_passives() const override;
    level_passive_map_t level_passive_map() const override;
    wstring_t skill_description(std::int32_t id, const skill_t* row) const override;

    bool can_add_item(const item_t& item) const override;
    result_id add_item(const item_t& item) override;
    bool can_discard_item(item_store store, std::int32_t index) const override;
    camp::counted_result_t discard_item(item_store store, std::int32_t index,
                                        std::int32_t count) override;
    bool can_refine_item(item_store store, std::int32_t index, std::int32_t sign) const override;
    camp::counted_result_t refine_item(item_store store, std::int32_t index,
                                       std::int32_t delta) override;
    bool can_store_item(item_store from, item_store to, std::int32_t index) const override;
    result_id store_item(item_store from, item_store to, std::int32_t index,
                         bool whole_stack) override;

    bool can_use_item(std::int32_t index) const override;
    result_id use_item(std::int32_t index, input_t& input, const item_t* second,
                       const item_t* third) override;

    camp::equip_pair_t can_equip_pair(std::int32_t index, bool accept_locked) const override;
    bool can_equip_item(const camp::equip_request_t& request, bool accept_locked) const override;
    bool can_unequip_item(const camp::equip_request_t& request, bool accept_locked) const override;
    result_id equip_item(const camp::equip_request_t& request, input_t& input) override;
    result_id unequip_item(const camp::equip_request_t& request) override;

    /// A member's statistics before any bonus; all zero without a unit row.
    virtual info::stats_t stat_block_of(std::int32_t member) const;
    /// What the member's passives add to `base`. The figures of their equipment are not in it.
    virtual info::stats_t stat_modifiers_of(std::int32_t member, const info::stats_t& base) const;
    virtual info::stats_t player_stat_modifiers(const info::stats_t& base) const;
    virtual bool resists_curse() const { return true; }
    virtual bool resists_curse_of(std::int32_t /*unit_id*/) const { return true; }

protected:
    /// Puts on an entry that is in the bag. Only in a battle does that reveal a curse.
    equip_result equip_entry(const camp::equip_request_t& request);
};

} // namespace pellmar::data

namespace pellmar::camp {

/// The menus' view of the game between expeditions.
class camp_io_t final : public data::io_t {
public:
    using caption_target_t =
        std::function<void(const wstring_t& text, const hold_t& owner, bool reset)>;

    /// Says who shows the captions; an empty function, that nobody does.
    void bind_captions(caption_target_t target) { captions_ = std::move(target); }

    bool push_caption(const wstring_t& text, const hold_t& owner, bool reset) override;

private:
    caption_target_t captions_;
};

} // namespace pellmar::camp
