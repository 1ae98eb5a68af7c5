// The battle's query interface: taking up what lies under the player, putting it on at once, or
// exchanging it for an item of the bag.

#include "battle/driver/io.h"
#include "battle/driver/settle.h"
#include "battle/floor_items.h"
#include "battle/interface/interface.h"
#include "battle/logic/skill_use.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "core/nodes/driver.h"
#include "data/item/item_list.h"
#include "data/item/item_name.h"
#include "data/text/bt_text.h"

namespace pellmar::battle {
namespace {

constexpr std::int32_t exchanged_text = 135;
constexpr double line_pause = 0.5;

/// What an exchange may give up: a weapon, armour or an accessory, or any other item that a
/// pile can hold.
bool swappable(const data::item_t& item)
{
    using kind = info::unit_kind;
    if (item.id == 0)
        return false;
    if (!item.info)
        return true;
    if (item.info->id != item.id)
        return false;
    if (item.is_equipment())
        return item.info->is_equipment();
    return item.info->kind == kind::missile || item.info->kind == kind::consumable ||
           item.info->kind == kind::goods;
}

} // namespace

std::int32_t io_t::take_floor_item_core(const item_t& item, camp::equip_request_t* answer,
                                        bool quiet, horizontal_t* cell, std::int32_t* new_index,
                                        data::equip_result* equipped)
{
    const player_ptr player = this->player();
    const std::shared_ptr<main_t> driver = this->driver();
    const std::shared_ptr<litem_t> lying = player ? find_floor_item_underfoot(item) : nullptr;
    if (!lying || !driver)
        return -1;
    if (cell)
        *cell = lying->position();
    system_t& battle = *instance();
    log_batch_t batch(battle);
    lower_event_result_t result = driver->item_event(*lying, *player, batch);
    if (new_index)
        *new_index = result.index;
    // A refusal has lines to tell too; only an item that left the floor was taken.
    const bool taken = result.chain != nullptr && battle.lowers.find(lying->serial()) != lying;
    if (quiet && taken)
        batch.lines.clear();
    const Interface::interface_t& facade = battle.facade();
    // A refusal comes with no chain: its lines run beside the turn's, on the second container.
    const anchor_t end =
        batch.queue(result.chain ? result.chain : anchor_t(facade.driver_b()), result.box);
    if (batch.used) {
        // The player reads the lines before taking over again.
        batch.used = false;
        battle.queues.keep_alive.push_back(end->push(facade.wait_time(line_pause)));
    }
    if (answer && taken && result.index >= 0 && equipped) {
        *equipped = data::party_items_for_change().equip(static_cast<std::size_t>(result.index),
                                                         answer->unit_id, true,
                                                         [this] { return active_has_passive_107(); });
        answer->index = result.index;
    }
    return taken ? 2 : -1;
}

bool io_t::battle_query_72(const item_t& item) const
{
    const std::shared_ptr<litem_t> lying = find_floor_item_underfoot(item);
    return lying && !lying->item.is_worn() &&
           data::party_items().can_add(lying->item) == data::item_code::ok;
}

bool io_t::battle_query_71(const camp::floor_equip_request_t& request) const
{
    const std::shared_ptr<litem_t> lying = find_floor_item_underfoot(request.item);
    return lying && !lying->item.is_worn() &&
           data::party_items().can_add(lying->item) == data::item_code::ok &&
           lying->item.equip_check(request.unit_id) == data::item_code::ok;
}

bool io_t::battle_query_74(const item_t& item) const
{
    return swappable(item) && !data::party_items().empty() && player();
}

camp::result_id io_t::take_floor_item(const item_t& item, bool* listed)
{
    const std::int32_t taken =
        take_floor_item_core(item, nullptr, false, nullptr, nullptr, nullptr);
    if (taken == -1)
        return result_id::refused;
    if (listed)
        *listed = false;
    return result_id::close;
}

camp::result_id io_t::take_and_equip(const camp::floor_equip_request_t& request, input_t& input)
{
    const std::int32_t before = sense_message();
    camp::equip_request_t who{request.unit_id, -1};
    data::equip_result equipped{};
    std::int32_t index = -1;
    if (take_floor_item_core(request.item, &who, true, nullptr, &index, &equipped) <= -1)
        return result_id::refused;
    if (const data::item_t* entry = data::party_items().at(static_cast<std::size_t>(index)))
        log_equipment_line(who, *entry, true);
    log_sense_change(before);
    return finish_equipment_change(who, equipped, input, request.item.id);
}

camp::result_id io_t::swap_item(const item_t& item, bool* listed, std::int32_t index)
{
    const player_ptr player = this->player();
    data::item_list_t& bag = data::party_items_for_change();
    if (!player || index < 0 || !bag.at(static_cast<std::size_t>(index)))
        return result_id::refused;
    const auto at = static_cast<std::size_t>(index);
    const data::item_list_t kept = bag;
    if (bag[at].is_worn() && bag.can_unequip(at) == data::item_code::ok) {
        bag.unequip(at);
        refresh_player_gauge();
    }
    data::item_t given = bag[at];
    // What goes down is worn by nobody, or the pick-up would never take it back.
    given.wearer = 0;
    bag.erase(at, true);

    horizontal_t cell;
    if (take_floor_item_core(item, nullptr, true, &cell, nullptr, nullptr) == -1) {
        bag = kept;
        return result_id::refused;
    }
    data::item_t taken = item;
    if (player->has_passive(info::passive::appraises_pickups) && taken.id != 0 &&
        taken.needs_appraisal()) {
        appraise_id(taken.id);
        taken.set_appraisal(data::appraisal::appraised);
    }
    system_t& battle = *instance();
    if (given.info) {
        const put_item_t put = put_item(battle, *given.info, cell, drop_mode::as_it_is, given);
        if (put.item && put.actor)
            make_item_actor(battle, put.actor, *put.item, {}, 0.0);
    }
    bt_text_t line = bt_text_expand(exchanged_text);
    data::item_display_name_count(line, given);
    data::item_display_name_count(line, taken);
    battle.facade().driver_b()->push(battle.facade().log(logic::use_serial, line.text()));
    if (listed)
        *listed = false;
    return result_id::close_to_commands;
}

camp::result_id io_t::trigger_trap_underfoot(const info::unitinf_t* row)
{
    const std::shared_ptr<main_t> driver = this->driver();
    if (!driver || !find_trap_underfoot(row))
        return result_id::refused;
    return static_cast<result_id>(driver->trigger_trap_underfoot(row));
}

void io_t::post_log(const wstring_t& text)
{
    if (const std::shared_ptr<main_t> driver = this->driver())
        driver->append_log_line(text);
}

} // namespace pellmar::battle
