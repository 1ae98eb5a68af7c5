// A shop's two lists: its goods, which the party buys, and the party's bag, which it sells from.
// Choosing a row opens the quantity menu beside it.

#include "camp/shop_menus.h"

#include "camp/facilities.h"
#include "camp/itemlike_menu.h"
#include "camp/system.h"
#include "camp/trade_quantity.h"
#include "corex/format.h"
#include "core/pre_shared.h"
#include "data/item/item_list.h"
#include "data/item/item_value.h"
#include "data/item/party_items.h"
#include "data/query/io.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"
#include "device/sound/sound_effects.h"
#include "ui/widget/menu/menu.h"

#include <bit>
#include <map>

namespace pellmar::camp {
namespace {

constexpr int first_expansion_bit = 12;
constexpr std::uint32_t expansion_bits = 0x7FFFF000u; ///< Bits 12 to 30.

std::uint32_t unlocks()
{
    return static_cast<std::uint32_t>(data::get_ivalue(data::ivalue::unlocks));
}

/// Opens the quantity menu `Menu` for `row` beside `menu`, and marks the row.
template <class Menu>
result_id open_quantity(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                        const inputter::state_t& state, const trade_row_t& row,
                        item_marker_t* marker = nullptr)
{
    const position_restorer_t::store_t anchor = menu.capture_position();
    const auto opened = pre_shared::make<Menu>(*menu.system, menu.chain, row);
    if (!opened || !opened->is_attached()) {
        sound::play_se(sound::cue::refuse);
        return result_id::refused;
    }
    menu.cursor_memory = anchor;
    state.consume();
    if (marker)
        marker->remember(row.item);
    item.SetMarkedColour();
    sound::play_se(quantity_list_shown ? sound::cue::decide : sound::cue::refuse);
    return result_id::stay;
}

/// How many of a good the party has: an unlock is had or not, expansions count their bits.
std::uint32_t held_count(const info::unitinf_t& record,
                         const std::map<std::int32_t, std::uint32_t>& owned)
{
    if (record.is_stackable_kind() && record.use == info::item_use::unlock)
        return (record.unlock_bits & unlocks()) != 0 ? 1 : 0;
    if (record.is_stackable_kind() && record.use == info::item_use::expand_storage)
        return static_cast<std::uint32_t>(std::popcount(unlocks() & expansion_bits));
    const auto found = owned.find(record.id);
    return found == owned.end() ? 0 : found->second;
}

/// The shop's goods; also an exchange's, which are paid in tokens.
class sell_plugin_t : public packed_itemlike_plugin_t {
public:
    /// The bag is named only for the count in the title; the rows are the goods.
    sell_plugin_t(system_t& system, std::int32_t kind)
        : packed_itemlike_plugin_t(system, &data::party_items_for_change())
    {
        const auto* shop = dynamic_cast<const shop_t*>(system.facility);
        this->kind = shop ? shop->mode : kind;
    }

    int menu_width() const override { return 462; }
    void on_attach(position_t& position) override
    {
        position = centred_list_position(menu_width());
    }
    wstring_t title() const override { return count_caption(exchanges() ? 53 : 45); }
    wstring_t caption_right() const override { return bt_menu_text(exchanges() ? 135 : 134); }
    bool organize_suppressed() const override { return true; }
    /// The goods do not change while the list is open: the cursor goes back to the row it left,
    /// whatever row that is.
    int restore_cursor_row(itemlike_menu_t&, bool, int wanted) const override { return wanted; }
    std::unique_ptr<itemlike_data_t> make_row(const data::item_t&, std::int32_t) override
    {
        return nullptr;
    }

