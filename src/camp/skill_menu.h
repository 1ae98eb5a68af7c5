#pragma once

#include "camp/itemlike.h"
#include "data/info/learning.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace pellmar::info {
struct skillinf_t;
}

namespace pellmar::camp {

class io_t;

/// What the skill, devil and repos lists share: the camp system, an automatic width, and the
/// row that the cursor starts on, which is taken once.
class skill_list_plugin_t : public itemlike_plugin_t {
public:
    explicit skill_list_plugin_t(system_t& system) : system(&system) {}

    int menu_width() const override { return -1; }
    int initial_cursor() const override { return std::exchange(initial_index, -1); }

    system_t* system;
    mutable int initial_index = -1;
};

/// The balloon of a skill row, with the shortcut entry of `key`; null without a balloon viewer.
std::shared_ptr<void> make_skill_row_balloon(system_t& system, std::int32_t skill_id,
                                             row_key_t key, const info::skillinf_t* record);

/// The skill list of the active member: their own skills, the class-0x14 group under its heading,
/// and what the partner teaches them. The same menu serves the camp and a battle.
struct skill_menu_t {
    /// The skill that opens the summon menu instead of being used.
    static constexpr std::int32_t summon_skill_id = 0x1000002C;
    /// The skill that opens the food menu.
    static constexpr std::int32_t food_skill_id = 0x100000A1;
    /// The key that every basic attack shares.
    static constexpr std::int32_t basic_attack_key = 0x10000001;

    /// One skill; also the base of the shortcut list's skill rows.
    class data_t : public itemlike_data_t {
    public:
        data_t(system_t* system, std::int32_t skill_id);

        row_key_t key() const override;
        wstring_t label() const override;
        wstring_t right_text() const override;
        bool is_enabled() const override;
        bool is_flagged() const override { return !notice_only; }
        void describe(pieces_t&, std::int32_t) const override {}
        void on_focus(pieces_t& pieces) const override;
        result_id decide(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                         const inputter::state_t& state, bool flag) const override;
        std::unique_ptr<itemlike_data_t> clone() const override;

        std::int32_t skill_id = 0;
        const info::skillinf_t* record = nullptr;
        bool cost_free = false;
        bool opens_summon = false;
        bool notice_only = false;
        /// The description made when the row last had the cursor.
        mutable std::weak_ptr<void> balloon;
    };

    class plugin_t : public skill_list_plugin_t {
    public:
        using skill_list_plugin_t::skill_list_plugin_t;

        int row_count() const override;
        wstring_t title() const override;
        wstring_t subtitle() const override;
        void populate(widget::menu::menu_t& widget, itemlike_menu_t& menu) override;
        bool rebuild_on_switch(const itemlike_menu_t&) const override { return true; }

        /// The active member's own skills, asked once per member.
        const info::skill_list_t& own_list() const;
        /// What the partner teaches the active member.
        const info::skill_list_t& partner_list() const;

        mutable std::map<std::int32_t, info::skill_list_t> own_lists;
        mutable std::map<std::int32_t, info::skill_list_t> partner_lists;
    };
};

/// A row of the skill list: a skill, or a heading over the rows that follow it.
struct skill_menu_row_t {
    enum class heading_t { none, group, partner };
    std::int32_t skill_id = 0;
    heading_t heading = heading_t::none;
};

/// What the partner teaches each member, 10 and 20, as the skill list shows it.
std::map<std::int32_t, info::skill_list_t> partner_skill_lists(const io_t& io);

/// The rows of the skill list from the first, for `own` skills and those the partner teaches:
/// the own skills but the class-0x14 group, then that group under its heading, then the partner's
/// under theirs.
std::vector<skill_menu_row_t> skill_menu_rows(const info::skill_list_t& own,
                                              const info::skill_list_t& partner);

/// The cost column of a skill: " %s %d" with `prefix`, or the text for a skill without a fixed
/// cost. A free skill costs 0.
wstring_t make_cost_text(const info::skillinf_t& record, const wstring_t& prefix, bool zero_cost);

/// Whether skills cost nothing at the current difficulty.
bool skills_are_free();

/// The active player's skills.
std::unique_ptr<itemlike_plugin_t> make_skill_plugin(system_t& system);

} // namespace pellmar::camp
