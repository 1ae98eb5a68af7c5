#pragma once

#include "battle/fwd.h"
#include "data/horizontal.h"
#include "data/query/data_io.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace pellmar::data {
struct item_t;
}

namespace pellmar::battle {

/// What the preparation of a throw from the bag hands to the use of the item.
struct item_throw_t {
    player_ptr user;
    std::shared_ptr<litem_t> floor_item; ///< Put down at the thrower's feet, hidden.
    const info::skillinf_t* action_skill = nullptr;
    const info::skillinf_t* item_skill = nullptr;
    std::shared_ptr<data::item_t> item; ///< One piece.
};

/// The skill that sends an item off in `mode` (-1 for the rules' own throw); null for any other.
const info::skillinf_t* action_skill_for_mode(std::int32_t mode);
/// The skill that an item applies where it is used or where it lands; never null while the
/// table has its plain row.
const info::skillinf_t* item_use_skill(const unit_t* user, std::int32_t item_id);

/// The battle's answers to the menus: what the party has and may do, from the units on the floor,
/// and decisions handed to the battle as turns or event sequences. It owns nothing of the battle.
class io_t final : public data::io_t {
public:
    /// Over the running battle, for as long as a menu is open. Empty when there is no battle or
    /// its driver has gone: then the camp answers.
    static std::shared_ptr<io_t> create();
    /// For one question of the battle's own rules, on the stack.
    explicit io_t(system_t& battle);
    ~io_t() override;

    /// Whether the bag's entry at `index` may be thrown now. Counts as a use.
    static bool evaluate_for_unit(system_t& battle, std::int32_t index);

    /// Takes one piece of the bag's entry at `index`, puts it at the thrower's feet, hidden, and
    /// readies its throw in `mode`. False when the entry cannot be thrown.
    bool prepare_item_throw(std::int32_t index, item_throw_t& out, std::int32_t mode);
    /// Set before a throw that a blow knocks out of the wearer's hand: the log tells that it was
    /// jarred loose and flies off, not that it was taken off.
    bool jarred_loose = false;

    // Where the party is
    bool in_battle() const override { return true; }
    camp::underfoot_t battle_query_2() const override;
    bool battle_query_3() const override;
    bool active_has_passive_37() const override;
    bool battle_query_5() const override;
    bool battle_query_6() const override;
    std::int32_t battle_query_7() const override;
    core::core_t* get_battle_view() const override;
    Interface::interface_t* get_interface() const override;
    bool has_active_unit() const override;
    /// Ends the battle as an escape; the battle closes once the menus have.
    result_id exit_action(input_t& input, bool flag) override;

    // The active member
    camp::gauge_t<double> get_hp() const override;
    camp::gauge_t<std::int32_t> get_mp() const override;
    camp::gauge_t<std::int32_t> get_hunger() const override;
    info::stats_t get_stats() const override;
    info::stats_t get_member_stats(std::int32_t member) const override;
    info::stats_t get_member_bonus(std::int32_t member, const info::stats_t& base) const override;
    info::stats_t get_active_bonus(const info::stats_t& base) const override;
    bool active_has_passive_107() const override;
    bool member_has_passive_107(std::int32_t unit_id) const override;

    // Companions; they are named by the ids of their rows.
    std::vector<std::int32_t> list_valet_units() const override;
    std::int32_t count_valet_units() const override;
    std::vector<camp::valet_roster_entry_t> list_valets() const override;
    bool is_valet_on_field(std::int32_t id) const override;
    bool can_summon_valet(std::int32_t id) const override;

    // Telling the player
    bool dispatch_event(const wstring_t& text, const camp::hold_t& owner, bool reset) override;
    void show_notice(const wstring_t& text, std::uint32_t options = 0) override;
    void post_log(const wstring_t& text) override;
    result_id change_setting(input_t& input) override;

    // Skills
    info::skill_list_t get_skill_list() const override;
    info::skill_list_t get_devil_list() const override;
    info::skill_list_t get_passive_list() const override;
    data::level_passive_map_t get_growth_record() const override;
    wstring_t get_skill_text(std::int32_t id, const skill_t* row) const override;
    wstring_t get_battle_text(const skill_t* row) const override;
    bool can_use_devil(const skill_t* row) const override;
    bool can_use_skill(const skill_t* row) const override;
    result_id use_skill(const skill_t* row, input_t& input) override;
    result_id use_devil(const skill_t* row, input_t& input) override;
    result_id summon_valet(const skill_t* row, std::int32_t target, input_t& input) override;
    result_id apply_item_action(const skill_t* row, std::int32_t index, input_t& input) override;

    // Previews on the floor
    camp::hold_t get_active_effects() override;
    camp::preview_t preview_skill(const skill_t& skill) override;
    camp::preview_t preview_item(const skill_t& action, const skill_t* item_skill) override;
    camp::hold_t battle_query_53() override;

    // Keeping items
    void refresh_active() override;
    void appraise_item(item_t& item) override;

