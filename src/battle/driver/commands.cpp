// The player's commands: a step, a pass or an attack on the field, a skill by its command, the
// battle menu, a change of member, and a turn on the spot.

#include "battle/active_player_change.h"
#include "battle/driver/camp_menus.h"
#include "battle/driver/io.h"
#include "battle/driver/main.h"
#include "battle/floor_names.h"
#include "battle/interface/hud/cockpit.h"
#include "battle/interface/hud/message_box.h"
#include "battle/interface/interface.h"
#include "battle/logic/skill_use.h"
#include "battle/system.h"
#include "battle/unit/eligibility.h"
#include "battle/unit/player_unit.h"
#include "core/core.h"
#include "core/nodes/driver.h"
#include "corex/clock.h"
#include "data/info/ids.h"
#include "data/info/tables.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"
#include "device/sound/sound_effects.h"

namespace pellmar::battle {

namespace {

/// "... cannot move." and "... is held fast." when a step is refused.
constexpr std::int32_t cannot_step_text = 142;
constexpr std::int32_t held_text = 143;

constexpr std::u16string_view refused_se = u"se001";
constexpr std::u16string_view unusable_se = u"se003";

namespace field_kind {
enum : std::int32_t { step = 1, pass = 2, attack = 3 };
}

/// The menus take the frame's input as theirs to consume.
inputter::state_t& menu_input(const inputter::state_t& input)
{
    return const_cast<inputter::state_t&>(input);
}

} // namespace

bool main_t::field_action(const inputter::state_t& input, const field_action_t& action)
{
    right_latch = false;
    const player_ptr player = system.active_player();
    if (!player)
        return false;
    switch (action.kind) {
    case field_kind::step: {
        if (!can_act_unheld(*player)) {
            const std::int32_t text_id =
                player->has_condition(condition_id::hold) ? held_text : cannot_step_text;
            adopt_token(Interface::make_notice_msgbox(system, bt_menu_text(text_id), {}), false);
            sound::play_se(refused_se);
            return false;
        }
        last_step_time = GetElapsedSeconds();
        held_direction.reset();
        std::shared_ptr<const void>& held = system.progress.held_presentation;
        if (!held)
            held = std::make_shared<int>(0);
        facade.driver_b()->push(facade.suppress_hp_plates(held));
        begin_step_turn(*player, player->alternate_turn(), input, action.value);
        swallow_next = true;
        return true;
    }
    case field_kind::pass:
        begin_turn_pass_in_place(*player, player->alternate_turn(), input, action.value);
        swallow_next = true;
        return true;
    case field_kind::attack:
        if (!can_act(*player))
            return false;
        start_attack_turn(*player, player->alternate_turn(), input);
        swallow_next = true;
        return true;
    default: return false;
    }
}

bool main_t::special_command(const inputter::state_t& input, std::int32_t skill_id)
{
    right_latch = false;
    const info::skillinf_t* row = info::find_skillinf(skill_id);
    if (!row) {
        sound::play_se(unusable_se);
        return false;
    }
    ++logic::use_serial;
    io_t io(system);
    if (io.can_use_skill(row) && io.use_skill(row, menu_input(input)) != camp::result_id::refused) {
        swallow_next = true;
        input.consume();
        return true;
    }
    sound::play_se(unusable_se);
    return false;
}

void main_t::open_battle_menu(const inputter::state_t& input)
{
    right_latch = false;
    const std::shared_ptr<io_t> io = io_t::create();
    const std::shared_ptr<const void> menu = make_shortcut(io, battle_menu_kind, 0);
    if (!menu)
        return;
    const camp::hold_t owner = std::const_pointer_cast<void>(menu);
    if (io) {
        io->dispatch_event({}, owner, false);
    } else {
        const std::int32_t floor = data::ivalue_list().size() > data::ivalue::floor_id
                                       ? data::get_ivalue(data::ivalue::floor_id)
                                       : 0;
        facade.driver_b()->push(
            facade.caption(btl_get_floor_name(floor).value_or(wstring_t{}), owner, true));
    }
    camp_menus = menu;
    if (adopt_token(menu, false)) {
        take_input(input, true);
        swallow_next = true;
    }
}

void main_t::switch_to_player(const inputter::state_t& input, const std::int32_t& member_id)
{
    right_latch = false;
    if (member_id == 0 || member_id == data::get_ivalue(data::ivalue::active_player))
        return;
    if (change_active_player(member_id, 0, false).changed) {
        swallow_next = true;
        take_input(input, true);
    }
}

void main_t::turn_to_face(const inputter::state_t& /*input*/, const face_t& face)
{
    last_step_time = GetElapsedSeconds();
    held_direction.reset();
    if (const player_ptr player = system.active_player(); player && player->dir != face.direction) {
        player->dir = face.direction;
        rebuild_map_view_guide();
        // After whatever the actor still has to do.
        facade.nodes_of_actor(Interface::lane::a, player->serial())
            ->push(facade.settle_actor(player->serial(), face.direction));
        if (face.pointer)
            hover.last_cell_x = pointer_t::no_cell;
    }
    hover.last_turn_x = pointer_view->screen_x;
    hover.last_turn_y = pointer_view->screen_y;
}

} // namespace pellmar::battle
