// Log lines that wait until a turn or a floor object has been worked out, then go to the log
// together.

#include "battle/driver/log_batch.h"
#include "battle/interface/interface.h"
#include "battle/logic/log_names.h"
#include "battle/logic/skill_use.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "core/nodes/driver.h"
#include "data/info/unit_row.h"
#include "data/text/bt_text.h"

namespace pellmar::battle {

namespace {

/// The log texts that tell of a floor object met, by its kind: floor traps have a text of their
/// own, stairs, fixtures and zones share one, and items another. Zero for no text.
std::int32_t object_text(info::unit_kind kind)
{
    using info::unit_kind;
    switch (kind) {
    case unit_kind::trap: return 't';
    case unit_kind::portal:
    case unit_kind::fixture:
    case unit_kind::zone: return 's';
    case unit_kind::missile:
    case unit_kind::weapon:
    case unit_kind::armour:
    case unit_kind::accessory:
    case unit_kind::consumable:
    case unit_kind::goods: return 'r';
    default: return 0;
    }
}

} // namespace

log_batch_t::log_batch_t(system_t& owner)
    : system(owner), facade(owner.facade()), serial(logic::use_serial)
{
}

void log_batch_t::add_object_lines(const lower_t& object)
{
    const std::int32_t id = object_text(object.row().kind);
    if (id == 0)
        return;
    bool first = true;
    const std::size_t count = bt_text_variant_count(text_table::log, id);
    for (std::size_t i = 0; i < count; ++i) {
        bt_text_t text = bt_text_expand(id, i);
        logic::log_append_object_name(text, object);
        if (text.empty())
            continue;
        lines.push_back({text.text(), first});
        first = false;
    }
}

void log_batch_t::add_text(std::int32_t id, const std::function<void(bt_text_t&)>& fill)
{
    const std::size_t count = bt_text_variant_count(text_table::log, id);
    for (std::size_t i = 0; i < count; ++i) {
        bt_text_t text = bt_text_expand(id, i);
        if (fill)
            fill(text);
        if (!text.empty())
            lines.push_back({text.text(), false});
    }
}

anchor_t log_batch_t::queue(anchor_t chain, const std::shared_ptr<const void>& box)
{
    if (lines.empty())
        return chain;
    if (!chain)
        chain = facade.driver_a();
    for (line_t& line : lines) {
        chain = chain->push(box ? facade.log_unless(serial, std::move(line.text), box)
                                : facade.log(serial, std::move(line.text)));
        used = true;
    }
    lines.clear();
    return chain;
}

void log_batch_t::move_lines_to(log_batch_t& other)
{
    other.lines.insert(other.lines.end(), std::make_move_iterator(lines.begin()),
                       std::make_move_iterator(lines.end()));
    lines.clear();
}

} // namespace pellmar::battle
