#pragma once

#include "camp/belongings_rows.h"
#include "camp/itemlike_submenu.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace pellmar::camp {

/// A row of a shop's lists: an item and the money that one piece of it moves (negative when the
/// party pays, positive when it is paid).
class trade_row_t : public belongings_item_data_t {
public:
    trade_row_t(system_t* system, const data::item_t& item, std::int32_t price,
                data::item_store store = data::item_store::bag, std::int32_t index = -1)
        : belongings_item_data_t(system, item, store, index), price(price)
    {
    }

    void on_focus(pieces_t& pieces) const override { describe(pieces, automatic); }
    void describe(pieces_t& pieces, std::int32_t mode) const override;
    /// The description of `count` pieces changing hands.
    virtual void describe_count(pieces_t& pieces, std::int32_t mode, std::int32_t count) const;
    virtual void describe_quantity(pieces_t& pieces, std::int32_t count) const = 0;

    std::int32_t price;
};

/// A good of the shop. `held` is how many the party had when the list was made; the copy that a
/// quantity menu keeps has none.
class purchase_row_t : public trade_row_t {
public:
    purchase_row_t(system_t* system, const data::item_t& item, std::int32_t price,
                   std::optional<std::uint32_t> held)
        : trade_row_t(system, item, price), held(held)
    {
    }

    bool is_enabled() const override { return price < 0; }
    wstring_t right_text() const override;
    void describe_quantity(pieces_t& pieces, std::int32_t count) const override
    {
        describe_count(pieces, put_on, count);
    }
    result_id decide(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                     const inputter::state_t& state, bool flag) const override;
    std::unique_ptr<itemlike_data_t> clone() const override
    {
        return std::make_unique<purchase_row_t>(system, item, price, std::nullopt);
    }

    std::optional<std::uint32_t> held;
};

/// An item of the party's bag that the shop would buy.
class sale_row_t : public trade_row_t {
public:
    using trade_row_t::trade_row_t;

    bool is_enabled() const override { return price > 0; }
    wstring_t right_text() const override;
    void describe_quantity(pieces_t& pieces, std::int32_t count) const override
    {
        describe_count(pieces, automatic, count);
    }
    result_id decide(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                     const inputter::state_t& state, bool flag) const override;
    std::unique_ptr<itemlike_data_t> clone() const override
    {
        return std::make_unique<sale_row_t>(*this);
    }

    /// The list's memory of the equipment to keep the cursor on; may be null.
    item_marker_t* marker = nullptr;
};

/// Of one kind and as identified: a piece the party has not identified never stands for, nor is
/// sold as, one that it has.
bool trades_as(const data::item_t& held, const data::item_t& item);
/// Pieces of a good the party has room for, and what may be bought or sold of it.
std::int32_t purchase_room(const info::unitinf_t& record, const data::item_list_t& bag);
/// Every piece of `item`'s kind in `list` that is as identified as it is; equipment counts 1.
std::int32_t pieces_held(const data::item_t& item, const data::item_list_t& list);

} // namespace pellmar::camp
