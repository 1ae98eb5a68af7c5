#pragma once

#include "camp/skill_menu.h"

#include <cstdint>
#include <memory>

namespace pellmar::info {
struct skillinf_t;
}

namespace pellmar::camp {

/// The deviltry skills that the active unit may use; the camp offers none.
struct devil_menu_t {
    class data_t : public itemlike_data_t {
    public:
        data_t(system_t* system, std::int32_t skill_id, bool usable);

        row_key_t key() const override { return {skill_id, 0}; }
        wstring_t label() const override;
        wstring_t right_text() const override;
        bool is_enabled() const override;
        bool is_flagged() const override { return true; }
        void describe(pieces_t&, std::int32_t) const override {}
        void on_focus(pieces_t& pieces) const override;
        result_id decide(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                         const inputter::state_t& state, bool flag) const override;
        std::unique_ptr<itemlike_data_t> clone() const override;

        std::int32_t skill_id = 0;
        const info::skillinf_t* record = nullptr;
        bool usable = false;
    };

    class plugin_t : public skill_list_plugin_t {
    public:
        using skill_list_plugin_t::skill_list_plugin_t;

        int row_count() const override { return -1; }
        wstring_t title() const override;
        wstring_t subtitle() const override;
        void populate(widget::menu::menu_t& widget, itemlike_menu_t& menu) override;
        bool rebuild_on_switch(const itemlike_menu_t&) const override { return true; }
    };
};

/// The repositioning skills of the skill table, usable while a valet is out.
struct repos_menu_t {
    class data_t : public itemlike_data_t {
    public:
        data_t(system_t* system, std::int32_t skill_id);

        row_key_t key() const override { return {skill_id, 0}; }
        wstring_t label() const override;
        wstring_t right_text() const override { return {}; }
        bool is_enabled() const override;
        bool is_flagged() const override { return true; }
        void describe(pieces_t&, std::int32_t) const override {}
        void on_focus(pieces_t& pieces) const override;
        result_id decide(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                         const inputter::state_t& state, bool flag) const override;
        std::unique_ptr<itemlike_data_t> clone() const override;

        std::int32_t skill_id = 0;
        const info::skillinf_t* record = nullptr;
    };

    class plugin_t : public skill_list_plugin_t {
    public:
        using skill_list_plugin_t::skill_list_plugin_t;

        int row_count() const override { return -1; }
        wstring_t title() const override;
        void populate(widget::menu::menu_t& widget, itemlike_menu_t& menu) override;
    };
};

/// The rate column of a deviltry skill: " %s %3d%%" with `prefix`, empty for a rate of 0.
wstring_t make_rate_text(const info::skillinf_t& record, const wstring_t& prefix);

/// The record that a repositioning skill is previewed with: one that calls the companions to the
/// user's side takes its range from its first parameter.
info::skillinf_t repos_preview_record(const info::skillinf_t& record);

/// The devil skills, and the repos skills.
std::unique_ptr<itemlike_plugin_t> make_devil_plugin(system_t& system);
std::unique_ptr<itemlike_plugin_t> make_repos_plugin(system_t& system);

} // namespace pellmar::camp
