// The quantity menus of a shop: how many pieces to buy or sell, and the trade itself, with the
// money moved through the visit's counter.

#include "camp/trade_quantity.h"

#include "battle/interface/hud/message_box.h"
#include "camp/facilities.h"
#include "camp/itemlike_menu.h"
#include "camp/money_viewer.h"
#include "camp/plain_balloons.h"
#include "camp/status_viewer.h"
#include "camp/system.h"
#include "corex/app_settings.h"
#include "corex/format.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/item/party_items.h"
#include "data/query/io.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"
#include "device/input/input_snapshot.h"
#include "device/sound/sound_effects.h"
#include "ui/widget/menu/menu.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellmar::camp {
namespace {

constexpr std::int32_t default_money_limit = 99999999;
constexpr text_id no_money_for_goods = 114, no_money_for_exchange = 115, no_room = 116;
constexpr text_id nothing_to_sell = 117, money_at_limit = 113;
constexpr text_id buy_format = 119, exchange_format = 123, sell_format = 120, one_piece = 171;
constexpr text_id storage_grown = 180;
constexpr int visible_rows = 10;

std::int32_t money_of(const system_t& system)
{
    return system.money_viewer ? system.money_viewer->amount() : 0;
}

bool counts_tokens(const system_t& system)
{
    return system.money_viewer && (system.money_viewer->kind == counter_kind::item ||
                                   system.money_viewer->kind == counter_kind::script_tally);
}

std::uint32_t unlocks()
{
    return static_cast<std::uint32_t>(data::get_ivalue(data::ivalue::unlocks));
}

/// Where a box beside a list must end so that its frame stays clear of the status panel's, what a
/// box's frame adds to the width of its rows, and how far its frame lies over the list's.
constexpr float status_panel_clearance = 12.0f;
constexpr float box_frame_allowance = 26.0f;
constexpr float list_overlap = 7.0f;

/// A box beside the list that would cover the party's status panel stands at the list's other
/// side, over the menu that the list came from, so that the list keeps its columns in view; only
/// where that side has no room either does it move left over the list.
void keep_clear_of_status_panel(widget::menu::menu_t& widget, float list_left)
{
    widget.on_layout = [&widget, list_left, chained = std::move(widget.on_layout)](
                           menu2::CMenu2& grid) {
        if (chained)
            chained(grid);
        const auto scale = static_cast<float>(AppSettings.display_scale);
        const float width = grid.GetSize().x / (scale > 0.0f ? scale : 1.0f) + box_frame_allowance;
        const float limit = status_viewer_t::panel_left - status_panel_clearance;
        const D3DXVECTOR2 at = widget.position();
        if (at.x + width <= limit)
            return;
        const float other_side = list_left + list_overlap - width;
        const bool room = !std::isnan(list_left) && other_side >= 0.0f;
        widget.set_position({std::round(room ? other_side : limit - width), at.y});
    };
}

/// The left edge of the list that `box` stands beside; not a number when it has none.
float list_left_of(const menu_node_t& box)
{
    for (auto it = box.chain.rbegin(); it != box.chain.rend(); ++it)
        if (const auto* menu = dynamic_cast<const menu_node_t*>(it->lock().get()))
            if (menu != &box && menu->widget)
                return menu->widget->position().x;
    return std::numeric_limits<float>::quiet_NaN();
}

/// Moves the visit's money to `money` and shows it.
void pay(system_t& system, std::int32_t money)
{
    system.money_viewer->set_amount(money);
    system.money_viewer->refresh();
}

} // namespace

bool is_unlock_good(const info::unitinf_t& record)
{
    return record.is_stackable_kind() &&
           (record.use == info::item_use::unlock || record.use == info::item_use::expand_storage);
}

bool quantity_list_shown = false;

trade_menu_t::trade_menu_t(const std::shared_ptr<node_t>& self, system_t& system,
                           const chain_t& ancestors, const itemlike_data_t& row)
    : itemlike_submenu_t(self, system, ancestors, row),
      parent_row(dynamic_cast<trade_row_t*>(this->row.get()))
{
    position = placement();
}

std::int32_t trade_menu_t::filter_command(std::int32_t command, std::int32_t a, std::int32_t b)
{
    return page_sideways(command, a, b);
}

