// What the party's passives do to its items as a floor begins: items that age may turn into
// others, and go on ageing.

#include "battle/interface/interface.h"
#include "battle/life_cycle.h"
#include "battle/system.h"
#include "battle/unit/player_unit.h"
#include "core/nodes/driver.h"
#include "data/info/passive_row.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/item/item_name.h"
#include "data/text/bt_text.h"

#include <algorithm>
#include <utility>

namespace pellmar::battle {
namespace {

/// Of the battle's running flags: the floor's start leaves the items alone.
constexpr std::uint32_t items_rest = 1u << 10;
/// "<item> has changed."
constexpr std::int32_t changed_item_text = 214;
/// Heard with the first change that the party sees on a floor.
constexpr const char16_t* changed_item_sound = u"ef098";

// An ageing passive names the item that ages, what it turns into, how much it ages a floor and
// how far it can age.
std::int32_t ageing_item(const info::passiveinf_t& row) { return row.subject; }
std::int32_t aged_item(const info::passiveinf_t& row) { return row.arg_a; }
float ageing_step(const info::passiveinf_t& row) { return row.amount; }
float ageing_cap(const info::passiveinf_t& row) { return row.rate; }

/// Equipment does not age.
double age_of(const data::item_t& item)
{
    return item.is_equipment() ? 0.0 : item.rot;
}

/// Whether the party would see the item for what it is.
bool is_shown_as_known(const data::item_t& item)
{
    return item.is_identified();
}

/// Each item of an ageing kind may turn, by the chance of its age in percent.
bool transform_items(system_t& system, std::span<const info::passiveinf_t* const> rows,
                     data::item_list_t& items)
{
    bool changed = false;
    bool first_shown = true;
    for (const info::passiveinf_t* row : rows) {
        if (ageing_item(*row) == 0)
            continue;
        for (data::item_t& item : items) {
            if (item.id != ageing_item(*row) ||
                !Xorshift::bernoulli(system.streams.item, age_of(item) / 100.0))
                continue;
            const info::unitinf_t* target = info::find_unitinf(aged_item(*row));
            if (!target)
                continue;
            if (is_shown_as_known(item)) {
                bt_text_t text = bt_text_expand(changed_item_text);
                data::item_display_name_count(text, item);
                system.facade().driver_a()->push(system.facade().log(0, text.text()));
                if (std::exchange(first_shown, false))
                    system.facade().driver_a()->push(system.facade().se(changed_item_sound));
            }
            item.id = target->id;
            item.info = target;
            item.rot = 0;
            changed = true;
        }
    }
    return changed;
}

void age_items(std::span<const info::passiveinf_t* const> rows, data::item_list_t& items)
{
    for (const info::passiveinf_t* row : rows) {
        if (ageing_item(*row) == 0)
            continue;
        for (data::item_t& item : items) {
            if (item.id != ageing_item(*row))
                continue;
            const double age = age_of(item) + ageing_step(*row);
            item.rot = static_cast<float>(age > ageing_cap(*row) ? ageing_cap(*row)
                                                                 : std::max(age, 1.0));
        }
    }
}

} // namespace

bool apply_floor_start_passives(system_t& system)
{
    if (system.progress.running_flags & items_rest)
        return false;
    const player_ptr player = system.active_player();
    if (!player)
        return false;
    const std::vector<const info::passiveinf_t*> rows =
        player->passives(info::passive::item_ageing);
    data::item_list_t& items = data::party_items_for_change();
    const bool changed = transform_items(system, rows, items);
    age_items(rows, items);
    return changed;
}

} // namespace pellmar::battle
