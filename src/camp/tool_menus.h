#pragma once

#include "camp/belongings_rows.h"
#include "camp/itemlike.h"
#include "camp/itemlike_submenu.h"

#include <cstdint>
#include <memory>

namespace pellmar::info {
struct skillinf_t;
}

namespace pellmar::camp {

/// The menus of the tools that work on another item: `tool_id` is the tool, looked for in the bag
/// from `tool_hint` on.
std::unique_ptr<itemlike_plugin_t> make_appraise_plugin(system_t& system, std::int32_t tool_id,
                                                        std::int32_t tool_hint = 0);
std::unique_ptr<itemlike_plugin_t> make_extra_plugin(system_t& system, std::int32_t tool_id,
                                                     std::int32_t tool_hint = 0);
std::unique_ptr<itemlike_plugin_t> make_transfer_plugin(system_t& system, std::int32_t tool_id,
                                                        std::int32_t tool_hint = 0);

/// Whether `tool` appraises while the bag holds nothing unknown; if so the player is told that
/// there is nothing to look at, and the menus close over the notice rather than open the tool's
/// list, none of whose rows could be chosen. The tool is kept.
bool appraises_nothing(system_t& system, const data::item_t& tool);

/// The same for a tool that lies underfoot rather than in the bag.
std::unique_ptr<itemlike_plugin_t> make_appraise_plugin(system_t& system, const data::item_t& tool);
std::unique_ptr<itemlike_plugin_t> make_extra_plugin(system_t& system, const data::item_t& tool);
std::unique_ptr<itemlike_plugin_t> make_transfer_plugin(system_t& system, const data::item_t& tool);

/// The bag's items that can change places with `target`, which lies underfoot.
std::unique_ptr<itemlike_plugin_t> make_swap_plugin(system_t& system, const data::item_t& target);

/// The food menu that the cooking skill `skill` opens on the bag's items.
std::unique_ptr<itemlike_plugin_t> make_food2sweets_plugin(system_t& system,
                                                           const info::skillinf_t* skill);

/// The list of a tool that works on another item of the bag. The tool is either held (it lies
/// underfoot) or looked for in the bag by its id.
class tool_plugin_t : public belongings_plugin_t {
public:
    tool_plugin_t(system_t& system, std::int32_t tool_id, std::int32_t tool_hint);
    tool_plugin_t(system_t& system, const data::item_t& tool);

    /// The id of the tool, held or not.
    std::int32_t tool_item_id() const { return tool ? tool->id : tool_id; }

    float place_coordinate(float base, float offset, float margin) const override;
    wstring_t title() const override;
    void on_built(itemlike_menu_t& menu, widget::menu::menu_t& widget, std::int32_t x) override;
    bool has_all_row() const override { return true; }
    bool rebuild_on_switch(const itemlike_menu_t&) const override { return true; }
    bool digit_registers_shortcut() const override { return false; }
    int cursor_memory_mode() const override { return 2; }
    bool organize_suppressed() const override { return true; }

    std::int32_t tool_id = 0;
    std::int32_t tool_hint = 0;
    std::shared_ptr<const data::item_t> tool;
    bool from_tool = false;
    /// Keeps the balloon's backdrop blurred while the menu lives.
    std::shared_ptr<void> backdrop;
};

/// A row of a tool's list: the item the tool would work on, and the tool to spend.
class tool_data_t : public belongings_item_data_t {
public:
    tool_data_t(const tool_plugin_t& plugin, const data::item_t& item, std::int32_t index);

    bool is_flagged() const override { return false; }
    void on_focus(pieces_t& pieces) const override { describe(pieces, put_on); }

    std::int32_t tool_item_id() const { return tool ? tool->id : tool_id; }
    /// The row's item as the bag holds it now; null when the index has left the bag.
    const data::item_t* current() const { return list().at(static_cast<std::size_t>(index)); }
    /// Where the tool is: at -1 while it is held, else its place in the bag.
    target_t find_tool() const;
    /// Uses up the tool at `where`, telling the battle what it changed.
    result_id spend(const target_t& where, const inputter::state_t& state,
                    const data::item_t* before, const data::item_t* after) const;

