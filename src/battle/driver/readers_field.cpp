// The field action: what the player does on the field by keys, stick or mouse. A held direction
// walks, a unit in the way is acted on or faced, confirm attacks, the act keys pass the turn, and
// the left button walks toward the pointer or attacks what it points at.

#include "battle/driver/main.h"
#include "battle/logic/placement.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "core/core.h"
#include "core/input/input_mapping.h"
#include "corex/app_settings.h"
#include "corex/clock.h"
#include "data/keys/key_config.h"
#include "device/input/input_snapshot.h"

namespace pellmar::battle {

namespace {

/// The wait before the first step of a press, beside the frame's own time.
constexpr double first_step_delay = 0.05;
/// How much longer that wait is while the skip input hurries the battle.
constexpr double skipping_factor = 5.0;
/// The longest a press of the left button lasts and still counts as a click.
constexpr double click_time = 0.3;

constexpr field_action_t attack{3, -1, false};
constexpr field_action_t pass{2, -1, false};

double step_delay(const inputter::state_t& state, bool hurried)
{
    const double factor = hurried && AppSettings.BtlSkipEnable == 0 ? skipping_factor : 1.0;
    return first_step_delay + factor * state.raw_dt;
}

} // namespace

bool main_t::known_trap_toward(const player_unit_t& player, stratum::dir_t direction) const
{
    const stratum::grid_rect_t next = player.area().moved(stratum::dir_offset(direction));
    return system.lowers.any_in_area(next, [](unit::lower_t& object) {
        const auto* trap = object.as<unit::ltrap_t>();
        return trap && !trap->hidden && trap->row().kind == info::unit_kind::trap;
    });
}

bool main_t::cell_at_step(const player_unit_t& player, stratum::dir_t direction,
                          const horizontal_t& cell) const
{
    const stratum::grid_rect_t next = player.area().moved(stratum::dir_offset(direction));
    return next.contains(cell);
}

std::optional<horizontal_t> main_t::take_left_click(const InputSnapshot& in, double now)
{
    std::optional<horizontal_t> clicked;
    if (in.mouseDown(mouse_button::left)) {
        if (in.mousePressed(mouse_button::left) && pointer->inside) {
            pressed_cell = horizontal_t{pointer->cell_x, pointer->cell_z};
            pressed_time = now;
        }
        return clicked;
    }
    const bool over_pressed = pressed_cell && pointer->inside &&
                              pressed_cell->x == pointer->cell_x &&
                              pressed_cell->z == pointer->cell_z;
    if (in.mouseReleased(mouse_button::left) && over_pressed && now - pressed_time <= click_time)
        clicked = pressed_cell;
    pointer_step_time = 0.0;
    pressed_cell.reset();
    return clicked;
}

bool main_t::unit_stands_toward(const player_unit_t& player, stratum::dir_t direction) const
{
    const stratum::grid_rect_t next = player.area().moved(stratum::dir_offset(direction));
    const bool sees_all = player.has_passive(info::passive::sees_hidden);
    for (const unit_ptr& unit : system.units.all()) {
        if (unit.get() == &player || !unit->area().overlaps(next))
            continue;
        if (sees_all || unit->is_concealed())
            return true;
    }
    return false;
}

/// Keeps the direction record of the input, with the times at which its steps may come.
void main_t::refresh_direction_record(const inputter::state_t& state, bool may)
{
    const input_info::direction_input_t* input = state.core ? &state.core->input.direction : nullptr;
    direction_live = may && !map_view_held && in_control_or_idle() && input &&
                     input->state != input_info::direction_input_t::none && input->direction >= 0;
    if (!direction_live) {
        direction_record.first_step_time = 0.0;
        direction_record.second_step_time = 0.0;
        return;
    }
    direction_record.state = input->state;
    direction_record.direction = input->direction;
    direction_record.strength = input->strength;
    if (direction_record.first_step_time == 0.0)
        direction_record.first_step_time = GetElapsedSeconds() + step_delay(state, IsSkipInput());
}

field_action_t main_t::read_field_action(const inputter::state_t& state)
{
    const InputSnapshot& in = input_snapshot();
    const bool left_held = in.mouseDown(mouse_button::left);
    const double now = GetElapsedSeconds();
    const std::optional<horizontal_t> left_click = take_left_click(in, now);
    if (!may_act(state)) {
        refresh_direction_record(state, false);
        return {};
    }
    refresh_direction_record(state, true);
    const data::key_enable_t enable = key_enable(state);
    data::key_config_t& keys = data::key_config_instance();

    // Confirm attacks, or with the act key held on a device without an act modifier passes.
    const bool confirmed =
        take_key_slot(confirm_slot).keys != 0 || keys.confirm.held_any(enable, false);
    for (const int device : {data::key_device::keyboard, data::key_device::pad}) {
        const bool has_modifier = keys.act_modifier.device_code(device) != 0;
        if (confirmed) {
            const bool skip_held = keys.skip.held(device, enable, false);
            if (!has_modifier && keys.act.held(device, enable, skip_held))
                return pass;
        } else if (has_modifier && keys.act_modifier.held(device, enable, false)) {
            return pass;
        }
    }
    if (confirmed)
        return attack;

    const player_ptr player = system.active_player();
    if (!map_view_held && direction_live && now > direction_record.first_step_time &&
        now > direction_record.second_step_time && player) {
        const stratum::dir_t input_way = direction_record.direction;
        const stratum::dir_t way =
            logic::resolve_step_dir(*player, input_way, stratum::dir_to_angle(input_way));
        if (way != stratum::dir::none && diagonal_ok(way)) {
            leave_pointer_mode();
            if (direction_record.second_step_time == 0.0)
                direction_record.second_step_time =
                    now + (IsSkipInput() ? step_delay(state, in_control_or_idle()) : 0.0);
            return {1, way, false};
        }
        if (unit_stands_toward(*player, input_way)) {
            // The act keys held for this do not act again when they are let go.
            for (data::overlapable_t* binding : {&keys.act, &keys.skip})
                binding->set_overlap_state(data::key_device::both,
                                           data::overlapable_t::overlap_t::consumed);
            leave_pointer_mode();
            held_direction.reset();
            return {2, input_way, true};
        }
        // The way is blocked by what the player can see: it only turns that way.
        if (input_way != stratum::dir::none && diagonal_ok(input_way))
            held_direction = std::make_unique<input_info::direction_input_t>(direction_record);
    }

    const cell_slot_t click = take_cell_slot();
    if (click.cell != -1 && (mode == 0 || mode == 3) && player) {
        // A foe that clings to the player is struck as the confirm key strikes it.
        if (hover.valid && hover.clinging_foe)
            return attack;
        const bool aims = (hover.valid && !hover.own_area) || (map_view_held && !hover.valid);
        if (aims) {
            const stratum::grid_rect_t area = player->area();
            const stratum::grid_rect_t hovered{hover.x0, hover.z0, hover.x1, hover.z1};
            std::optional<stratum::grid_point_t> target;
            if (!hover.pointer_free && !hover.drawings.empty() && hovered != area)
                target = stratum::rect_center(hovered);
            else if (left_held ||
                     stratum::grid_index(pointer->cell_x, pointer->cell_z) == click.cell)
                target = stratum::grid_to_float({pointer->cell_x, pointer->cell_z});
            if (target) {
                const stratum::grid_point_t centre = stratum::rect_center(area);
                const stratum::dir_t way =
                    stratum::vector_to_dir(stratum::grid_point_t{target->x - centre.x,
                                                                 target->z - centre.z});
                if (way != stratum::dir::none)
                    turn_to_face(state, {way, true});
                return attack;
            }
        }
    }

    // A click on the square of a known trap next to the player is the player's own wish to step
    // onto it; the button held there walks nowhere.
    if (left_click && mode == 0 && player && !map_view_held &&
        pointer->direction != stratum::dir::none) {
        const stratum::dir_t way =
            logic::resolve_step_dir(*player, pointer->direction, pointer->angle);
        if (way != stratum::dir::none && diagonal_ok(way) && known_trap_toward(*player, way) &&
            cell_at_step(*player, way, *left_click)) {
            inputter::pointer_mode = true;
            return {1, way, false};
        }
    }

    const bool pressed_here = in.mousePressed(mouse_button::left) && pointer->inside;
    if (left_held && ((pressed_here && mode == 0) || mode != 0) && player) {
        if (in.mouseDown(mouse_button::right))
            return mode == 0 || mode == 3 ? attack : field_action_t{};
        if (hover.valid && hover.own_area)
            return mode == 0 || mode == 2 ? pass : field_action_t{};
        const stratum::dir_t toward = pointer->direction;
        if (toward != stratum::dir::none && !map_view_held && now > pointer_step_time) {
            if (mode == 0 || mode == 1 || mode == 5) {
                const stratum::dir_t way = logic::resolve_step_dir(*player, toward, pointer->angle);
                // A walk towards the pointer stops before a trap that the party knows of.
                const bool onto_trap =
                    way != stratum::dir::none && known_trap_toward(*player, way);
                if (way != stratum::dir::none && diagonal_ok(way) && !onto_trap) {
                    inputter::pointer_mode = true;
                    if (pointer_step_time == 0.0)
                        pointer_step_time = now + step_delay(state, in_control_or_idle());
                    return {1, way, false};
                }
            }
            if ((mode == 0 || mode == 1 || mode == 2 || mode == 5) &&
                unit_stands_toward(*player, toward))
                return pass;
        }
        return {};
    }
    if (!left_held)
        mode = 0;
    return {};
}

} // namespace pellmar::battle
