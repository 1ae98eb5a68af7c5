#include "battle/logic/log_names.h"

#include "battle/unit/lower.h"
#include "battle/unit/unit.h"
#include "data/item/item_name.h"

namespace pellmar::battle::logic {

std::u16string_view name_colour(unit_flags_t flags)
{
    if (flags.in_party())
        return text_colour::party;
    if (flags.is_hostile())
        return text_colour::enemy;
    return u"[]";
}

std::u16string unit_name_text(const unit_t& unit)
{
    return coloured(name_colour(unit.flags), unit.name());
}

bt_text_t& log_append_unit_name(bt_text_t& text, const unit_t& unit)
{
    return bt_text_format(text, text_tag::unit, unit.name(), name_colour(unit.flags));
}

bt_text_t& log_append_object_name(bt_text_t& text, const object_t& object)
{
    if (const auto* item = object.as<litem_t>())
        return data::item_display_name_count(text, item->item);
    const info::unitinf_t& row = object.row();
    if (row.is_item())
        return bt_text_format(text, text_tag::item, object.name(), text_colour::item);
    if (row.is_trap_like())
        return bt_text_format(text, text_tag::trap, object.name(), text_colour::trap);
    return bt_text_format(text, text_tag::unit, object.name(), u"");
}

bt_text_t unit_text(std::int32_t text_id, const unit_t& unit, std::size_t variant)
{
    bt_text_t text = bt_text_expand(text_id, variant);
    return log_append_unit_name(text, unit);
}

} // namespace pellmar::battle::logic
