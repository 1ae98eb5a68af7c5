#include "battle/logic/log_names.h"

#include "battle/unit/lower.h"
#include "battle/unit/unit.h"
#include "data/item/item_name.h"

namespace pellmar::battle::logic {

namespace {

/// The detection bits in the order in which their names are listed, with each name's text.
struct detected_name_t {
    std::uint32_t bit;
    std::int32_t text;
};
constexpr detected_name_t detected_order[] = {
    {0x02, 0x132}, {0x04, 0x133}, {0x10, 0x135}, {0x08, 0x134}, {0x20, 0x136}, {0x40, 0x137},
};
/// The connectors of a list: between the two of a pair; between the others of a longer list,
/// and before its last.
constexpr std::int32_t pair_connector = 0x12f;
constexpr std::int32_t list_connector = 0x130;
constexpr std::int32_t last_connector = 0x131;
/// The second name is left out when the first is listed.
constexpr std::uint32_t fixtures_bit = 0x08;
constexpr std::uint32_t covered_by_fixtures = 0x10;

} // namespace

std::u16string detected_names(std::uint32_t bits)
{
    if (bits & fixtures_bit)
        bits &= ~covered_by_fixtures;
    std::vector<std::u16string> names;
    for (const detected_name_t& entry : detected_order) {
        if (!(bits & entry.bit))
            continue;
        std::u16string name = bt_text_expand(entry.text).str();
        if (!name.empty())
            names.push_back(std::move(name));
    }
    std::u16string joined;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            const std::int32_t connector = names.size() == 2       ? pair_connector
                                           : i + 1 == names.size() ? last_connector
                                                                   : list_connector;
            joined += bt_text_expand(connector).str();
        }
        joined += names[i];
    }
    return joined;
}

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
