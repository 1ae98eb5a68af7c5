#pragma once

#include "data/info/learning.h"
#include "data/item/item_list.h"
#include "data/query/io_records.h"

namespace pellmar {
namespace core {
class core_t;
}
namespace info {
struct skillinf_t;
}
namespace inputter {
struct state_t;
}
namespace Interface {
class interface_t;
}
} // namespace pellmar

namespace pellmar::camp {

/// How the menus ask about the game and change it, in the camp and in a battle alike. What only a
/// battle can do has the camp's answer as its default. A refused action changes nothing. An index
/// without a store is one of the bag, and may lie outside it.
class io_t {
public:
    using result_id = camp::result_id;
    using item_t = data::item_t;
    using input_t = inputter::state_t;
    using skill_t = info::skillinf_t;

    virtual ~io_t() = default;

    // Where the party is.
    virtual bool in_battle() const { return false; }
    virtual underfoot_t battle_query_2() const { return {}; }
    virtual bool battle_query_3() const { return true; }
    virtual bool active_has_passive_37() const { return false; }
    virtual bool battle_query_5() const { return false; }
    virtual bool battle_query_6() const { return true; }
    virtual std::int32_t battle_query_7() const { return 0; }
    virtual core::core_t* get_battle_view() const { return nullptr; }
    virtual Interface::interface_t* get_interface() const { return nullptr; }
    virtual hold_t get_empty_handle() { return {}; }
    virtual double get_speed_factor() const { return 1.0; }
    virtual bool has_active_unit() const { return false; }
    /// Whether the status panel shows the members' figures.
    virtual bool shows_unit_values() const { return true; }
    /// Leaves where the party is, as the settings menu's exit entry asks; the camp has no way out.
    virtual result_id exit_action(input_t&, bool /*flag*/) { return result_id::refused; }

    // The active member.
    virtual gauge_t<double> get_hp() const = 0;
    virtual gauge_t<std::int32_t> get_mp() const = 0;
    virtual gauge_t<std::int32_t> get_hunger() const = 0;
    virtual level_status_t get_level_info() const = 0;
    /// Before any bonus.
    virtual info::stats_t get_stats() const = 0;
    virtual status_sheet_t get_status_sheet(std::int32_t member,
                                        const equipment_trial_t& trial) const = 0;
    virtual status_sheet_t get_active_status_sheet(const equipment_trial_t& trial) const = 0;
    virtual status_sheet_t get_status_sheet_default(const equipment_trial_t& trial) const
    {
        return get_active_status_sheet(trial);
    }
    /// With nothing tried on.
    virtual status_sheet_t get_plain_status_sheet() const { return get_active_status_sheet({}); }

    // Companions.
    virtual std::vector<std::int32_t> list_valet_units() const { return {}; }
    virtual std::int32_t count_valet_units() const { return 0; }
    virtual std::vector<valet_roster_entry_t> list_valets() const { return {}; }
    virtual bool is_valet_on_field(std::int32_t /*id*/) const { return false; }
    virtual bool can_summon_valet(std::int32_t /*id*/) const { return false; }

    // Telling the player.
    /// Shows a caption for as long as `owner` lives; false when there is nowhere to show it.
    virtual bool dispatch_event(const wstring_t& text, const hold_t& owner, bool reset) = 0;
    virtual void show_notice(const wstring_t& /*text*/, std::uint32_t /*options*/ = 0) {}
    virtual void post_log(const wstring_t& /*text*/) {}
    virtual result_id change_setting(input_t&) { return result_id::refused; }

    // Skills.
    virtual info::skill_list_t get_skill_list() const = 0;
    virtual info::skill_list_t get_devil_list() const { return {}; }
    virtual info::skill_list_t get_passive_list() const = 0;
    virtual data::level_passive_map_t get_growth_record() const = 0;
    virtual wstring_t get_skill_text(std::int32_t id, const skill_t* row) const = 0;
    /// A line under a skill's description; the camp has none.
    virtual wstring_t skill_note(const skill_t*) const { return {}; }
    virtual wstring_t get_battle_text(const skill_t*) const { return {}; }
    virtual bool can_use_devil(const skill_t*) const { return false; }
    virtual bool can_use_skill(const skill_t*) const { return false; }
    virtual result_id use_skill(const skill_t*, input_t&) { return result_id::refused; }
    virtual result_id use_devil(const skill_t*, input_t&) { return result_id::refused; }
    virtual result_id summon_valet(const skill_t*, std::int32_t target, input_t&);
    virtual result_id apply_item_action(const skill_t*, std::int32_t index, input_t&);

