// Items on the floor reach the bag in two ways: the player stops on one and the settling picks
// it up with a line of its own, or the world turn picks up what lies at the player's feet as it
// moves. Both follow the same rules of the bag.

#include "battle/driver/settle.h"
#include "battle/interface/interface.h"
#include "battle/logic/floor_cleanup.h"
#include "battle/logic/log_names.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "core/input/input_mapping.h"
#include "core/nodes/driver.h"
#include "data/info/passive_row.h"
#include "data/info/unit_row.h"
#include "data/item/item_list.h"
#include "data/state/game_data.h"

namespace pellmar::battle {

namespace {

/// "<item> was picked up."
constexpr std::int32_t picked_up_text = 9;
constexpr std::u16string_view pickup_sound = u"sb050";

/// Whether the bag takes the item: one that somebody wears stays where it is.
bool pickable(const data::item_t& item)
{
    if (item.is_worn())
        return false;
    return data::party_items().can_add(item) == data::item_code::ok;
}

/// Puts the item into the bag; the entry that took it, or none when the bag refused it.
std::optional<std::size_t> add_to_bag(const data::item_t& item)
{
    data::item_list_t& bag = data::party_items_for_change();
    const std::size_t slot = bag.add(item);
    if (slot >= bag.size())
        return std::nullopt;
    return slot;
}

/// A kind whose row asks for it has the derived game data worked out anew once it is in the bag.
void note_taken(const data::item_t& item)
{
    if (item.info && item.info->report_marked)
        data::bump_revision();
}

/// A player who appraises what it picks up knows the new entries at once, and their kinds from
/// then on.
void appraise_on_pick_up(const player_unit_t& player, const std::vector<std::size_t>& slots)
{
    if (!player.has_passive(info::passive::appraises_pickups))
        return;
    data::item_list_t& bag = data::party_items_for_change();
    for (const std::size_t slot : slots) {
        if (slot >= bag.size())
            continue;
        data::item_t& entry = bag[slot];
        if (entry.empty() || !entry.needs_appraisal())
            continue;
        logic::appraise_item_kind(entry.id);
        entry.set_appraisal(data::appraisal::appraised);
    }
}

} // namespace

lower_event_result_t main_t::item_event(litem_t& item, player_unit_t& player, log_batch_t& messages)
{
    // What the bag refuses stays where it lies, and nothing is shown; the walk onto it tells.
    if (!pickable(item.item))
        return {};
    data::party_items_for_change().selected = 0;
    std::int32_t index = -1;
    if (const std::optional<std::size_t> slot = add_to_bag(item.item)) {
        appraise_on_pick_up(player, {*slot});
        index = static_cast<std::int32_t>(*slot);
        note_taken(item.item);
    }
    facade.driver_b()->push(facade.erase_actor(item.serial()));
    system.lowers.erase_id(item.serial());
    facade.driver_b()->push(facade.se(wstring_t(pickup_sound)));
    messages.lines.clear();
    messages.add_text(picked_up_text,
                      [&](bt_text_t& text) { logic::log_append_object_name(text, item); });
    return {false, false, index, {}, facade.driver_b()};
}

pick_up_result_t main_t::auto_pick_up(player_unit_t& player)
{
    pick_up_result_t result;
    std::vector<std::shared_ptr<litem_t>> found;
    for (const lower_ptr& object : system.lowers.collect_in_rect(player.area())) {
        if (const auto item = std::dynamic_pointer_cast<litem_t>(object)) {
            found.push_back(item);
        } else if (!object->row().unobtrusive) {
            result.blocked = true;
            return result;
        }
    }
    const stratum::grid_no cell = player.cell();
    if (found.empty() || cell == system.progress.last_settled_cell)
        return result;
    system.progress.last_settled_cell = cell;
    const bool skipping = IsSkipInput();
    for (const std::shared_ptr<litem_t>& item : found) {
        std::optional<std::size_t> slot;
        if (!skipping && pickable(item->item))
            slot = add_to_bag(item->item);
        if (!slot) {
            result.refused.push_back(item);
            continue;
        }
        appraise_on_pick_up(player, {*slot});
        system.lowers.erase_id(item->serial());
        result.picked.push_back(item);
        note_taken(item->item);
    }
    return result;
}

} // namespace pellmar::battle
