// The rows of a shop's lists: what they show, what they describe, and the room and holdings
// that the quantity menus count.

#include "camp/trade_menu.h"

#include "camp/money_viewer.h"
#include "camp/system.h"
#include "corex/format.h"
#include "data/item/item_list.h"

#include <algorithm>
#include <limits>

namespace pellmar::camp {

void trade_row_t::describe(pieces_t& pieces, std::int32_t mode) const
{
    if (system->money_viewer && price != 0)
        pieces.push_back(system->money_viewer->preview(price));
    item_data_t::describe(pieces, mode);
}

void trade_row_t::describe_count(pieces_t& pieces, std::int32_t mode, std::int32_t count) const
{
    if (system->money_viewer)
        pieces.push_back(system->money_viewer->preview(count * price));
    item_data_t::describe(pieces, mode);
}

namespace {

/// A row's numbers with their padding as wide as a digit, so that a right-aligned column of
/// counts stands still whatever the width of the prices beside it.
wstring_t in_columns(const wstring_t& text)
{
    constexpr char16_t figure_space = u'\u2007';
    std::u16string columns = text.str();
    std::ranges::replace(columns, u' ', figure_space);
    return columns;
}

} // namespace

wstring_t purchase_row_t::right_text() const
{
    if (!held)
        return item_data_t::right_text();
    return in_columns(FormatString(u"    %u %6d", *held, -price));
}

wstring_t sale_row_t::right_text() const
{
    if (item.is_equipment())
        return in_columns(FormatString(u"%6d", price));
    return in_columns(count_text(item.count, FormatString(u" %6d", price).view()));
}

bool trades_as(const data::item_t& held, const data::item_t& item)
{
    return held.id == item.id && held.is_identified() == item.is_identified();
}

std::int32_t purchase_room(const info::unitinf_t& record, const data::item_list_t& bag)
{
    const std::int32_t free =
        bag.limit < 0 ? std::numeric_limits<std::int32_t>::max() / 2
                      : std::max<std::int32_t>(0, bag.limit - static_cast<std::int32_t>(bag.size()));
    if (!record.is_stackable_kind())
        return free;
    const std::int32_t limit = std::max(1, record.stack_limit());
    std::int64_t room = std::int64_t{free} * limit;
    // Goods are sold appraised, so they never join a stack the party has not identified.
    const data::item_t good(record, data::appraisal::appraised);
    for (const data::item_t& held : bag)
        if (trades_as(held, good) && held.count < limit)
            room += limit - held.count;
    return static_cast<std::int32_t>(std::min<std::int64_t>(room, 0x7FFFFFFF));
}

std::int32_t pieces_held(const data::item_t& item, const data::item_list_t& list)
{
    if (item.is_equipment())
        return 1;
    std::int32_t total = 0;
    for (const data::item_t& held : list)
        if (trades_as(held, item))
            total += held.is_equipment() ? 1 : held.count;
    return total;
}

} // namespace pellmar::camp
