#pragma once

#include "camp/itemlike.h"
#include "core/nodes/inputter.h"

#include <functional>
#include <memory>
#include <utility>

namespace any {
class CAny;
}

namespace pellmar::camp {

/// The text commands that a list menu adds around its plugin's rows; each is also its text.
namespace list_command {
inline constexpr text_id organize = 51;
inline constexpr text_id back = 43;
inline constexpr text_id empty_list = 132;
} // namespace list_command

/// What a row of a list menu carries: the row and whether it may be chosen.
using row_payload_t = std::pair<std::shared_ptr<const itemlike_data_t>, bool>;
/// What a text row of a plugin carries: its text and whether it may be chosen.
using text_payload_t = std::pair<text_id, bool>;

/// The list menu behind every list of the camp: its plugin adds and names the rows, and the menu
/// adds a caption line, the organize, back and empty-list rows, the number keys and the page keys.
class itemlike_menu_t : public menu_node_t, public inputter::node_t, public organizable_t {
public:
    using decide_t = std::function<result_id(itemlike_menu_t&, menu2::CMenu2Item&,
                                             const itemlike_data_t&, const inputter::state_t&,
                                             bool)>;

    /// Builds at once. Without `on_decide` every choice is ignored.
    itemlike_menu_t(const std::shared_ptr<itemlike_menu_t>& self, system_t& system,
                    const chain_t& ancestors, std::unique_ptr<itemlike_plugin_t> plugin,
                    decide_t on_decide);
    ~itemlike_menu_t() override;

    bool attach(bool first) override;
    bool is_active() const override { return plugin->accepts_input(); }
    float place_coordinate(float base, float offset, float margin) const override;
    void build() override;
    std::int32_t filter_command(std::int32_t command, std::int32_t a, std::int32_t b) override;
    void decide(menu2::CMenu2Item* item, const any::CAny& payload, const inputter::state_t& state,
                bool flag) override;
    void cancel(const inputter::state_t& state, bool flag) override;
    void on_focus(menu2::CMenu2Item* item, pieces_t& pieces) override;
    void on_cursor(menu_node_t& node, widget::menu::menu_t& widget) override;
    std::int32_t restored_row(const position_restorer_t::store_t& saved,
                              float& position) override;
    void on_switch_player() override;

    /// The number keys.
    void on_input(const inputter::state_t& state) override;

    bool organize_suppressed() const override { return suppress_organize; }
    std::vector<data::item_t>* organized_row() override;
    /// Sorts the plugin's list, rebuilds with the cursor kept, and marks the organize row.
    void organize() override;

    std::unique_ptr<itemlike_plugin_t> plugin;
    /// Keeps the balloon shown while the menu lives; may be empty.
    std::shared_ptr<void> balloon;
    decide_t on_decide;
    position_t position;
    bool suppress_organize = true;
    /// Set by a page turn; the next build takes it.
    bool page_changed = false;

private:
    struct layout_t {
        wstring_t caption;
        wstring_t caption_right;
        bool show_organize_row = false;
    };

    void hold_balloon();
    /// The cursor look of the rows: 19 when the plugin asks for the alternate one, else 18.
    std::int32_t row_cursor_style() const;
    bool decide_organize_row(const inputter::state_t& state);
    /// Whether the organize row shows; under "BtlSortMode" 3 the list is sorted here instead.
    bool prepare_organize_row();
    void populate(widget::menu::menu_t& widget, const layout_t& layout);
    void listen_to_page_arrows(widget::menu::menu_t& widget);
    void add_caption_line(widget::menu::menu_t& widget, const layout_t& layout);
    void add_closing_rows(widget::menu::menu_t& widget, const layout_t& layout, bool empty);
    void set_initial_row(widget::menu::menu_t& widget, const layout_t& layout);
    void reread_row_texts();
    void mark_organize_row();
    void sort_plugin_list();
    void finish_or_close(result_id result, const inputter::state_t& state);
};

/// Makes a list menu beside the last menu of `ancestors`; empty when it could not be made.
std::shared_ptr<itemlike_menu_t> make_itemlike_menu(system_t& system,
                                                    const node_t::chain_t& ancestors,
                                                    std::unique_ptr<itemlike_plugin_t> plugin,
                                                    itemlike_menu_t::decide_t on_decide);

/// The shortcut digit pressed in this frame, 0 to 9, or -1.
int read_digit_key();

/// Opens the menu that puts `candidate` on shortcut `slot` beside `menu`; true when it opened.
bool open_register_shortcut_menu(const inputter::state_t& state, int slot, row_key_t candidate,
                                 itemlike_menu_t& menu);

} // namespace pellmar::camp
