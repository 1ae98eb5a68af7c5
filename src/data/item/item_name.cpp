#include "data/item/item_name.h"

#include "corex/format.h"
#include "data/text/text_tables.h"

namespace pellmar::data {
namespace {

constexpr std::u16string_view stuck_colour = u"[ff8080]";
/// How a count follows an item's name in a line of text.
constexpr std::int32_t count_after_name_text = 357;

/// The id whose texts the party knows the item by.
std::int32_t known_id(const item_t& item)
{
    return item.is_identified() || !item.info ? item.id : item.info->category_id;
}

/// " (Keen, Venom)" in the long form, " KV" in the short one.
std::u16string append_suffix(const item_t& item, bool long_form)
{
    std::u16string list;
    for (const std::int32_t id : item.ability_ids()) {
        if (long_form && !list.empty())
            list += u", ";
        list += bt_name(id, long_form ? name_form::name : name_form::reading);
    }
    return list.empty() ? list : format_text(long_form ? u" (%s)" : u" %s", list);
}

std::u16string bare_name(const item_t& item, item_name_style_t style)
{
    std::u16string name = bt_name(known_id(item)).str();
    if (!item.is_identified() || !item.is_equipment())
        return name;
    if (style.refine && item.refine != 0 && item.info && item.info->is_refinable())
        name += format_text(u"%+d", item.refine);
    return name + append_suffix(item, style.long_appends);
}

} // namespace

wstring_t item_display_name(const item_t& item, item_name_style_t style)
{
    if (item.empty())
        return {};
    const int icon = item.info ? info::item_category(*item.info) : 0;
    const bool red = style.lock_colour && item.is_stuck();
    return FormatString(u"{%02x}%s", icon,
                        coloured(red ? stuck_colour : u"", bare_name(item, style)));
}

bt_text_t& item_display_name_count(bt_text_t& text, const item_t& item)
{
    wstring_t name = item_display_name(item, {.lock_colour = false});
    if (item.count > 1) {
        // The language may write the count its own way; the plain form stands in for it.
        const wstring_t format = bt_menu_text(count_after_name_text);
        FormatString_append(name, format.view().empty() ? u" x%d" : format.view(), item.count);
    }
    return bt_text_format(text, text_tag::item, name, text_colour::item);
}

wstring_t item_alternate_name(const item_t& item)
{
    return bt_name(known_id(item), name_form::reading);
}

wstring_t item_description(const item_t& item)
{
    return bt_name(known_id(item), name_form::description);
}

} // namespace pellmar::data
