// The battle's query interface: using, throwing and putting down items. A use is handed to the
// driver, which runs it as an event sequence or as the player's turn.

#include "battle/act/rule_suborders.h"
#include "battle/driver/io.h"
#include "battle/driver/main.h"
#include "battle/floor_items.h"
#include "battle/interface/interface.h"
#include "battle/logic/placement.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/use_context.h"
#include "battle/system.h"
#include "battle/unit/eligibility.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "core/nodes/driver.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/item/item_name.h"
#include "data/item/party_items.h"
#include "data/state/dungeon.h"
#include "data/text/bt_text.h"

namespace pellmar::battle {
namespace {

namespace text_id {
enum : std::int32_t { put_down = 8, paired_use = 106 };
}

/// Two items that a tool worked on.
wstring_t pair_line(const data::item_t& first, const data::item_t& second)
{
    bt_text_t text = bt_text_expand(text_id::paired_use);
    data::item_display_name_count(text, first);
    data::item_display_name_count(text, second);
    return text.text();
}

using presentation_step_t = std::function<void(act::action_t&)>;
using owned_rows_t = std::vector<std::unique_ptr<info::skillinf_t>>;

/// The lines of an appraisal: each item appraised, the closing line when the whole bag was, and
/// the footer over them. The copied rows live as long as the step.
presentation_step_t appraisal_log_step(std::shared_ptr<const std::set<std::int32_t>> ids,
                                       std::shared_ptr<owned_rows_t> rows, bool all)
{
    return [ids = std::move(ids), rows = std::move(rows), all](act::action_t& presentation) {
        build_appraisal_log(*ids, all, presentation);
    };
}

/// The line of a tool that worked on two items.
presentation_step_t pair_item_log_step(const data::item_t& first, const data::item_t& second)
{
    return [first, second](act::action_t& presentation) {
        act::push_show_log<4>(presentation, pair_line(first, second));
    };
}

} // namespace

bool io_t::evaluate_for_unit(system_t& battle, std::int32_t index)
{
    const io_t io(battle);
    return io.item_mode_possible(index, true);
}

void io_t::appraise_id(std::int32_t id)
{
    data::set_item_appraised(id);
    data::dungeon_mark_once(id);
}

void io_t::item_use_sequence(unit_t& user, const item_t& item, logic::use_context_t& context,
                             input_t& input, const item_t* second, const item_t* third)
{
    if (item.info && !item.is_equipment()) {
        switch (item.info->use) {
        case info::item_use::appraise:
            if (third) {
                auto ids = std::make_shared<std::set<std::int32_t>>();
                auto rows = std::make_shared<owned_rows_t>();
                if (third->id != 0) {
                    appraise_id(third->id);
                    ids->insert(third->id);
                }
                const double chance = btconfig_double(config::entry::appraise_all_chance, 0.0);
                const bool all =
                    data::dungeon_stream(data::stream::appraise_all).bernoulli(chance);
                if (all) {
                    data::item_list_t& bag = data::party_items_for_change();
                    for (const data::item_t& entry : bag) {
                        if (entry.needs_appraisal())
                            ids->insert(entry.id);
                    }
                    for (std::int32_t id : *ids)
                        appraise_id(id);
                    // The use is shown as an appraisal of everything.
                    if (const info::skillinf_t* shown = context.main_row())
                        context.third_row = &clone_skill_row(*rows, *shown);
                }
                context.order_hook = appraisal_log_step(ids, rows, all);
            }
            break;
        case info::item_use::improve:
            if (second && third) {
                context.order_hook = pair_item_log_step(*second, *third);
            }
            break;
        case info::item_use::transfer:
            if (third)
                context.order_hook = [](act::action_t&) {};
            break;
        default: break;
        }
    }
    if (const std::shared_ptr<main_t> driver = this->driver())
        driver->run_event_sequence(user, input, context);
}

camp::result_id io_t::use_item(std::int32_t index, input_t& input, const item_t* second,
                               const item_t* third)
{
    const data::item_t* entry =
        index < 0 ? nullptr : data::party_items().at(static_cast<std::size_t>(index));
    const info::skillinf_t* row = entry ? info::find_skillinf(entry->id) : nullptr;
    const player_ptr player = this->player();
    if (!row || !player || !driver())
        return result_id::refused;
    const data::item_t copy = *entry;
    logic::use_context_t context = logic::use_context_t::for_bag_item(index, *row);
    item_use_sequence(*player, copy, context, input, second, third);
    return result_id::close_all;
}

camp::result_id io_t::use_floor_item(const item_t& item, input_t& input, const item_t* second,
                                     const item_t* third)
{
    const player_ptr player = this->player();
    const std::shared_ptr<litem_t> lying = find_floor_item_underfoot(item);
    const info::skillinf_t* skill = info::find_skillinf(item.id);
    if (!player || !lying || !skill || !battle::can_use_skill(*player, *skill) || !driver())
        return result_id::refused;
    logic::use_context_t context = logic::use_context_t::for_floor_item(lying, *skill);
    item_use_sequence(*player, item, context, input, second, third);
    return result_id::close_all;
}

camp::result_id io_t::use_item_as_action(std::int32_t index, std::int32_t target, input_t& input)
{
    const data::item_t* entry =
        index < 0 ? nullptr : data::party_items().at(static_cast<std::size_t>(index));
    const info::skillinf_t* row = entry ? info::find_skillinf(entry->id) : nullptr;
    const player_ptr player = this->player();
    const std::shared_ptr<main_t> driver = this->driver();
    if (!row || !player || !driver)
        return result_id::refused;
    logic::use_context_t context = logic::use_context_t::for_bag_item(index, *row, target);
    driver->start_player_action(*player, player->alternate_turn(), input, context);
    return result_id::close_all;
}

camp::result_id io_t::use_floor_item_as_action(const item_t& item, std::int32_t target,
                                               input_t& input)
{
    const player_ptr player = this->player();
    const std::shared_ptr<litem_t> lying = find_floor_item_underfoot(item);
    const info::skillinf_t* skill = info::find_skillinf(item.id);
    const std::shared_ptr<main_t> driver = this->driver();
    if (!player || !lying || !skill || !battle::can_use_skill(*player, *skill) || !driver)
        return result_id::refused;
    logic::use_context_t context = logic::use_context_t::for_floor_item(lying, *skill, target);
    driver->start_player_action(*player, player->alternate_turn(), input, context);
    return result_id::close_all;
}

bool io_t::prepare_item_throw(std::int32_t index, item_throw_t& out, std::int32_t mode)
{
    out.action_skill = action_skill_for_mode(mode);
    out.user = player();
    if (!out.action_skill || !out.user || index < 0)
        return false;
    data::item_list_t& bag = data::party_items_for_change();
    const auto at = static_cast<std::size_t>(index);
    if (bag.can_erase(at) != data::item_code::ok || !bag[at].info || !bag[at].info->throwable)
        return false;
    out.item_skill = item_use_skill(out.user.get(), bag[at].id);
    if (!out.item_skill)
        return false;
    take_off_leaving_piece(at);
    data::item_t piece = bag[at];
    const bool last_piece = piece.is_equipment() || piece.count <= 1;
    if (!piece.is_equipment())
        piece.count = std::min(piece.count, 1);
    system_t& battle = *instance();
    const put_item_t put =
        put_item(battle, *piece.info, out.user->position(), drop_mode::as_it_is, piece);
    if (!put.item)
        return false;
    out.floor_item = put.item;
    out.item = std::make_shared<data::item_t>(piece);
    bag.erase(at, last_piece);
    const Interface::interface_t& facade = battle.facade();
    driver::has_push_t& chain =
        put.actor ? static_cast<driver::has_push_t&>(*put.actor) : *facade.driver_a();
    chain.push(facade.fade_actor(put.item->serial(), false, true));
    return true;
}

camp::result_id io_t::throw_item(std::int32_t index, input_t& input, camp::throw_mode mode)
{
    item_throw_t prepared;
    const std::shared_ptr<main_t> driver = this->driver();
    if (!driver || !prepare_item_throw(index, prepared, static_cast<std::int32_t>(mode)))
        return result_id::refused;
    logic::use_context_t context = logic::use_context_t::for_thrown_item(
        prepared.floor_item, *prepared.action_skill, prepared.item_skill, nullptr);
    context.thrown_item = prepared.item;
    driver->run_event_sequence(*prepared.user, input, context);
    return result_id::close_all;
}

camp::result_id io_t::throw_floor_item(std::int32_t item_id, input_t& input, camp::throw_mode mode)
{
    const info::skillinf_t* action = action_skill_for_mode(static_cast<std::int32_t>(mode));
    const player_ptr player = this->player();
    const std::shared_ptr<main_t> driver = this->driver();
    if (!action || !player || !driver)
        return result_id::refused;
    system_t& battle = *instance();
    std::shared_ptr<litem_t> thrown;
    for (const lower_ptr& object : battle.lowers.lowers_in_area(player->area())) {
        const auto lying = std::dynamic_pointer_cast<litem_t>(object);
        if (!lying || lying->item.id != item_id || !lying->item.info ||
            !lying->item.info->throwable || !item_use_skill(player.get(), item_id))
            continue;
        if (lying->item.is_equipment() || lying->item.count < 2) {
            thrown = lying;
            break;
        }
        data::item_t piece = lying->item;
        piece.count = 1;
        const put_item_t put =
            put_item(battle, *piece.info, lying->position(), drop_mode::thrown, piece);
        if (!put.item)
            continue;
        --lying->item.count;
        const Interface::interface_t& facade = battle.facade();
        driver::has_push_t& chain =
            put.actor ? static_cast<driver::has_push_t&>(*put.actor) : *facade.driver_a();
        chain.push(facade.fade_actor(put.item->serial(), false, true));
        thrown = put.item;
        break;
    }
    if (!thrown)
        return result_id::refused;
    logic::use_context_t context = logic::use_context_t::for_thrown_item(
        thrown, *action, item_use_skill(player.get(), item_id), nullptr);
    driver->run_event_sequence(*player, input, context);
    return result_id::close_all;
}

camp::result_id io_t::drop_item(std::int32_t index, bool* listed)
{
    // The bag is taken for a change before it is looked at, as a put-down that is refused too.
    data::item_list_t& bag = data::party_items_for_change();
    const data::item_t* entry = index < 0 ? nullptr : bag.at(static_cast<std::size_t>(index));
    const player_ptr player = this->player();
    if (!entry || entry->is_stuck() || !entry->info || !player)
        return result_id::refused;
    system_t& battle = *instance();
    const auto at = static_cast<std::size_t>(index);
    const logic::place_result_t place = logic::find_free_place(
        player->position(), player->dir, logic::placement_t::of(battle, *entry->info));
    if (!place.found)
        return result_id::refused;
    take_off_leaving_piece(at);
    const data::item_t whole = bag[at];
    const put_item_t put =
        put_item(battle, *whole.info, place.position, drop_mode::as_it_is, whole);
    if (!put.item)
        return result_id::refused;
    if (put.actor)
        make_item_actor(battle, put.actor, *put.item, {}, 0.0);
    const Interface::interface_t& facade = battle.facade();
    bt_text_t line = bt_text_expand(text_id::put_down);
    data::item_display_name_count(line, whole);
    facade.driver_b()
        ->push(facade.log(logic::use_serial, line.text()))
        ->push(facade.se(u"sb050", 1.0f));
    if (listed)
        *listed = false;
    bag.erase(at, true);
    return result_id::close;
}

} // namespace pellmar::battle
