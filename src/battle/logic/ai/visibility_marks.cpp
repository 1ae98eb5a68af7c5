// Which units and floor objects the player sees: each one that passes out of sight takes a hide
// token, which it gives back into the refresh's record when it comes into sight again. The
// battle's sighting sets, which put the exclamation marks over opponents, are kept on the way.

#include "battle/logic/ai/visibility_marks.h"

#include "battle/logic/ai_record.h"
#include "battle/logic/area_geometry.h"
#include "battle/system.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "corex/app_settings.h"
#include "data/info/ids.h"
#include "data/state/dungeon.h"

namespace pellmar::battle::logic {

namespace {

/// 2 while the floor shows every enemy, else 1.
std::int32_t reveal_level()
{
    const bool reveal = data::has_dungeon_state() &&
                        (data::dungeon_state().reveal_mask & info::reveal::enemies) != 0;
    return reveal ? 2 : 1;
}

bool exclamations_on()
{
    return AppSettings.BtlExclamation != 0;
}

bool within(const unit_t& viewer, const object_t& object, std::int32_t margin)
{
    if (const auto* unit = object.as<unit_t>())
        return partner_area_within(viewer, *unit, margin, true);
    return area_within(viewer, object, margin);
}

double hit_points(const object_t& object)
{
    const auto* npc = object.as<npc_unit_t>();
    return npc ? npc->hp() : 0.0;
}

} // namespace

bool floor_reveals(const object_t& object, std::int32_t level)
{
    if (level != 2)
        return false;
    const auto* enemy = object.as<enemy_unit_t>();
    return enemy && !enemy->has_passive(info::passive::undetectable);
}

void apply_mark(scoped_t& marks, object_t& object, bool visible, bool active)
{
    if (active)
        marks.marked.insert(object.serial());
    marks.dirty = true;
    system_t& battle = object.system();
    sighting_state_t& sighting = battle.sighting;
    const auto* unit = object.as<unit_t>();
    const bool opponent_shown = exclamations_on() && unit && unit->is_hostile() &&
                                !unit->row().scenery;
    if (visible) {
        if (!object.hide_token)
            return;
        marks.discards.push_back(std::exchange(object.hide_token, nullptr));
        if (!opponent_shown || !object.as<enemy_unit_t>())
            return;
        const auto& enemy = *object.as<enemy_unit_t>();
        const bool was_hidden = sighting.hidden_opponents.erase(object.serial()) != 0;
        if (unit->has_condition(condition_id::lurking) ||
            (enemy.sighted && enemy.get_ai().sighted) || was_hidden)
            return;
        sighting.sighted_opponents.insert(object.serial());
        std::shared_ptr<int> cell = sighting.sighting_cell.lock();
        if (!cell) {
            cell = std::make_shared<int>(0);
            sighting.sighting_cell = cell;
        }
        marks.discards.push_back(cell);
        return;
    }
    if (object.hide_token)
        return;
    object.hide_token = std::make_shared<int>(0);
    marks.hides.push_back({object.serial(), hit_points(object), object.hide_token});
    if (opponent_shown) {
        sighting.hidden_opponents.insert(object.serial());
        sighting.sighted_opponents.erase(object.serial());
    }
}

void mark_visible_units(system_t& battle, player_unit_t& player, std::int32_t range,
                        scoped_t& scope)
{
    const std::int32_t level = reveal_level();
    for (const unit_ptr& unit : battle.units) {
        if (unit->flags.is_player())
            continue;
        const bool visible = within(player, *unit, range) || floor_reveals(*unit, level);
        apply_mark(scope, *unit, visible, visible && unit->is_present());
    }
    for (const lower_ptr& object : battle.lowers.objects()) {
        const bool visible = within(player, *object, range);
        apply_mark(scope, *object, visible, visible && object->is_present());
    }
}

void mark_visible_object(scoped_t& scope, player_unit_t& player, std::int32_t range,
                         object_t& object)
{
    const bool visible = within(player, object, range) || floor_reveals(object, reveal_level());
    apply_mark(scope, object, visible, visible && object.is_present());
}

void enter_visible_object(scoped_t& scope, object_t& object, std::int32_t mode, bool visible)
{
    apply_mark(scope, object, visible, mode != 0 && visible && object.is_present());
}

void mark_visible_in_room(system_t& battle, player_unit_t& player, std::int32_t range,
                          std::set<serial_t>& room_marks, std::int32_t room, scoped_t& scope)
{
    const std::int32_t level = reveal_level();
    const bool visible = room != stratum::no_room;
    const auto active_in_room = [&](object_t& object, bool reveals) {
        if (!visible || !object.is_present())
            return false;
        if (room_marks.contains(object.serial()))
            return true;
        return room_of(battle, object.area().first()) == room ||
               area_within(player, object, range) || (reveals && floor_reveals(object, level));
    };
    for (const unit_ptr& unit : battle.units) {
        if (unit->flags.is_player())
            continue;
        apply_mark(scope, *unit, visible, active_in_room(*unit, true));
    }
    for (const lower_ptr& object : battle.lowers.objects())
        apply_mark(scope, *object, visible, active_in_room(*object, false));
    room_marks.clear();
}

} // namespace pellmar::battle::logic
