#pragma once

#include "camp/facility.h"
#include "camp/node.h"
#include "corex/basic_string.h"
#include "data/item/item.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pellmar::camp {

class itemlike_menu_t;

/// The key of a row: what it stands for, and a second number (an enhancement, a slot).
struct row_key_t {
    std::int32_t id = 0;
    std::int32_t sub = 0;

    bool operator==(const row_key_t&) const = default;
};

/// One row of a list menu.
class itemlike_data_t {
public:
    using pieces_t = std::vector<std::shared_ptr<void>>;

    explicit itemlike_data_t(system_t* system) : system(system) {}
    virtual ~itemlike_data_t() = default;

    virtual row_key_t key() const = 0;
    /// May carry "{%02x}" icon codes and colour tags.
    virtual wstring_t label() const = 0;
    /// The value column.
    virtual wstring_t right_text() const = 0;
    virtual bool is_enabled() const = 0;
    /// Shown, but cannot be chosen.
    virtual bool is_example() const { return false; }
    virtual bool is_flagged() const { return false; }
    virtual std::uint32_t text_colour(bool enabled) const
    {
        return enabled ? 0xFFFFFFFFu : 0xFF808080u;
    }
    /// Fills the description pieces shown beside the menu.
    virtual void describe(pieces_t& pieces, std::int32_t mode) const = 0;
    /// The row got the cursor; it may add pieces and preview handles.
    virtual void on_focus(pieces_t& pieces) const = 0;
    /// May change the status preview mode of `describe` for one member.
    virtual void adjust_describe_mode(std::int32_t& /*mode*/) const {}
    virtual result_id decide(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                             const inputter::state_t& state, bool flag) const = 0;
    virtual std::unique_ptr<itemlike_data_t> clone() const = 0;

    system_t* system;
};

/// A fixed text row that cannot be chosen.
class itemlike_example_data_t : public itemlike_data_t {
public:
    itemlike_example_data_t(system_t* system, std::shared_ptr<const wstring_t> text)
        : itemlike_data_t(system), text(std::move(text))
    {
    }

    row_key_t key() const override { return {}; }
    wstring_t label() const override { return text ? *text : wstring_t{}; }
    wstring_t right_text() const override { return {}; }
    bool is_enabled() const override { return false; }
    bool is_example() const override { return true; }
    void describe(pieces_t&, std::int32_t) const override {}
    void on_focus(pieces_t&) const override {}
    result_id decide(itemlike_menu_t&, menu2::CMenu2Item&, const inputter::state_t&,
                     bool) const override
    {
        return result_id::stay;
    }
    std::unique_ptr<itemlike_data_t> clone() const override
    {
        return std::make_unique<itemlike_example_data_t>(*this);
    }

    std::shared_ptr<const wstring_t> text;
};

/// The row of one game item; the concrete rows add what choosing it does.
class item_data_t : public itemlike_data_t {
public:
    item_data_t(system_t* system, const data::item_t& item) : itemlike_data_t(system), item(item)
    {
    }

    /// The status preview modes of `describe`; a negative mode -k previews the item refined by k.
    enum describe_mode : std::int32_t { put_on = 1, take_off = 2, automatic = 3 };

    row_key_t key() const override;
    wstring_t label() const override;
    wstring_t right_text() const override;
    bool is_flagged() const override;
    void describe(pieces_t& pieces, std::int32_t mode) const override;
    /// As `describe`, with the status preview only for `member` (0: for both players).
    void describe(pieces_t& pieces, std::int32_t mode, std::int32_t member) const;
    /// The row's index in the party's bag, or -1 for a row of another list.
    virtual std::int32_t bag_index() const { return -1; }

    data::item_t item;
};

/// A list that can be sorted into the organize order.
class organizable_t {
public:
    virtual ~organizable_t() = default;
    virtual bool organize_suppressed() const = 0;
    /// The rows' items as the list holds them; null when there is nothing to organize.
    virtual std::vector<data::item_t>* organized_row() = 0;
    virtual void organize() = 0;
};

