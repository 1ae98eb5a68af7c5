#include "camp/packed_plugin.h"

#include "camp/item_order.h"
#include "camp/itemlike_menu.h"
#include "camp/system.h"
#include "corex/app_settings.h"
#include "corex/format.h"
#include "corex/numbers.h"
#include "data/item/item_list.h"
#include "data/query/io.h"
#include "data/text/text_tables.h"
#include "ui/widget/menu/menu.h"

#include <algorithm>

namespace pellmar::camp {
namespace {

constexpr text_id one_page_text = 200;
constexpr text_id pages_text = 201;
constexpr std::int32_t sort_automatic = 3;
constexpr int unpaged_rows = 15;
/// The payloads of the page arrows: the step each turns the page by.
constexpr std::int32_t page_back = -1;
constexpr std::int32_t page_on = 1;

/// A strip one row high just above the cells, between `left` and `right` half font sizes from
/// their right edge: the arrows can also be clicked beside the page label of the caption.
widget::menu::aux_button_t::hit_area_t caption_strip(float left, float right)
{
    constexpr float row_above = -1.25f;
    return {{left, row_above, right, 0.0f}, true, false, true};
}

bool selectable(const menu2::CMenu2Item& item)
{
    return !item.Has(menu2::item_flag::skipped);
}

} // namespace

paged_item_plugin_t::span_t paged_item_plugin_t::page_span(std::size_t count)
{
    if (!paged) {
        page_total = 1;
        return {0, count};
    }
    page_total = std::max<std::uint32_t>(1, static_cast<std::uint32_t>((count + 9) / page_size));
    page = std::min(page, page_total - 1);
    const std::size_t first = std::size_t{page} * page_size;
    return {first, std::min(count, first + page_size)};
}

bool paged_item_plugin_t::step_page(int direction, bool clamp)
{
    if (direction == 0)
        return false;
    if (direction < 0) {
        if (page != 0 || !clamp)
            page = (page == 0 ? page_total : page) - 1;
    } else if (++page >= page_total) {
        page = clamp ? page_total - 1 : 0;
    }
    return true;
}

packed_itemlike_plugin_t::packed_itemlike_plugin_t(system_t& system, data::item_list_t* list)
    : system(&system), list(list)
{
}

int packed_itemlike_plugin_t::row_count() const
{
    if (!paged)
        return unpaged_rows;
    // The back row is there only outside a battle.
    return static_cast<int>(page_size) + (organize_row_shown ? 1 : 0) +
           (system->io->in_battle() ? 0 : 1);
}

wstring_t packed_itemlike_plugin_t::subtitle() const
{
    if (!paged)
        return {};
    const text_id id = page_total > 1 ? pages_text : one_page_text;
    return FormatString(bt_menu_text(id), page + 1, page_total);
}

void packed_itemlike_plugin_t::populate(widget::menu::menu_t& widget, itemlike_menu_t& menu)
{
    this->menu = std::dynamic_pointer_cast<itemlike_menu_t>(menu.self.lock());
    if (!list)
        return;
    const span_t span = page_span(list->size());
    for (std::size_t index = span.first; index < span.last; ++index)
        add_row(widget, make_row((*list)[index], static_cast<std::int32_t>(index)));
    update_page_arrows(widget, *this);
}

void update_page_arrows(widget::menu::menu_t& widget, paged_item_plugin_t& paging)
{
    using widget::menu::menu_t;
    if (!paging.paged || paging.page_total < 2) {
        widget.remove_button(menu_t::slot_t::left);
        widget.remove_button(menu_t::slot_t::right);
        return;
    }
    using widget::menu::acquire_button_storage;
    using widget::menu::left_traits_t;
    using widget::menu::right_traits_t;
    // The label reads "page of pages": the left strip stands clear of its digits.
    const float label = static_cast<float>(digit_count(paging.page + 1) +
                                           digit_count(paging.page_total)) +
                        6.25f;
    widget.set_aux_button(
        menu_t::slot_t::left,
        std::make_unique<left_traits_t>(acquire_button_storage(paging.back_arrow)),
        left_traits_t::images, any::CAny(page_back), caption_strip(-label - 3.5f, -label));
    widget.set_aux_button(menu_t::slot_t::right,
                          std::make_unique<right_traits_t>(acquire_button_storage(paging.on_arrow)),
                          right_traits_t::images, any::CAny(page_on),
                          caption_strip(-4.75f, -1.25f));
}

bool packed_itemlike_plugin_t::rebuild_on_switch(const itemlike_menu_t& menu) const
{
    if (AppSettings.BtlSortMode != sort_automatic || !menu.widget)
        return false;
    const menu2::CMenu2& grid = menu.widget->grid();
    return grid.IsVisible() && grid.IsActive();
}

bool packed_itemlike_plugin_t::turn_page(int direction, bool clamp)
{
    const std::uint32_t before = page;
    const bool turned = step_page(direction, clamp);
    if (page != before)
        if (const auto shown = menu.lock()) {
            shown->page_changed = true;
            shown->refresh();
        }
    return turned;
}

int packed_itemlike_plugin_t::restore_cursor_row(itemlike_menu_t& menu, bool last,
                                                 int wanted) const
{
    return menu.widget ? find_item_row(*menu.widget, last, wanted) : -1;
}

std::vector<data::item_t>* packed_itemlike_plugin_t::organized_row()
{
    return list ? &list->items : nullptr;
}

void packed_itemlike_plugin_t::organize()
{
    if (!list)
        return;
    organize_items(list->items, first_member_id(), system->io->get_stats());
}

wstring_t packed_itemlike_plugin_t::count_caption(text_id id) const
{
    const auto count = static_cast<std::uint32_t>(list ? list->size() : 0);
    const auto capacity = static_cast<std::uint32_t>(list ? list->limit : 0);
    return FormatString(u"%s %u/%u", bt_menu_text(id), count, capacity);
}

int find_item_row(widget::menu::menu_t& widget, bool last, int wanted)
{
    if (!last && wanted < 0)
        return -1;
    // The last row item; or the wanted row when it is a row item or the organize row, and none
    // when the list no longer reaches it. The saved row is a row of the grid, which also counts
    // the caption line, the plugin's text rows and the rows the cursor passes over; so the wanted
    // row is found by counting every row. Counting only the row items and the organize row would
    // be a plain fault: each rebuild (an item put into the storage, a page turned back) would put
    // the cursor a row further down for each such row above it, past the item it stood on.
    int row = -1;
    int answer = -1;
    widget.for_each_entry([&](const any::CAny& payload, menu2::CMenu2Item& name,
                              menu2::CMenu2Item*) {
        ++row;
        if (!selectable(name))
            return true;
        if (last) {
            if (payload.holds<row_payload_t>())
                answer = row;
            return true;
        }
        if (row != wanted)
            return true;
        if (payload.holds<row_payload_t>() ||
            (payload.is_integer() && payload.integer() == list_command::organize))
            answer = row;
        return false;
    });
    return answer;
}

int find_item_row_or_last(widget::menu::menu_t& widget, bool last, int wanted)
{
    const auto item_row = [](const any::CAny& payload, const menu2::CMenu2Item& name) {
        const auto* entry = payload.get<row_payload_t>();
        return entry && entry->second && selectable(name);
    };
    int row = -1;
    int answer = -1;
    if (last) {
        widget.for_each_entry(
            [&](const any::CAny& payload, menu2::CMenu2Item& name, menu2::CMenu2Item*) {
                ++row;
                if (item_row(payload, name))
                    answer = row;
                return true;
            });
        return answer;
    }
    if (wanted < 0)
        return -1;
    // Every item row before and after the wanted one moves the answer on, so that a wanted row
    // that is gone or refused ends on the last item row; the organize row is kept when wanted.
    int organize_row = -1;
    widget.for_each_entry([&](const any::CAny& payload, menu2::CMenu2Item& name,
                              menu2::CMenu2Item*) {
        ++row;
        if (item_row(payload, name)) {
            answer = row;
            if (row == wanted) {
                organize_row = -1;
                return false;
            }
        } else if (row == wanted && selectable(name) && payload.is_integer() &&
                   payload.integer() == list_command::organize) {
            organize_row = row;
        }
        return true;
    });
    return organize_row != -1 ? organize_row : answer;
}

} // namespace pellmar::camp
