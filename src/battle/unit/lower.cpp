#include "battle/unit/lower.h"

#include "battle/unit/creation.h"
#include "corex/format.h"
#include "corex/formats/binary_writer.h"
#include "data/item/item_name.h"

namespace pellmar::battle::unit {

void lower_t::store(binary_writer_t& writer) const
{
    object_t::store(writer);
    writer.put("x", position().x);
    writer.put("z", position().z);
}

ltrap_t::ltrap_t(const creation_t& creation, std::int32_t target, bool hidden, std::int32_t remain)
    : lower_t(creation), target(target), hidden(hidden), remain(remain)
{
}

wstring_t ltrap_t::log_name() const
{
    if (remain == unlimited)
        return name();
    return FormatString(u"%s(%d)", std::u16string_view(name()), remain);
}

void ltrap_t::store(binary_writer_t& writer) const
{
    lower_t::store(writer);
    if (target != 0)
        writer.put("no", target);
    if (hidden)
        writer.put("ext", true);
    if (remain != unlimited)
        writer.put("rem", remain);
}

// The long form for the item's own name, the short marks in log lines, and neither refining nor
// the colour of a stuck item in the name that the floor shows.
wstring_t litem_t::name() const
{
    return data::item_display_name(item, data::item_name_style::caption);
}

wstring_t litem_t::log_name() const
{
    return data::item_display_name(item, data::item_name_style::row);
}

wstring_t litem_t::display_name() const
{
    return data::item_display_name(item, data::item_name_style::title);
}

void litem_t::store(binary_writer_t& writer) const
{
    lower_t::store(writer);
    if (item.id != 0) {
        writer.write_key("item");
        item.store(writer);
    }
}

} // namespace pellmar::battle::unit
