#pragma once

#include "camp/devil_menu.h"
#include "camp/itemlike.h"
#include "camp/skill_menu.h"
#include "camp/summon_menu.h"

#include <cstdint>
#include <memory>

namespace pellmar::camp {

/// The ten shortcut slots of the active member, in the camp and in a battle alike: a slot's row
/// uses, equips or takes off its item, uses its skill or calls its valet.
struct shortcuts_menu_t {
    /// What every slot's row carries: the number shown before it, (slot + 1) modulo 10.
    struct common_data_t {
        std::int32_t number = 0;
    };

    /// A slot whose item the party holds.
    class have_data_t : public item_data_t, public common_data_t {
    public:
        /// What choosing the row does, worked out on first need.
        enum use_state_t : std::int32_t {
            unknown = 0,
            unusable = 1,
            appraise = 2,
            summon = 3,
            improve = 4,
            use = 5,
            equip = 6,
            unequip = 7,
            action_clear = 8,
            action_plain = 9,
            action_reach = 10,
            transfer = 11,
        };

        have_data_t(system_t* system, const data::item_t& item, std::int32_t index,
                    std::int32_t number)
            : item_data_t(system, item), common_data_t{number}, index(index)
        {
        }

        wstring_t label() const override;
        wstring_t right_text() const override;
        bool is_enabled() const override { return state() != unusable; }
        void on_focus(pieces_t& pieces) const override;
        result_id decide(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                         const inputter::state_t& input, bool flag) const override;
        std::unique_ptr<itemlike_data_t> clone() const override;
        std::int32_t bag_index() const override { return index; }

        use_state_t state() const;

        /// Where the item lies in the party's bag.
        std::int32_t index = 0;
        mutable use_state_t use_state = unknown;
    };

    /// A slot whose item the party no longer holds: named, never chosen.
    class devoid_data_t : public item_data_t, public common_data_t {
    public:
        devoid_data_t(system_t* system, const data::item_t& item, std::int32_t number)
            : item_data_t(system, item), common_data_t{number}
        {
        }

        wstring_t label() const override;
        wstring_t right_text() const override { return {}; }
        bool is_enabled() const override { return false; }
        void on_focus(pieces_t& pieces) const override;
        result_id decide(itemlike_menu_t&, menu2::CMenu2Item&, const inputter::state_t&,
                         bool) const override
        {
            return result_id::refused;
        }
        std::unique_ptr<itemlike_data_t> clone() const override
        {
            return std::make_unique<devoid_data_t>(*this);
        }
    };

    /// An empty slot, or one whose id no table knows.
    class empty_data_t : public itemlike_data_t, public common_data_t {
    public:
        empty_data_t(system_t* system, std::int32_t number)
            : itemlike_data_t(system), common_data_t{number}
        {
        }

        row_key_t key() const override { return {}; }
        wstring_t label() const override;
        wstring_t right_text() const override { return {}; }
        bool is_enabled() const override { return false; }
        void describe(pieces_t&, std::int32_t) const override {}
        void on_focus(pieces_t&) const override {}
        result_id decide(itemlike_menu_t&, menu2::CMenu2Item&, const inputter::state_t&,
                         bool) const override
        {
            return result_id::refused;
        }
        std::unique_ptr<itemlike_data_t> clone() const override
        {
            return std::make_unique<empty_data_t>(*this);
        }
    };

    /// A skill slot: the row of the menu `M` that lists the skill, numbered, switched off while
    /// the member lacks the skill, with its cost after twelve blanks.
    template <class M>
    class skill_data_t : public M::data_t, public common_data_t {
    public:
        using base_t = typename M::data_t;
        using pieces_t = itemlike_data_t::pieces_t;

        template <class... Args>
        skill_data_t(std::int32_t number, bool has, const info::skillinf_t* cost_record,
                     Args&&... args)
            : base_t(std::forward<Args>(args)...), common_data_t{number}, has(has),
              cost_record(cost_record)
        {
        }

        wstring_t label() const override;
        wstring_t right_text() const override;
        bool is_enabled() const override { return has && base_t::is_enabled(); }
        void describe(pieces_t& pieces, std::int32_t mode) const override
        {
            if (has)
                base_t::describe(pieces, mode);
        }
        void on_focus(pieces_t& pieces) const override
        {
            if (has)
                base_t::on_focus(pieces);
        }
        std::unique_ptr<itemlike_data_t> clone() const override;

        /// The active member has the skill at all.
        bool has = false;
        /// The record whose cost the value column shows; null for none.
        const info::skillinf_t* cost_record = nullptr;
        /// Whether skills are free, read from the difficulty on the first value column.
        mutable bool zero_cost = false;
        mutable bool zero_cost_known = false;
    };

    class plugin_t : public itemlike_plugin_t {
    public:
        plugin_t(system_t& system, std::int32_t initial_index)
            : camp_system(&system), initial_index(initial_index)
        {
        }

        int row_count() const override { return -1; }
        int menu_width() const override { return -1; }
        void on_attach(position_t& position) override { position = {160, 140}; }
        wstring_t title() const override;
        wstring_t subtitle() const override;
        void populate(widget::menu::menu_t& widget, itemlike_menu_t& menu) override;
        int initial_cursor() const override { return std::exchange(initial_index, -1); }
        bool has_all_row() const override { return true; }
        bool digit_picks_row() const override { return true; }
        bool accepts_input() const override { return true; }
        bool rebuild_on_switch(const itemlike_menu_t&) const override { return true; }
        bool digit_registers_shortcut() const override { return false; }
        bool uses_balloon() const override { return false; }

        system_t* camp_system;
        mutable std::int32_t initial_index = 0;
    };
};

/// The party's bag entry that a shortcut slot names for `member`: the same id, and for
/// equipment the same refine value, preferring what the member wears; -1 when there is none.
std::int32_t find_shortcut_item(std::int32_t id, std::int32_t extra, std::int32_t member);

/// The shortcuts; `param` is the slot that a battle's shortcut key names, or 0.
std::unique_ptr<itemlike_plugin_t> make_shortcuts_plugin(system_t& system, std::int32_t param);

} // namespace pellmar::camp