void trade_menu_t::lay_out(std::optional<text_id> message, std::int32_t count, text_id format,
                           std::optional<text_id> single, int row_size)
{
    const bool single_row = !message && single && count == 1;
    build_widget(row_size, message ? position_t{} : position, single_row ? 2 : 1, -1, 0,
                 [&](widget::menu::menu_t& widget, position_restorer_t::store_t&) {
                     if (message) {
                         add_message_row(widget, *message);
                         return;
                     }
                     if (single_row) {
                         widget.insert_item(-1, bt_menu_text(*single), std::int32_t{1});
                     } else {
                         const wstring_t text = bt_menu_text(format);
                         for (std::int32_t n = count; n >= 1; --n)
                             widget.insert_item(-1, FormatString(text, n), n);
                     }
                     widget.insert_item(-1, bt_menu_text(list_command::back), true);
                     widget.set_rows_shown(visible_rows);
                     keep_clear_of_status_panel(widget, list_left_of(*this));
                     const int first = single_row ? 0 : count - 1;
                     widget.grid().SetCursorAt(0, input_snapshot().shiftDown() ? 0 : first);
                     quantity_list_shown = true;
                 });
}

void trade_menu_t::add_message_row(widget::menu::menu_t& widget, text_id message)
{
    // The notice carries nothing, and a decide on it comes without a cell: Enter or a click on it
    // closes the menu as a cancel does, with its sound.
    widget.insert_item(-1, bt_menu_text(message), {}, widget::menu::menu_t::white,
                       menu2::item_flag::no_cursor_box);
    widget.grid().decide_anywhere = true;
}

void trade_menu_t::on_focus(menu2::CMenu2Item* item, pieces_t& pieces)
{
    const any::CAny* payload = widget && item ? widget->user_data_of(item) : nullptr;
    if (payload && payload->is_boolean()) {
        if (system->money_viewer)
            pieces.push_back(system->money_viewer->preview(0));
        if (payload->boolean() && system->balloon_viewer)
            pieces.push_back(make_text_balloon(*system->balloon_viewer, list_command::back));
    } else if (system->money_viewer && parent_row) {
        const std::int32_t n = payload ? payload->integer() : 0;
        parent_row->describe_quantity(pieces, std::max(n, 1));
        return;
    }
    if (parent_row)
        add_plain_status_preview(*system, pieces, parent_row->item);
}

bool trade_menu_t::leave_on(const any::CAny& value, const inputter::state_t& state)
{
    if (value.is_boolean()) {
        if (!value.boolean())
            return true;
        sound::play_se(sound::cue::cancel);
    } else if (value.is_integer() && value.integer() >= 1) {
        return false;
    }
    state.consume();
    const auto hold = self.lock();
    suicide();
    return true;
}

void sell_menu_t::build()
{
    quantity_list_shown = false;
    const std::int32_t money = money_of(*system);
    const std::int32_t price = parent_row ? parent_row->price : 0;
    const info::unitinf_t* record = parent_row ? parent_row->item.info : nullptr;
    std::int32_t room = 0;
    if (record && is_unlock_good(*record))
        room = (data::unlock_mask(*record) & unlocks()) == 0 ? 1 : 0;
    else if (record)
        room = purchase_room(*record, data::party_items());
    std::optional<text_id> message;
    std::int32_t count = 1;
    if (room < 1) {
        message = no_room;
    } else if (price < 0) {
        count = std::min(room, money / -price);
        if (count < 1)
            message = counts_tokens(*system) ? no_money_for_exchange : no_money_for_goods;
    }
    lay_out(message, count, counts_tokens(*system) ? exchange_format : buy_format, {}, 20);
}

