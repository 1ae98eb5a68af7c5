#pragma once

#include "camp/itemlike.h"

#include <cstdint>
#include <memory>

namespace pellmar::camp {

/// A command of a sub-menu for a party member: `value` is the command's text, negated while the
/// command is refused.
template <class T>
struct race_with {
    std::int32_t race = 0; ///< The member, 10 or 20; 0 when the command is for nobody.
    T value{};
};

/// A command as a widget item holds it.
struct command_t {
    std::int32_t race = 0;
    text_id id = 0;
};

/// The command of `item`: its race_with payload, or a plain text command; {0, 0} for neither.
command_t read_command(const widget::menu::menu_t& widget, const menu2::CMenu2Item* item);

/// Variant `variant` of the menu text `id`, with the member's name for a "%s".
wstring_t command_label(std::int32_t race, text_id id, std::size_t variant);

/// A command row: its label, and white while enabled, grey while refused.
void add_command_item(widget::menu::menu_t& widget, std::int32_t race, text_id id, bool enabled);
/// Reads the labels of the command items again, for a member's name that may have changed.
void reread_command_labels(widget::menu::menu_t& widget);
/// After a member switch: the labels read again and the row described again, or, when the
/// commands themselves depend on who leads (`texts_only` clear), the menu rebuilt.
void follow_member_switch(menu_node_t& menu, bool texts_only);

/// A menu beside a list, opened for one of its rows, of which it keeps a copy.
class itemlike_submenu_t : public menu_node_t {
public:
    itemlike_submenu_t(const std::shared_ptr<node_t>& self, system_t& system,
                       const chain_t& ancestors, const itemlike_data_t& row);

    void on_focus(menu2::CMenu2Item* /*item*/, pieces_t& /*pieces*/) override {}
    void on_cursor(menu_node_t& /*node*/, widget::menu::menu_t& /*widget*/) override {}

    std::unique_ptr<itemlike_data_t> row;

protected:
    /// A command filter for a long list of amounts: left and right turn it by a page, and the
    /// page commands keep the rules of every menu.
    std::int32_t page_sideways(std::int32_t command, std::int32_t a, std::int32_t b);
};

/// A sub-menu of commands: a choice runs `on_command`, saves after a success, and shows the
/// command's refusal text when it is refused.
class itemlike_submenu_ex2 : public itemlike_submenu_t {
public:
    using itemlike_submenu_t::itemlike_submenu_t;

    /// Carries out a command; `id` is negative for a refused one.
    virtual result_id on_command(std::int32_t race, text_id id, const inputter::state_t& state,
                                 bool flag) = 0;
    /// Fills the description of a focused command.
    virtual void on_command_focus(std::int32_t /*race*/, text_id /*id*/, pieces_t& /*pieces*/) {}

    void decide(menu2::CMenu2Item* item, const any::CAny& payload, const inputter::state_t& state,
                bool flag) override;
    void on_focus(menu2::CMenu2Item* item, pieces_t& pieces) override;
};

/// Opens a list menu for `plugin` beside `menu`, whose choices go to the rows' own `decide`.
/// The opener keeps its cursor for when it is rebuilt. False, with "se003", when it did not open.
bool open_submenu(menu_node_t& menu, std::unique_ptr<itemlike_plugin_t> plugin,
                  const inputter::state_t& state);

/// A sub-menu's place: right of the focused row of the nearest menu, overlapping it by 7 pixels.
position_t row_placement(const menu_node_t& node, float dx = 0.0f, float dy = 0.0f);

/// Where the item that a tool works on is now in the party's list.
struct target_t {
    bool found = false;
    std::int32_t index = -1;
};
/// The first item `id` from `hint` on, else from the start; with `no_target` nothing is needed.
target_t find_target(std::int32_t id, std::int32_t hint, bool no_target);

} // namespace pellmar::camp
