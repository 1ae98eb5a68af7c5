#pragma once

#include "core/nodes/inputter.h"
#include "core/nodes/suicider.h"
#include "core/pre_shared.h"
#include "data/query/io_records.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace any {
class CAny;
}
namespace menu2 {
class CMenu2Item;
struct GridT;
} // namespace menu2
namespace pellmar::widget::menu {
class menu_t;
}

namespace pellmar::camp {

class io_t;
class system_t;
class facilitator_t;

/// "No value" in a coordinate or a row.
inline constexpr std::int32_t no_value = std::numeric_limits<std::int32_t>::min();

/// Where a menu is placed, in the 1280 x 720 layout; `no_value` leaves a coordinate to the widget.
struct position_t {
    std::int32_t x = no_value;
    std::int32_t y = no_value;
};

/// The position of a menu's cursor, kept across a rebuild and while a sub-menu is open.
struct position_restorer_t {
    struct store_t {
        float position = std::numeric_limits<float>::quiet_NaN(); ///< Scroll; NaN: none.
        std::int32_t row = no_value;
        std::int32_t page = 0;
        std::int32_t page_count = 1;
    };
};

namespace detail {

/// Counts the live camp nodes; when the last one goes, the camp's input settles.
class node_t {
public:
    node_t();
    virtual ~node_t();
};

/// How many camp nodes live.
std::int32_t live_node_count();

} // namespace detail

/// A node of a camp visit's menu tree: its system, its chain of ancestors (root first, then the
/// node itself) and its self-removal. The chain holds weak references; the core's containers own
/// the node. Made through `pre_shared::make`.
class node_t : public detail::node_t,
               public suicider::node_t,
               public pre_shared::enable_pre_shared_from_this<node_t> {
public:
    using chain_t = std::vector<std::weak_ptr<node_t>>;

    node_t(const std::shared_ptr<node_t>& self, system_t& system, const chain_t& ancestors);
    ~node_t() override;

    /// With `first`, registers the node with the core and the system's node list.
    virtual bool attach(bool first);
    virtual bool is_active() const { return true; }
    virtual void refresh() {}
    virtual void node_hook() {}
    /// The camp's command menu, where closing back to the commands stops.
    virtual bool is_command_menu() const { return false; }

    system_t* system;
    std::weak_ptr<node_t> self;
    chain_t chain;
    bool attached = false;
    std::int32_t closing = 0; ///< Guards `close_all` against re-entry.
    io_t* io;
    facilitator_t* facility;
};

/// What is told when the active party member changes.
class on_switch_player_t {
public:
    virtual ~on_switch_player_t() = default;
    virtual void on_switch_player() = 0;
    virtual bool allows_switch() const { return true; }
};

/// A camp menu: a node with a grid widget, whose events become the node's operations. It keeps its
/// cursor across rebuilds, takes the next-player key, and applies the results of its rows to the
/// tree (closing one, several or all menus).
class menu_node_t : public node_t, public on_switch_player_t, public suicider::has_on_suicide {
public:
    using result_id = camp::result_id;
    using pieces_t = std::vector<std::shared_ptr<void>>;
    /// Fills a new widget; given the cursor that the rebuild is to restore.
    using adjust_t = std::function<void(widget::menu::menu_t&, position_restorer_t::store_t&)>;

    menu_node_t(const std::shared_ptr<node_t>& self, system_t& system, const chain_t& ancestors);
    ~menu_node_t() override;

    bool attach(bool first) override;
    /// Keeps the cursor, then builds again.
    void refresh() override;
    /// Runs the grid's selection callback on its current cell again.
    virtual void notify_selection();
    virtual float place_coordinate(float base, float offset, float margin) const;
    virtual void build() = 0;
    /// A non-zero answer replaces the widget's command.
    virtual std::int32_t filter_command(std::int32_t command, std::int32_t a, std::int32_t b);
    virtual void switch_player_input(const inputter::state_t& state);
    virtual void decide(menu2::CMenu2Item* item, const any::CAny& payload,
                        const inputter::state_t& state, bool flag) = 0;
    /// Plays "se002" and closes the node.
    virtual void cancel(const inputter::state_t& state, bool flag);
    /// The row under the cursor changed: `pieces` are kept while it stays there.
    virtual void on_focus(menu2::CMenu2Item* item, pieces_t& pieces);
    virtual void on_cursor(menu_node_t& node, widget::menu::menu_t& widget);
    /// The row that a rebuilt widget puts its cursor on, from the saved record; it may change the
    /// scroll position. By default the saved row.
    virtual std::int32_t restored_row(const position_restorer_t::store_t& saved, float& position);

    void on_switch_player() override;
    void on_suicide(bool destroying) override;

    /// Creates the widget again. `rows` and `width` of -1 size it automatically; `adjust` fills
    /// it. Empty when no widget could be made.
    std::shared_ptr<widget::menu::menu_t> build_widget(int row_size, position_t position,
                                                       int rows, int width, int columns,
                                                       const adjust_t& adjust);
    /// Applies a row's result to the tree; false (nothing changed) for a value it does not know.
    bool finish(result_id result, const inputter::state_t& state);
    /// Closes this node and its whole chain.
    void close_all();
    /// Becomes the top of the focus stack.
    void push_focus();
    /// To the right of the nearest menu of the chain, overlapping its rows by 7 pixels, at y 133.
    position_t placement() const;
    /// Hands the pieces of the focused row to the system, which lets them go after this frame.
    void retire_pieces();
    /// Closes this node and, from the end of the chain, the nodes down to the command menu,
    /// which stays; with `keep_child` the command menu's own child stays too.
    void close_back_to_commands(bool keep_child);
    /// The widget's item at its cursor; null without a widget.
    menu2::CMenu2Item* current_item() const;
    /// The cursor record of the widget as it stands.
    position_restorer_t::store_t capture_position(float position = no_position,
                                                  std::int32_t row = no_value) const;

    static constexpr float no_position = std::numeric_limits<float>::quiet_NaN();

private:
    void install_callbacks();
    void restore_cursor(const position_restorer_t::store_t& saved);

public:

    bool first_build = true;
    std::shared_ptr<widget::menu::menu_t> widget;
    position_restorer_t::store_t cursor_memory;
    pieces_t focus_pieces;
};

/// How far a menu's frame reaches out beyond each side of its rows, in design pixels; menus that
/// stand side by side measure their overlap on the frames.
float frame_border(const widget::menu::menu_t& widget);

/// The menus that had the focus, the most recent last; it holds them weakly.
std::vector<std::weak_ptr<node_t>>& focus_stack();

/// The first live node of the focus stack, from its top, is told to read its selection again.
void refocus_top_menu();

/// Adds `node`'s input part to the camp's input list, after dropping the expired entries at its
/// front.
void register_input_node(system_t& system, const std::shared_ptr<inputter::node_t>& node);

} // namespace pellmar::camp
