// The battle's query interface: putting equipment on and off, which the log tells and which a
// curse may lock, and appraisal.

#include "battle/driver/io.h"
#include "battle/driver/main.h"
#include "battle/interface/interface.h"
#include "battle/interface/launch/singly_rows.h"
#include "battle/logic/player_view.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/world_turn.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "core/nodes/driver.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/item/item_name.h"
#include "data/item/party_items.h"
#include "data/state/game_data.h"
#include "data/state/script_values.h"
#include "data/text/bt_text.h"

#include <algorithm>
#include <cmath>

namespace pellmar::battle {
namespace {

namespace text_id {
enum : std::int32_t {
    player_equips = 126,
    player_takes_off = 127,
    locked_by_curse = 131,
    companion_equips = 294,
    companion_takes_off = 295,
    left_bare_handed = 531,
    left_without = 532,
    jarred_loose = 534,
};
}

constexpr std::int32_t curse_effect = Interface::singly_row::curse;
constexpr std::int32_t cursed_motion = 11;
constexpr double curse_pause = 0.75;

bool is_player_character(std::int32_t unit_id)
{
    return unit_id == data::active_player_id();
}

} // namespace

void io_t::appraise_item(item_t& item)
{
    if (item.id == 0)
        return;
    item.set_appraisal(data::appraisal::appraised);
    appraise_id(item.id);
}

void io_t::refresh_active()
{
    if (player())
        appraise_inventory();
}

void io_t::appraise_inventory()
{
    appraise_bag_for(this->player());
}

void io_t::active_player_changed(system_t& battle)
{
    appraise_bag_for(battle.active_player());
}

void io_t::appraise_bag_for(const player_ptr& player)
{
    if (!player || !player->has_passive(info::passive::appraises_bag))
        return;
    std::set<std::int32_t> ids;
    for (const data::item_t& entry : data::party_items())
        if (entry.needs_appraisal())
            ids.insert(entry.id);
    for (std::int32_t id : ids)
        appraise_id(id);
}

std::int32_t io_t::sense_message() const
{
    const player_ptr player = this->player();
    if (!player)
        return 0;
    const data::equipment_key_t worn = data::equipment_key(player->info_id());
    for (const info::passive kind : {info::passive::weapon_attack, info::passive::weapon_area}) {
        for (const info::passiveinf_t* row : player->passives(kind)) {
            const std::int32_t text =
                std::isfinite(row->amount) ? static_cast<std::int32_t>(row->amount) : 0;
            if (text != 0 && data::sign_pattern_match(worn, {row->subject, row->arg_a, row->arg_b}))
                return text;
        }
    }
    return 0;
}

void io_t::log_sense_change(std::int32_t before)
{
    const std::int32_t after = sense_message();
    if (after == 0 || after == before)
        return;
    const Interface::interface_t& facade = instance()->facade();
    facade.driver_b()->push(facade.log(logic::use_serial, bt_text_expand(after).text()));
}

void io_t::refresh_player_markers()
{
    if (const player_ptr player = this->player())
        logic::refresh_markers(*player);
}

void io_t::refresh_player_gauge()
{
    refresh_player_markers();
    if (const player_ptr player = this->player()) {
        const Interface::interface_t& facade = instance()->facade();
        facade.driver_b()->push(facade.set_pc_hp(player->hp(), player->max_hp(), false));
    }
}

void io_t::log_equipment_line(const camp::equip_request_t& who, const item_t& item, bool put_on)
{
    system_t* battle = instance();
    if (!battle)
        return;
    const bool own = is_player_character(who.unit_id);
    const std::int32_t id = put_on
                                ? (own ? text_id::player_equips : text_id::companion_equips)
                                : (own ? text_id::player_takes_off : text_id::companion_takes_off);
    bt_text_t line = bt_text_expand(id);
    data::item_display_name_count(line, item);
    if (!own)
        line.unit(who.unit_id);
    const Interface::interface_t& facade = battle->facade();
    facade.driver_b()->push(facade.log(logic::use_serial, line.text()));
}

void io_t::take_off_leaving_piece(std::size_t at)
{
    data::item_list_t& bag = data::party_items_for_change();
    if (!bag[at].is_worn() || bag.can_unequip(at) != data::item_code::ok)
        return;
    const data::item_t& piece = bag[at];
    const std::int32_t wearer = piece.wearer;
    const bool weapon = piece.info && piece.info->equipment_slot() == 0;
    if (system_t* battle = jarred_loose ? instance() : nullptr) {
        bt_text_t line = bt_text_expand(text_id::jarred_loose);
        data::item_display_name_count(line, piece);
        line.unit(wearer, text_colour::party);
        const Interface::interface_t& facade = battle->facade();
        facade.driver_b()->push(facade.log(logic::use_serial, line.text()));
    } else {
        log_equipment_line({wearer, static_cast<std::int32_t>(at)}, piece, false);
    }
    bag.unequip(at);
    refresh_player_gauge();
    if (system_t* battle = instance()) {
        bt_text_t left = bt_text_expand(weapon ? text_id::left_bare_handed : text_id::left_without);
        left.unit(wearer, text_colour::party);
        const Interface::interface_t& facade = battle->facade();
        facade.driver_b()->push(facade.log(logic::use_serial, left.text()));
    }
}

camp::result_id io_t::equip(const camp::equip_request_t& request, input_t& input)
{
    const data::item_t* entry =
        request.index < 0 ? nullptr
                          : data::party_items().at(static_cast<std::size_t>(request.index));
    if (!entry)
        return result_id::refused;
    const std::int32_t before = sense_message();
    const data::equip_result equipped = equip_entry(request);
    log_equipment_line(request, data::party_items()[request.index], true);
    log_sense_change(before);
    return finish_equipment_change(request, equipped, input, entry->id);
}

camp::result_id io_t::unequip(const camp::equip_request_t& request)
{
    const data::item_t* entry =
        request.index < 0 ? nullptr
                          : data::party_items().at(static_cast<std::size_t>(request.index));
    if (!entry)
        return result_id::refused;
    // The lock is the caller's to test: what is asked to come off comes off.
    data::item_t& worn = data::party_items_for_change()[request.index];
    if (worn.is_worn()) {
        worn.wearer = 0;
        data::bump_revision();
    }
    refresh_player_gauge();
    log_equipment_line(request, worn, false);
    return result_id::close;
}

camp::result_id io_t::finish_equipment_change(const camp::equip_request_t& who,
                                              data::equip_result equipped, input_t& input,
                                              std::int32_t item_id)
{
    refresh_player_markers();
    const player_ptr player = this->player();
    if (!player)
        return result_id::close_all;
    system_t& battle = *instance();
    const Interface::interface_t& facade = battle.facade();
    const std::shared_ptr<driver::container_t>& chain = facade.driver_b();
    // Only a piece that was put on shows on the gauge and makes its kind known.
    if (static_cast<std::int32_t>(equipped) > 0) {
        chain->push(facade.set_pc_hp(player->hp(), player->max_hp(), true));
        const auto passives = info::passiveinf_equal_range(item_id);
        if (std::ranges::any_of(passives, [](const info::passiveinf_t& row) {
                return row.kind == info::passive::appraises_bag;
            }))
            appraise_inventory();
        if (item_id != 0) {
            appraise_id(item_id);
            for (const lower_ptr& object : battle.lowers.objects()) {
                if (const litem_t* lying = object->as<litem_t>();
                    lying && lying->item.id == item_id)
                    chain->push(facade.footer_text(lying->serial(), lying->display_name()));
            }
        }
    }
    bool player_cursed = false;
    if (equipped == data::equip_result::locked_on) {
        auto token = std::make_shared<int>(0);
        bt_text_t line = bt_text_expand(text_id::locked_by_curse);
        line.unit(who.unit_id);
        chain->push(facade.log(logic::use_serial, line.text()));
        chain->push(facade.effect(curse_effect, player->area(), player->serial(), player->area()));
        if (player->base_id() == who.unit_id) {
            chain->push(facade.motion(player->serial(), cursed_motion, token));
            player_cursed = true;
        }
        chain->push(facade.wait_time(curse_pause))->push(facade.callback([token]() mutable {
            token.reset();
        }));
    }
    if (const std::shared_ptr<main_t> driver = this->driver()) {
        const logic::stay_record_t record{stratum::dir::none, !player_cursed};
        driver->begin_turn_pass(*player, player->alternate_turn(), input, record);
    }
    return result_id::close_all;
}

} // namespace pellmar::battle