    // Previews on the floor.
    virtual hold_t get_active_effects() { return {}; }
    virtual preview_t preview_skill(const skill_t&) { return {}; }
    virtual preview_t preview_item(const skill_t& action, const skill_t* item_skill);
    /// To be held while the item queries below are asked.
    virtual hold_t battle_query_53() { return {}; }

    // Keeping items.
    virtual void refresh_active() {}
    virtual void appraise_item(item_t&) {}
    virtual bool can_take_item(const item_t& item) const = 0;
    virtual result_id take_item(const item_t& item) = 0;
    virtual bool is_item_free(data::item_store store, std::int32_t index) const = 0;
    virtual counted_result_t remove_items(data::item_store store, std::int32_t index,
                                          std::int32_t count) = 0;
    virtual bool can_adjust_count(data::item_store store, std::int32_t index,
                                 std::int32_t sign) const = 0;
    virtual counted_result_t adjust_count(data::item_store store, std::int32_t index,
                                         std::int32_t delta) = 0;
    virtual bool can_move_item(data::item_store from, data::item_store to,
                                std::int32_t index) const = 0;
    virtual result_id move_item(data::item_store from, data::item_store to, std::int32_t index,
                                 bool whole_stack) = 0;

    // Using items. `second` and `third` are the items that a tool works on.
    virtual bool battle_query_73(std::int32_t /*index*/) const { return false; }
    virtual bool item_mode_applicable(std::int32_t /*index*/, throw_mode) const { return false; }
    virtual bool item_mode_reaches(std::int32_t /*index*/, throw_mode) const { return false; }
    virtual bool can_use_item(std::int32_t index) const = 0;
    virtual item_usability_t item_use_state(std::int32_t index) const;
    virtual bool item_mode_possible(std::int32_t /*index*/, bool /*strict*/) const { return false; }
    virtual bool battle_query_59(std::int32_t /*index*/) const { return false; }
    virtual result_id use_item(std::int32_t index, input_t& input, const item_t* second,
                               const item_t* third) = 0;
    virtual result_id throw_item(std::int32_t index, input_t&, throw_mode);
    virtual result_id use_item_as_action(std::int32_t index, std::int32_t target, input_t&);
    virtual result_id drop_item(std::int32_t index, bool* listed);

    // Equipment. With `accept_locked` a lock does not count as a refusal.
    virtual equip_pair_t can_equip_item(std::int32_t index, bool accept_locked) const = 0;
    virtual bool can_equip(const equip_request_t& request, bool accept_locked) const = 0;
    virtual bool can_unequip(const equip_request_t& request, bool accept_locked) const = 0;
    virtual result_id equip(const equip_request_t& request, input_t& input) = 0;
    virtual result_id unequip(const equip_request_t& request) = 0;

    // What lies under the player.
    virtual bool battle_query_69(const item_t&) const { return false; }
    virtual bool battle_query_70(const item_t&) const { return false; }
    virtual bool battle_query_71(const floor_equip_request_t&) const { return false; }
    virtual bool battle_query_72(const item_t&) const { return false; }
    virtual bool battle_query_74(const item_t&) const { return false; }
    virtual bool battle_query_75(const info::unitinf_t*) const { return false; }
    virtual result_id use_floor_item(const item_t&, input_t&, const item_t* second,
                                     const item_t* third);
    virtual result_id throw_floor_item(std::int32_t item_id, input_t&, throw_mode);
    virtual result_id use_floor_item_as_action(const item_t&, std::int32_t target, input_t&);
    virtual result_id take_and_equip(const floor_equip_request_t&, input_t&);
    virtual result_id take_floor_item(const item_t&, bool* listed);
    virtual result_id swap_item(const item_t&, bool* listed, std::int32_t index);
    virtual result_id trigger_trap_underfoot(const info::unitinf_t*) { return result_id::refused; }
};

} // namespace pellmar::camp