/// The behaviour of one list menu: its rows, its name, its size and a few questions.
class itemlike_plugin_t {
public:
    using pieces_t = std::vector<std::shared_ptr<void>>;

    virtual ~itemlike_plugin_t() = default;

    virtual float place_coordinate(float base, float offset, float margin) const
    {
        return base + offset + margin;
    }
    virtual int row_count() const { return 15; }
    virtual int menu_width() const { return 337; }
    /// Receives the menu's position at construction and may move it.
    virtual void on_attach(position_t& /*position*/) {}
    virtual void on_built(itemlike_menu_t& /*menu*/, widget::menu::menu_t& /*widget*/,
                          std::int32_t /*x*/)
    {
    }
    virtual void on_cursor(itemlike_menu_t& /*menu*/, widget::menu::menu_t& /*widget*/) {}
    virtual wstring_t title() const = 0;
    virtual wstring_t subtitle() const { return {}; }
    virtual wstring_t caption() const { return {}; }
    virtual wstring_t caption_right() const { return {}; }
    virtual wstring_t special_row_text() const { return {}; }
    virtual text_id caption_text_id() const { return 132; }
    virtual void populate(widget::menu::menu_t& widget, itemlike_menu_t& menu) = 0;
    /// -1: none.
    virtual int initial_cursor() const { return -1; }
    virtual bool has_all_row() const { return false; }
    virtual bool alt_row_style() const { return false; }
    virtual bool digit_picks_row() const { return false; }
    virtual bool accepts_input() const { return true; }
    virtual bool rebuild_on_switch(const itemlike_menu_t& /*node*/) const { return false; }
    virtual bool digit_registers_shortcut() const { return false; }
    virtual bool uses_balloon() const { return true; }
    /// By default whether the visit is in a battle.
    virtual bool balloon_battle_style(const itemlike_menu_t& menu) const;
    virtual bool is_paged() const { return false; }
    virtual int current_page() const { return 0; }
    virtual int page_count() const { return 1; }
    virtual bool turn_page(int /*direction*/, bool /*clamp*/) { return false; }
    virtual void on_build(bool /*show_organize_row*/) {}
    virtual int restore_cursor_row(itemlike_menu_t& /*menu*/, bool /*last*/, int wanted) const
    {
        return wanted;
    }
    virtual int cursor_memory_mode() const { return 0; }
    /// A text row that the plugin added was chosen. By default: with `flag` the caller's result
    /// stands, else "se003".
    virtual result_id decide(text_id id, bool flag, const inputter::state_t& state,
                             itemlike_menu_t& menu, pieces_t& focus_pieces);
    /// What a cancel or a decision finishes with; `no_opinion` keeps the caller's.
    virtual result_id filter_result(const inputter::state_t& /*state*/)
    {
        return result_id::no_opinion;
    }
};

/// Adds `row` to `widget` as one entry carrying (row, enabled).
void add_row(widget::menu::menu_t& widget, std::unique_ptr<itemlike_data_t> row);

/// How many of a thing a list row holds, in the form its language writes a count ("x3" and
/// "×3"), followed by `rest`.
wstring_t count_text(std::int32_t count, std::u16string_view rest = {});

/// The status panel with `item` put on, without colouring, by each player who could wear it;
/// the plain panel for anything else.
void add_plain_status_preview(system_t& system, itemlike_data_t::pieces_t& pieces,
                              const data::item_t& item);

/// How far throwing `item` in the way of `command` (toss, hurl or scatter) would reach; nothing for
/// another command.
void add_throw_preview(system_t& system, itemlike_data_t::pieces_t& pieces,
                       const data::item_t& item, text_id command);

/// The equipment-change preview that an enhancement item's description adds.
void add_enhance_preview(system_t& system, itemlike_data_t::pieces_t& pieces,
                         const data::item_t& item);

} // namespace pellmar::camp
