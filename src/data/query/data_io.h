#pragma once

#include "data/query/io.h"

namespace pellmar::data {

/// The answers that come from the saved game data alone. The camp uses them as they are, and a
/// battle replaces those that it knows better.
class io_t : public camp::io_t {
public:
    camp::gauge_t<double> get_hp() const override;
    camp::gauge_t<std::int32_t> get_mp() const override;
    camp::gauge_t<std::int32_t> get_hunger() const override;
    camp::level_status_t get_level_info() const override;
    info::stats_t get_stats() const override;
    camp::status_sheet_t get_status_sheet(std::int32_t member,
                                      const camp::equipment_trial_t& trial) const override;
    camp::status_sheet_t
    get_active_status_sheet(const camp::equipment_trial_t& trial) const override;

    info::skill_list_t get_skill_list() const override;
    info::skill_list_t get_passive_list() const override;
    level_passive_map_t get_growth_record() const override;
    wstring_t get_skill_text(std::int32_t id, const skill_t* row) const override;

    bool can_take_item(const item_t& item) const override;
    result_id take_item(const item_t& item) override;
    bool is_item_free(item_store store, std::int32_t index) const override;
    camp::counted_result_t remove_items(item_store store, std::int32_t index,
                                        std::int32_t count) override;
    bool can_adjust_count(item_store store, std::int32_t index, std::int32_t sign) const override;
    camp::counted_result_t adjust_count(item_store store, std::int32_t index,
                                       std::int32_t delta) override;
    bool can_move_item(item_store from, item_store to, std::int32_t index) const override;
    result_id move_item(item_store from, item_store to, std::int32_t index,
                         bool whole_stack) override;

    bool can_use_item(std::int32_t index) const override;
    result_id use_item(std::int32_t index, input_t& input, const item_t* second,
                       const item_t* third) override;

    camp::equip_pair_t can_equip_item(std::int32_t index, bool accept_locked) const override;
    bool can_equip(const camp::equip_request_t& request, bool accept_locked) const override;
    bool can_unequip(const camp::equip_request_t& request, bool accept_locked) const override;
    result_id equip(const camp::equip_request_t& request, input_t& input) override;
    result_id unequip(const camp::equip_request_t& request) override;

    /// A member's statistics before any bonus; all zero without a unit row.
    virtual info::stats_t get_member_stats(std::int32_t member) const;
    /// What the member's passives add to `base`. The figures of their equipment are not in it.
    virtual info::stats_t get_member_bonus(std::int32_t member, const info::stats_t& base) const;
    virtual info::stats_t get_active_bonus(const info::stats_t& base) const;
    virtual bool active_has_passive_107() const { return true; }
    virtual bool member_has_passive_107(std::int32_t /*unit_id*/) const { return true; }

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

    bool dispatch_event(const wstring_t& text, const hold_t& owner, bool reset) override;

private:
    caption_target_t captions_;
};

} // namespace pellmar::camp