    std::int32_t tool_id;
    std::int32_t tool_hint;
    std::shared_ptr<const data::item_t> tool;
};

/// The list of a tool whose rows are `Row`, each made from the plugin, an item and its place.
template <class Row>
class tool_list_plugin_t : public tool_plugin_t {
public:
    using tool_plugin_t::tool_plugin_t;
    std::unique_ptr<itemlike_data_t> make_row(const data::item_t& item,
                                              std::int32_t index) override
    {
        return std::make_unique<Row>(*this, item, index);
    }
};

/// Identifies an item that is not identified yet.
struct appraise_menu_t {
    class data_t : public tool_data_t {
    public:
        using tool_data_t::tool_data_t;
        bool is_enabled() const override;
        result_id decide(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                         const inputter::state_t& state, bool flag) const override;
        std::unique_ptr<itemlike_data_t> clone() const override;
    };
    using plugin_t = tool_list_plugin_t<data_t>;
};

/// Raises an equipment's refine value, or gives it an ability, by the tool's effect.
struct extra_menu_t {
    class data_t : public tool_data_t {
    public:
        data_t(const tool_plugin_t& plugin, const data::item_t& item, std::int32_t index);
        bool is_enabled() const override;
        void adjust_describe_mode(std::int32_t& mode) const override;
        result_id decide(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                         const inputter::state_t& state, bool flag) const override;
        std::unique_ptr<itemlike_data_t> clone() const override;

        /// The tool's effect; null when it has none.
        const info::skillinf_t* effect = nullptr;
    };
    using plugin_t = tool_list_plugin_t<data_t>;
};

/// Sends one piece of an item to the storage; in a battle only.
struct transfer_menu_t {
    class data_t : public tool_data_t {
    public:
        using tool_data_t::tool_data_t;
        wstring_t label() const override;
        bool is_enabled() const override;
        result_id decide(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                         const inputter::state_t& state, bool flag) const override;
        std::unique_ptr<itemlike_data_t> clone() const override;

        /// The enabled test, worked out once: 0 not yet, 1 enabled, -1 not.
        mutable std::int32_t state = 0;
    };
    using plugin_t = tool_list_plugin_t<data_t>;
};

/// Exchanges the item underfoot for one of the bag's.
struct swap_menu_t {
    class plugin_t : public belongings_plugin_t {
    public:
        plugin_t(system_t& system, const data::item_t& target);
        wstring_t title() const override { return label; }
        bool has_all_row() const override { return true; }
        bool rebuild_on_switch(const itemlike_menu_t&) const override { return true; }
        std::unique_ptr<itemlike_data_t> make_row(const data::item_t& item,
                                                  std::int32_t index) override;

        wstring_t label;
        std::shared_ptr<const data::item_t> target;
    };
    class data_t : public belongings_item_data_t {
    public:
        data_t(const plugin_t& plugin, const data::item_t& item, std::int32_t index)
            : belongings_item_data_t(plugin.system, item, plugin.store, index),
              target(plugin.target)
        {
        }
        bool is_enabled() const override;
        void on_focus(pieces_t& pieces) const override { describe(pieces, automatic); }
        result_id decide(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                         const inputter::state_t& state, bool flag) const override;
        std::unique_ptr<itemlike_data_t> clone() const override;

        std::shared_ptr<const data::item_t> target;
    };
};

/// Cooks a food of the bag with the cooking skill.
struct food2sweets_menu_t {
    class plugin_t : public belongings_plugin_t {
    public:
        plugin_t(system_t& system, const info::skillinf_t* skill);
        float place_coordinate(float base, float offset, float margin) const override;
        wstring_t title() const override;
        bool has_all_row() const override { return true; }
        bool rebuild_on_switch(const itemlike_menu_t&) const override { return true; }
        bool digit_registers_shortcut() const override { return false; }
        int cursor_memory_mode() const override { return 2; }
        bool organize_suppressed() const override { return true; }
        std::unique_ptr<itemlike_data_t> make_row(const data::item_t& item,
                                                  std::int32_t index) override;

        std::int32_t skill_id = 0;
        const info::skillinf_t* skill = nullptr;
    };
    class data_t : public belongings_item_data_t {
    public:
        data_t(const plugin_t& plugin, const data::item_t& item, std::int32_t index)
            : belongings_item_data_t(plugin.system, item, plugin.store, index), item_id(item.id),
              skill_id(plugin.skill_id), skill(plugin.skill)
        {
        }
        bool is_enabled() const override;
        bool is_flagged() const override { return false; }
        void on_focus(pieces_t& pieces) const override { describe(pieces, put_on); }
        result_id decide(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                         const inputter::state_t& state, bool flag) const override;
        std::unique_ptr<itemlike_data_t> clone() const override;

        std::int32_t item_id = 0;
        std::int32_t skill_id = 0;
        const info::skillinf_t* skill = nullptr;
    };
};

/// A disabled row's colour tags, "[rrggbb]", at half their brightness: each hex digit d becomes
/// (d + 1) / 2.
wstring_t dim_colour_tags(const wstring_t& text);

} // namespace pellmar::camp
