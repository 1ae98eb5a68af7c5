// What a new actor is made from, and what is queued with it as it comes onto the floor.

#include "battle/act/condition_report.h"
#include "battle/act/footer_value.h"
#include "battle/act/sequence.h"
#include "battle/interface/actor/actor_init.h"
#include "battle/interface/actor/look_table.h"
#include "battle/interface/interface.h"
#include "battle/logic/log_record.h"
#include "battle/logic/player_view.h"
#include "battle/setup_steps.h"
#include "battle/stratum/floor_model.h"
#include "battle/system.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/lower.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit.h"
#include "battle/unit/valet_unit.h"
#include "battle/unit_registry.h"
#include "core/nodes/driver.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/ids.h"
#include "data/item/party_items.h"

#include <algorithm>

namespace pellmar::battle {
namespace {

namespace kind = Interface::marker_kind;

// The aura families of a unit's own look, by the aura's slot.
constexpr std::int32_t party_aura_families[3] = {0x2E000000, 0x30000000, 0x32000000};
constexpr std::int32_t enemy_aura_family = 0x34000000;
constexpr std::int32_t enemy_row_mark_family = 0x35000000;
constexpr std::int32_t id_mask = 0x00FFFFFF;
// The looks of the two leaders whose own look is the default one.
constexpr std::int32_t hero_aura = 0x23;
constexpr std::int32_t friend_aura = 0x21;

Interface::marker_kind_t boss_kind(const info::unitinf_t& created)
{
    switch (created.size) {
    case 1: return kind::boss;
    case 2: return kind::large_boss;
    case 3: return kind::huge_boss;
    default: return created.size > 0 ? kind::huge_boss : kind::boss;
    }
}

Interface::marker_kind_t unit_kind_of(const unit_t& unit)
{
    const unit_flags_t flags = unit.flags;
    if (flags.in_party())
        return flags.is_player() ? kind::player : kind::companion;
    if (flags.is_boss())
        return boss_kind(unit.base_row());
    if (flags.has(unit_flag::mutant))
        return kind::mutant;
    if (flags.is_hostile())
        return unit.row().scenery ? kind::neutral : kind::enemy;
    return kind::none;
}

Interface::marker_kind_t object_kind_of(const info::unitinf_t& row)
{
    if (row.is_item())
        return kind::item;
    if (row.shown_as_zone)
        return kind::scenery;
    // The radar's kinds are its own: stairs and exits take its first, drawn large and blinking,
    // and floor traps its fourth.
    switch (row.kind) {
    case info::unit_kind::portal: return kind::trap;
    case info::unit_kind::trap: return kind::portal;
    case info::unit_kind::fixture: return kind::fixture;
    default: return kind::none;
    }
}

void queue_cockpit_panel(const system_t& system, const valet_unit_t& valet,
                         const Interface::node_ptr& chain)
{
    chain->push(system.facade().add_valet_cockpit(valet.serial(), valet.info_id(), valet.level(),
                                                  valet.capped_value(), valet.max_hp(),
                                                  valet.follow_key.order, valet.follow_key.late));
}

void queue_aura(const system_t& system, const Interface::node_ptr& chain, serial_t serial,
                std::int32_t id)
{
    chain->push(system.facade().change_aura(serial, {id, {}}, true));
}

/// The auras of the player's own look: three for its look id, or for the leaders whose look is
/// the default one, their own.
void queue_party_auras(const system_t& system, const unit_t& unit, const Interface::node_ptr& chain)
{
    std::int32_t id = unit.row().look_id & id_mask;
    if (unit.row().look_id == category_id::own_look) {
        if (unit.info_id() == 10)
            id = hero_aura;
        else if (unit.info_id() == 20)
            id = friend_aura;
        else
            return;
    }
    for (const std::int32_t family : party_aura_families)
        queue_aura(system, chain, unit.serial(), id == 0 ? 0 : family | id);
}

/// A unit sees by its proximity passive while its record says so, or, before the record knows,
/// where the floor or what it stands on lights it.
bool sees_by_aura(const unit_t& unit)
{
    const std::int32_t state = unit.get_logic_log().aura_state;
    return state > 0 || (state == 0 && logic::aura_state_for(unit) >= 1);
}

void queue_enemy_auras(const system_t& system, const unit_t& unit, const Interface::node_ptr& chain)
{
    if (!unit.row().has_aura)
        return;
    const std::int32_t id = unit.info_id() & id_mask;
    queue_aura(system, chain, unit.serial(), id == 0 ? 0 : enemy_aura_family | id);
    if (unit.row().threat_sensitive)
        queue_aura(system, chain, unit.serial(), id == 0 ? 0 : enemy_row_mark_family | id);
}

/// The floor's field number, which every actor's shadow takes; 0 before a floor is built.
double floor_field_value(const system_t& system)
{
    return system.floor ? system.floor->field.field_value.get() : 0.0;
}

} // namespace

/// Transformed units are drawn at the size that the configuration gives their side.
/// The mutant's scale, and a shrunk unit's smaller size, as its look changes draw them.
float unit_scale(const unit_t& unit)
{
    const bool shrunk = unit.has_condition(condition_id::shrink);
    const float shrink = shrunk ? logic::actor_shape_scales(unit, true, false).shrink : 1.0f;
    if (!unit.flags.is_mutant())
        return shrink;
    const int entry =
        unit.in_party() ? config::entry::party_mutant_scale : config::entry::enemy_mutant_scale;
    return btconfig_float(entry, 1.0f) * shrink;
}

std::int32_t figure_look(const unit_t& unit)
{
    const std::int32_t look = unit.row().look();
    if (!unit.in_party())
        return look;
    const Interface::actorinf_t* info = Interface::find_actorinf(look);
    if (!info || info->bare_look == 0)
        return look;
    const std::int32_t wearer = unit.info_id();
    const bool armed = std::ranges::any_of(data::party_items(), [&](const data::item_t& item) {
        return item.is_worn() && item.wearer == wearer && item.info &&
               item.info->equipment_slot() == 0;
    });
    return armed ? look : info->bare_look;
}

std::shared_ptr<Interface::unit_actor_init_t> make_unit_actor_record(system_t& system,
                                                                     unit_t& unit)
{
    auto record = std::make_shared<Interface::unit_actor_init_t>();
    record->unit = unit.serial();
    record->shadow_param = floor_field_value(system);
    record->group_bit = true;
    record->look_id = figure_look(unit);
    record->kind = unit_kind_of(unit);
    record->cells = unit.size();
    record->base_scale = unit_scale(unit);
    if (record->kind == kind::mutant)
        record->aura = {5, aura_size(unit)};
    record->visible = unit.flags.is_player();
    record->cell = unit.position();
    record->direction = unit.dir;
    record->body_flag = unit.row().lingers;
    record->radar_flag = unit.is_hostile();
    return record;
}

std::shared_ptr<Interface::unit_actor_init_t> make_object_actor_record(system_t& system,
                                                                       lower_t& object)
{
    auto record = std::make_shared<Interface::unit_actor_init_t>();
    record->unit = object.serial();
    record->shadow_param = floor_field_value(system);
    record->look_id = object.row().look();
    record->kind = object_kind_of(object.row());
    record->cell = object.position();
    // A trap that its kind lays hidden can be faded out until it is found.
    record->visible = object.row().laid_hidden;
    return record;
}

void decorate_unit_actor(system_t& system, unit_t& unit, const Interface::node_ptr& chain,
                         std::int32_t mode)
{
    const Interface::interface_t& facade = system.facade();
    if (mode != spawn_mode::play) {
        if (const auto* valet = unit.as<valet_unit_t>())
            queue_cockpit_panel(system, *valet, chain);
    }
    std::vector<std::int32_t> icons = badge_ids(unit);
    std::vector<Interface::aura_entry_t> auras = condition_auras(unit);
    if (!icons.empty() || !auras.empty())
        chain->push(facade.actor_condition(unit.serial(), std::move(icons), std::move(auras)));
    if (sees_by_aura(unit))
        chain->push(facade.change_aura(unit.serial(), logic::proximity_aura(unit), true));
    // Mend: the gauge's flag is its red variant for a unit in a pinch, as every later change of
    // the hit points sets it; handing it whether the unit sees would show a sound unit's gauge
    // red from its arrival until its first hit.
    chain->push(
        facade.footer_hp(unit.serial(), unit.capped_value(), unit.max_hp(), unit.is_in_pinch()));
    if (unit.is_player()) {
        queue_party_auras(system, unit, chain);
        return;
    }
    queue_enemy_auras(system, unit, chain);
    if (unit.flags.is_hostile())
        refresh_visibility(system, chain, mode);
}

void decorate_object_actor(system_t& system, lower_t& object, const Interface::node_ptr& chain,
                           std::int32_t mode)
{
    const Interface::interface_t& facade = system.facade();
    if (const auto* trap = object.as<ltrap_t>();
        trap != nullptr && trap->row().laid_hidden && !system.difficulty.reveals_floor)
        chain->push(facade.fade_actor(trap->serial(), !trap->hidden, true));
    chain->push(facade.footer_text(object.serial(), object.log_name()));
    refresh_visibility(system, chain, mode);
}

void refresh_visibility(system_t& system, const Interface::node_ptr& chain, std::int32_t mode)
{
    const player_ptr player = system.active_player();
    if (mode != spawn_mode::play || !player || !chain)
        return;
    // The player's sight takes the newcomer in at once; only showing what changed waits on the
    // chain, behind the actor that the chain is still to create, so that no show reaches the
    // presentation before there is an actor to show.
    auto orders = std::make_shared<order_list_t>(logic::view_refresh_orders(*player));
    if (orders->empty())
        return;
    chain->push(system.facade().callback([weak = std::weak_ptr<player_unit_t>(player), orders] {
        if (const player_ptr seeing = weak.lock())
            act::run_orders(&seeing->system().facade(), *orders);
    }));
}

void show_enemy_footer(system_t& system, const enemy_unit_t& enemy,
                       const Interface::node_ptr& chain)
{
    act::footer_value_t value;
    value.name = enemy.log_name();
    value.hp = enemy.capped_value();
    value.max_hp = enemy.max_hp();
    value.pinch = enemy.is_in_pinch(); // Mend: not whether it sees, as on the gauge above.
    chain->push(system.facade().set_footer(enemy.serial(), value));
}

} // namespace pellmar::battle
