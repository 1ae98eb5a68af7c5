#pragma once

#include "camp/trade_menu.h"

#include <cstdint>
#include <optional>

namespace pellmar::camp {

/// Whether a good unlocks something or enlarges the storage, instead of being carried.
bool is_unlock_good(const info::unitinf_t& record);

/// Set while a quantity menu shows its list of counts, rather than a message.
extern bool quantity_list_shown;

/// How many pieces of a shop row's item change hands.
class trade_menu_t : public itemlike_submenu_t {
public:
    trade_menu_t(const std::shared_ptr<node_t>& self, system_t& system, const chain_t& ancestors,
                 const itemlike_data_t& row);

    /// Left and right turn by a page of counts.
    std::int32_t filter_command(std::int32_t command, std::int32_t a, std::int32_t b) override;
    void on_focus(menu2::CMenu2Item* item, pieces_t& pieces) override;

    trade_row_t* parent_row;
    position_t position;

protected:
    /// A message instead of the counts, or the counts from `count` down to 1, then the back row.
    void lay_out(std::optional<text_id> message, std::int32_t count, text_id format,
                 std::optional<text_id> single, int row_size);
    /// The back row and anything that is no count close the menu; true when it closed.
    bool leave_on(const any::CAny& value, const inputter::state_t& state);
    /// The one row of a menu that tells why it offers nothing. Its value is no count, so that
    /// choosing it, by a key or a click, closes the menu as cancelling does, without a sound.
    static void add_message_row(widget::menu::menu_t& widget, text_id message);
};

/// The party buys from the shop.
class sell_menu_t : public trade_menu_t {
public:
    sell_menu_t(const std::shared_ptr<sell_menu_t>& self, system_t& system,
                const chain_t& ancestors, const itemlike_data_t& row)
        : trade_menu_t(self, system, ancestors, row)
    {
        build();
    }

    void build() override;
    void decide(menu2::CMenu2Item* item, const any::CAny& value, const inputter::state_t& state,
                bool flag) override;
};

/// The party sells to the shop.
class buy_menu_t : public trade_menu_t {
public:
    buy_menu_t(const std::shared_ptr<buy_menu_t>& self, system_t& system,
               const chain_t& ancestors, const itemlike_data_t& row)
        : trade_menu_t(self, system, ancestors, row)
    {
        build();
    }

    void build() override;
    void decide(menu2::CMenu2Item* item, const any::CAny& value, const inputter::state_t& state,
                bool flag) override;

private:
    /// The next stack that trades as `sold`, from `from` to the end, else from there back to the
    /// start.
    static std::optional<std::int32_t> next_stack(data::item_store store, const data::item_t& sold,
                                                  std::int32_t from);
};

} // namespace pellmar::camp