    // Using items
    bool battle_query_73(std::int32_t index) const override;
    bool item_mode_applicable(std::int32_t index, camp::throw_mode mode) const override;
    bool item_mode_reaches(std::int32_t index, camp::throw_mode mode) const override;
    bool can_use_item(std::int32_t index) const override;
    camp::item_usability_t item_use_state(std::int32_t index) const override;
    bool item_mode_possible(std::int32_t index, bool strict) const override;
    bool battle_query_59(std::int32_t index) const override;
    result_id use_item(std::int32_t index, input_t& input, const item_t* second,
                       const item_t* third) override;
    result_id throw_item(std::int32_t index, input_t& input, camp::throw_mode mode) override;
    result_id use_item_as_action(std::int32_t index, std::int32_t target, input_t& input) override;
    result_id drop_item(std::int32_t index, bool* listed) override;

    // Equipment
    result_id equip(const camp::equip_request_t& request, input_t& input) override;
    result_id unequip(const camp::equip_request_t& request) override;

    // What lies under the player
    bool battle_query_69(const item_t& item) const override;
    bool battle_query_70(const item_t& item) const override;
    bool battle_query_71(const camp::floor_equip_request_t& request) const override;
    bool battle_query_72(const item_t& item) const override;
    bool battle_query_74(const item_t& item) const override;
    bool battle_query_75(const info::unitinf_t* row) const override;
    result_id use_floor_item(const item_t& item, input_t& input, const item_t* second,
                             const item_t* third) override;
    result_id throw_floor_item(std::int32_t item_id, input_t& input,
                               camp::throw_mode mode) override;
    result_id use_floor_item_as_action(const item_t& item, std::int32_t target,
                                       input_t& input) override;
    result_id take_and_equip(const camp::floor_equip_request_t& request, input_t& input) override;
    result_id take_floor_item(const item_t& item, bool* listed) override;
    result_id swap_item(const item_t& item, bool* listed, std::int32_t index) override;
    result_id trigger_trap_underfoot(const info::unitinf_t* row) override;

    // What the slots share

    /// The item under the player that is `item`, or else one of its kind; null for none.
    std::shared_ptr<litem_t> find_floor_item_underfoot(const item_t& item) const;
    /// A trap under the player whose row in force is `row`; null for none.
    std::shared_ptr<ltrap_t> find_trap_underfoot(const info::unitinf_t* row) const;
    /// Starts the use of an item as an event sequence; a tool that works on other items shows
    /// what it did to `second` and `third`.
    void item_use_sequence(unit_t& user, const item_t& item, logic::use_context_t& context,
                           input_t& input, const item_t* second, const item_t* third);

    /// With passive kind 143, every item of the bag that needs it is appraised.
    void appraise_inventory();
    /// Told that a script has stepped the battle's leader on to another member: under a new
    /// leader with passive kind 143 the bag is appraised at once.
    static void active_player_changed(system_t& battle);
    /// The battle text of the player's sense of the floor; 0 for none.
    std::int32_t sense_message() const;

private:
    struct caption_t {
        wstring_t text;
        std::weak_ptr<void> owner;
    };

    /// Null without one, or once the battle has gone.
    player_ptr player() const;
    std::shared_ptr<main_t> driver() const;
    system_t* instance() const;

    /// The preview of a skill, or with `toward` of an item thrown or used by one.
    camp::preview_t build_target_preview(const skill_t& skill, const skill_t* item_skill,
                                         bool toward);
    std::int32_t take_floor_item_core(const item_t& item, camp::equip_request_t* answer, bool quiet,
                                      horizontal_t* cell, std::int32_t* new_index,
                                      data::equip_result* equipped);
    result_id finish_equipment_change(const camp::equip_request_t& who, data::equip_result equipped,
                                      input_t& input, std::int32_t item_id);
    void log_equipment_line(const camp::equip_request_t& who, const item_t& item, bool put_on);
    /// Takes off the bag's worn piece at `at`, when it may come off, before it leaves the bag:
    /// the log tells whose it was and what the wearer is left with.
    void take_off_leaving_piece(std::size_t at);
    /// Logs the player's new sense of the floor, when it has one other than `before`.
    void log_sense_change(std::int32_t before);
    void refresh_player_gauge();
    void refresh_player_markers();
    /// Appraises the id in the bag and records it for the expedition.
    static void appraise_id(std::int32_t id);
    /// What `appraise_inventory` does for `player`, who may be null.
    static void appraise_bag_for(const player_ptr& player);

    system_t* system_;
    std::weak_ptr<const void> alive_; ///< Expires with the battle.
    std::weak_ptr<main_t> main_;
    std::vector<caption_t> captions_;
};

/// Whether a skill's preview reaches so far down the screen that a menu should keep clear of its
/// lower part: a cell of the secondary list, or else of the reach list, lies more than a row
/// below the player's `origin`.
bool preview_lies_below(const std::vector<horizontal_t>& secondary,
                        const std::vector<horizontal_t>& reach, horizontal_t origin);

} // namespace pellmar::battle