void sell_menu_t::decide(menu2::CMenu2Item*, const any::CAny& value,
                         const inputter::state_t& state, bool)
{
    if (leave_on(value, state))
        return;
    const auto hold = self.lock();
    if (!system->money_viewer || !parent_row || !parent_row->item.info) {
        sound::play_se(sound::cue::refuse);
        return;
    }
    const std::int32_t wanted = value.integer();
    const std::int32_t cost = parent_row->price < 0 ? -parent_row->price : 0;
    const std::int32_t before = money_of(*system);
    std::int32_t money = before;
    result_id best = result_id::refused;
    const info::unitinf_t& record = *parent_row->item.info;
    if (is_unlock_good(record)) {
        if (money >= cost) {
            data::set_ivalue(data::ivalue::unlocks,
                             static_cast<std::int32_t>(unlocks() | data::unlock_mask(record)));
            money -= cost;
            best = result_id::close;
            if (record.use == info::item_use::expand_storage) {
                data::recompute_storage_capacity();
                const auto& storage = data::item_list(data::item_store::storage);
                Interface::make_notice_msgbox(
                    *system, FormatString(bt_menu_text(storage_grown), storage.limit), {});
            }
        }
    } else {
        for (std::int32_t taken = 0; taken < wanted && money >= cost; ++taken) {
            if (!io->can_take_item(parent_row->item))
                break;
            const result_id r = io->take_item(parent_row->item);
            best = std::max(best, r);
            if (r == result_id::refused)
                break;
            money -= cost;
        }
    }
    if (money != before) {
        pay(*system, money);
        if (auto* shop = dynamic_cast<shop_t*>(system->facility))
            shop->sold = true;
    }
    sound::play_se(best != result_id::refused ? sound::cue::trade : sound::cue::refuse);
    finish(best, state);
}

void buy_menu_t::build()
{
    quantity_list_shown = false;
    const std::int32_t money = money_of(*system);
    const std::int32_t price = parent_row ? parent_row->price : 0;
    const std::int32_t held = parent_row ? pieces_held(parent_row->item, parent_row->list()) : 0;
    std::optional<text_id> message;
    std::optional<text_id> single;
    std::int32_t count = 0;
    if (held < 1) {
        message = nothing_to_sell;
    } else {
        const std::int32_t cap = btconfig_int(config::entry::money_limit, default_money_limit);
        count = price > 0 ? std::min<std::int32_t>(held, std::max(0, cap - money) / price) : held;
        if (count < 1)
            message = money_at_limit;
        else if (count == 1 && parent_row->item.is_equipment())
            single = one_piece;
    }
    lay_out(message, count, sell_format, single, 25);
}

void buy_menu_t::decide(menu2::CMenu2Item*, const any::CAny& value,
                        const inputter::state_t& state, bool)
{
    if (leave_on(value, state))
        return;
    const auto hold = self.lock();
    const std::int32_t price = parent_row ? parent_row->price : 0;
    if (price < 1 || !system->money_viewer) {
        sound::play_se(sound::cue::refuse);
        return;
    }
    const std::int32_t cap = btconfig_int(config::entry::money_limit, default_money_limit);
    const std::int32_t wanted = value.integer();
    const std::int32_t before = money_of(*system);
    std::int64_t money = before;
    std::int32_t left = wanted;
    std::int32_t index = parent_row->index;
    const data::item_t sold = parent_row->item;
    const data::item_store store = parent_row->store;
    while (money + price <= cap) {
        const std::size_t size_before = data::item_list(store).size();
        // The shop takes worn and locked equipment too: the sale takes it off first.
        const data::item_t* piece = data::item_list(store).at(index);
        if (!piece)
            break;
        const bool equipment = piece->is_equipment();
        const counted_result_t removed = io->remove_items(store, index, left);
        if (removed.amount <= 0)
            break;
        left -= removed.amount;
        money += std::int64_t{removed.amount} * price;
        if (left < 1 || data::item_list(store).size() == size_before || equipment)
            break;
        const std::optional<std::int32_t> next = next_stack(store, sold, index);
        if (!next)
            break;
        index = *next;
    }
    if (money != before)
        pay(*system, static_cast<std::int32_t>(std::min<std::int64_t>(money, cap)));
    if (left < wanted) {
        if (auto* shop = dynamic_cast<shop_t*>(system->facility))
            shop->bought = true;
        sound::play_se(sound::cue::trade);
        state.consume();
        suicide();
        return;
    }
    sound::play_se(sound::cue::refuse);
}

std::optional<std::int32_t> buy_menu_t::next_stack(data::item_store store, const data::item_t& sold,
                                                   std::int32_t from)
{
    const data::item_list_t& list = data::item_list(store);
    const auto size = static_cast<std::int32_t>(list.size());
    for (std::int32_t i = std::max(0, from); i < size; ++i)
        if (trades_as(list[i], sold))
            return i;
    for (std::int32_t i = std::min(from, size) - 1; i >= 0; --i)
        if (trades_as(list[i], sold))
            return i;
    return std::nullopt;
}

} // namespace pellmar::camp
