#pragma once

#include "camp/itemlike.h"

#include <cstdint>
#include <memory>

namespace pellmar::info {
struct skillinf_t;
}

namespace pellmar::camp {

/// The valets that a summoning skill can call onto the field, with their levels. The camp
/// refuses every summon, so there the rows are greyed.
struct summon2_menu_t {
    class data_t : public itemlike_data_t {
    public:
        /// `skill` is null when the skill cannot be used now.
        data_t(system_t* system, std::int32_t valet_id, const info::skillinf_t* skill)
            : itemlike_data_t(system), valet_id(valet_id), skill(skill)
        {
        }

        row_key_t key() const override;
        wstring_t label() const override;
        wstring_t right_text() const override;
        bool is_enabled() const override;
        std::uint32_t text_colour(bool enabled) const override;
        void describe(pieces_t&, std::int32_t) const override {}
        void on_focus(pieces_t& pieces) const override;
        result_id decide(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                         const inputter::state_t& state, bool flag) const override;
        std::unique_ptr<itemlike_data_t> clone() const override;

        std::int32_t valet_id = 0;
        const info::skillinf_t* skill = nullptr;

    };

    class plugin_t : public itemlike_plugin_t {
    public:
        plugin_t(system_t& system, std::int32_t skill_id, const info::skillinf_t* skill);

        float place_coordinate(float base, float offset, float margin) const override;
        void on_built(itemlike_menu_t& menu, widget::menu::menu_t& widget,
                      std::int32_t x) override;
        wstring_t title() const override;
        wstring_t subtitle() const override;
        void populate(widget::menu::menu_t& widget, itemlike_menu_t& menu) override;
        bool rebuild_on_switch(const itemlike_menu_t&) const override { return true; }

        system_t* system;
        std::int32_t skill_id = 0;
        const info::skillinf_t* skill = nullptr;
        /// Keeps the balloon's backdrop blurred while the menu lives.
        std::shared_ptr<void> backdrop;
        /// What the io hands a list of its own while it is open; empty from every io there is.
        std::shared_ptr<void> handle;
    };
};

/// The valets that the summoning skill `skill_id` can call.
std::unique_ptr<itemlike_plugin_t> make_summon_plugin(system_t& system, std::int32_t skill_id);

} // namespace pellmar::camp