    void populate(widget::menu::menu_t& widget, itemlike_menu_t& menu) override
    {
        this->menu = std::dynamic_pointer_cast<itemlike_menu_t>(menu.self.lock());
        auto* shop = dynamic_cast<shop_t*>(system->facility);
        if (!shop)
            return;
        // What the party has not identified is not yet the good it may be: counting it would
        // name it.
        std::map<std::int32_t, std::uint32_t> owned;
        for (const data::item_t& item : data::party_items())
            if (item.is_identified())
                owned[item.id] += item.is_equipment() ? 1 : static_cast<std::uint32_t>(item.count);
        const auto goods = priced_goods(*shop);
        const span_t span = page_span(goods.size());
        for (std::size_t i = span.first; i < span.last; ++i) {
            // A shop knows its goods: they are shown and sold appraised.
            const data::item_t item(*goods[i].first, data::appraisal::appraised);
            add_row(widget, std::make_unique<purchase_row_t>(system, item, goods[i].second,
                                                             held_count(*goods[i].first, owned)));
        }
        update_page_arrows(widget, *this);
    }

    std::int32_t kind = 0;

private:
    bool exchanges() const { return kind == 1 || kind == 2; }

    std::vector<std::pair<const info::unitinf_t*, std::int32_t>> priced_goods(shop_t& shop) const
    {
        std::vector<std::pair<const info::unitinf_t*, std::int32_t>> goods;
        if (exchanges()) {
            for (const info::unitinf_t* record : shop.goods)
                goods.emplace_back(record, -data::exchange_price(*record));
            return goods;
        }
        const std::int32_t next = data::next_expansion_index();
        if (shop.extra_record)
            shop.extra_record->unlock_bits =
                next < 0 ? 0u : 1u << (next + first_expansion_bit);
        for (const info::unitinf_t* record : shop.goods) {
            const bool expansion = record->kind == info::unit_kind::goods &&
                                   record->use == info::item_use::expand_storage;
            if (expansion && (next < 0 || static_cast<std::uint32_t>(next) >= shop.extra_count))
                continue;
            const data::item_t offered(*record, data::appraisal::appraised);
            goods.emplace_back(record, -data::item_price(offered));
        }
        return goods;
    }
};

/// The party's bag, at what the shop pays.
class buy_plugin_t : public marked_plugin_t {
public:
    using marked_plugin_t::marked_plugin_t;

    int menu_width() const override { return 399; }
    void on_attach(position_t& position) override
    {
        position = centred_list_position(menu_width());
    }
    wstring_t title() const override { return count_caption(46); }
    wstring_t caption_right() const override { return bt_menu_text(136); }
    bool digit_registers_shortcut() const override { return false; }
    int restore_cursor_row(itemlike_menu_t& menu, bool last, int wanted) const override
    {
        // The piece just sold, wherever the organizing put it; else the row the cursor left,
        // or the last piece when that row is gone.
        if (!last && marked_row >= 0)
            return marked_row;
        return menu.widget ? find_item_row_or_last(*menu.widget, last, wanted) : wanted;
    }
    std::unique_ptr<itemlike_data_t> make_row(const data::item_t& item,
                                              std::int32_t index) override
    {
        const std::int32_t price = item.info ? data::scale_by_config_factor(item) : 0;
        auto row = std::make_unique<sale_row_t>(system, item, price, store, index);
        row->marker = &marker;
        return row;
    }
};

} // namespace

result_id purchase_row_t::decide(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                                 const inputter::state_t& state, bool) const
{
    return open_quantity<sell_menu_t>(menu, item, state, *this);
}

result_id sale_row_t::decide(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                             const inputter::state_t& state, bool) const
{
    return open_quantity<buy_menu_t>(menu, item, state, *this, marker);
}

std::unique_ptr<itemlike_plugin_t> make_sell_plugin(system_t& system, std::int32_t mode)
{
    return std::make_unique<sell_plugin_t>(system, mode);
}

std::unique_ptr<itemlike_plugin_t> make_buy_plugin(system_t& system)
{
    return std::make_unique<buy_plugin_t>(system);
}

} // namespace pellmar::camp
