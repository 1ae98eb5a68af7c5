// Whether the player is idle and in control, and how a battle ends: the party's defeat, a
// reserved victory, or a result that the rules or the scripts have set.

#include "battle/driver/main.h"
#include "battle/interface/hud/cockpit.h"
#include "battle/interface/hud/message_box.h"
#include "battle/interface/interface.h"
#include "battle/system.h"
#include "battle/unit/flags.h"
#include "battle/unit/unit.h"
#include "battle/unit/voice.h"
#include "battle/unit_registry.h"
#include "core/input/input_info.h"
#include "core/nodes/driver.h"
#include "corex/format.h"
#include "data/info/floor_row.h"
#include "data/info/unit_row.h"
#include "data/keys/key_config.h"
#include "data/state/dungeon.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "data/text/bt_text.h"
#include "device/input/input_snapshot.h"
#include "device/sound/sound_effects.h"
#include "device/sound/voices.h"

namespace pellmar::battle {

namespace {

/// "%s can fight no more..." with the name of the player, and its two answers.
constexpr std::int32_t defeat_question = 0x1b;
constexpr std::int32_t defeat_choices = 0x1c;

/// How long a battle that is to end as soon as possible shows its victory.
constexpr double quick_win_delay = 2.0;

constexpr std::size_t left_button = 0;

bool has_player(const system_t& system)
{
    return system.active_player() != nullptr;
}

/// A key still held from before control returned does not act.
void mark_bindings_handled()
{
    data::key_config_instance().for_each_member([](data::overlapable_t& binding, int) {
        binding.mark_held_consumed(data::make_enable(true));
        return false;
    });
}

/// The voices that open a turn: on a boss floor that the party has just reached, every boss
/// that speaks calls out; else, when the expedition has asked for it, the player speaks.
void play_turn_start_cues(const system_t& system)
{
    voice_list_t cues;
    const std::int32_t floor = system.floor_info.descriptor.number;
    if (system.floor_info.kind() == info::floor_kind::boss &&
        floor != data::dungeon_state().announced_floor) {
        data::dungeon_state_for_change().announced_floor = floor;
        for (const unit_ptr& unit : system.units)
            if (unit && unit->row().voiced && unit->flags.has(unit_flag::boss))
                unit->append_voices(cues, voice_kind::arrival);
    } else if (data::dungeon_state().pending_cue) {
        data::dungeon_state_for_change().pending_cue = false;
        cues = active_player_voice_list(system, voice_kind::arrival);
    }
    if (!cues.empty())
        sound::play_voice_list(cues, 1.0f, 0.0f);
}

} // namespace

void main_t::refresh_flags(const inputter::state_t& state)
{
    const bool now_idle = state.focused && state.stepping && idle_now();
    bool now_ready = now_idle && has_player(system);
    if (idle != now_idle) {
        idle = now_idle;
        if (idle && state.cursor)
            wheel_mark = state.cursor->wheel;
    }
    // Control that comes back ends a wait of the key configuration for a key, and comes a
    // refresh later, so that the key that was to be bound is not taken as a command.
    if (now_ready && !in_control && data::key_reception().running()) {
        data::key_reception().cancel();
        now_ready = false;
    }
    if (in_control != now_ready) {
        in_control = now_ready;
        if (in_control) {
            last_step_time = 0.0;
            buffered_keys = 0;
            held_direction.reset();
            hover.last_cell_x = pointer_t::no_cell;
            hover.last_cell_z = pointer_t::no_cell;
            mark_bindings_handled();
            if (!input_snapshot().mouse.buttons[left_button])
                mode = 0;
            if (std::exchange(system.progress.turn_start_cues, false))
                play_turn_start_cues(system);
        }
    }
    unresolved = !data::latest_result().is_decided();
}

void main_t::refresh_control(const inputter::state_t& state)
{
    const bool was_in_control = in_control;
    refresh_flags(state);
    if (defeat_armed && idle && !in_control && !has_player(system)) {
        defeat_armed = false;
        run_defeat();
        // The map is put back as the player left it, or hidden when there was none, under the
        // question of the defeat.
        Interface::cockpit_t& cockpit = facade.cockpit();
        cockpit.radar(cockpit.shown_radar_mode());
        system.queues.keep_alive.emplace_back();
        refresh_flags(state);
    }
    if (check_reserved_win(was_in_control))
        refresh_flags(state);
}

/// The party can no longer act: the player is asked, and either answer ends the battle.
void main_t::run_defeat()
{
    if (system.progress.finish_at_once) {
        suicide();
        return;
    }
    // The texts come from data: the formatter prints a conversion without an argument as text.
    const wstring_t name = bt_name(data::get_ivalue(data::ivalue::active_player));
    const wstring_t question = format_text(bt_menu_text(defeat_question).view(), name);
    const std::weak_ptr<Interface::query_msgbox_t> box =
        open_query(question, bt_menu_text(defeat_choices), [this] { suicide(); });
    if (box.expired()) {
        suicide();
        return;
    }
    event_tokens.push_back(box);
}

/// Once every unit that the victory waits for is gone, the script's "win_event" runs. True when
/// it was queued.
bool main_t::check_reserved_win(bool was_in_control)
{
    win_check& win = system.progress.win;
    if (win == win_check::off || !in_control)
        return false;
    if (was_in_control && win == win_check::armed)
        return false;
    if (system.has_living_tracked_unit()) {
        win = win_check::armed;
        return false;
    }
    win = win_check::off;
    std::function<void()> on_start;
    double wait = 0.0;
    if (system.progress.finish_at_once) {
        wait = quick_win_delay;
        on_start = [weak = system.weak_from_this()] {
            const std::shared_ptr<core::core_t> battle = weak.lock();
            if (!battle)
                return;
            if (const std::shared_ptr<main_t> driver =
                    static_cast<system_t&>(*battle).progress.driver.lock())
                driver->suicide();
        };
    }
    facade.driver_a()
        ->push(facade.wait_time(wait))
        ->push(facade.request_adv("win_event", std::move(on_start), {}));
    return true;
}

std::weak_ptr<Interface::query_msgbox_t> main_t::open_query(const wstring_t& text,
                                                            const wstring_t& choices,
                                                            std::function<void()> action,
                                                            shown_t on_shown)
{
    // The answer holds the node and its battle, so that its action finds them whole.
    auto answer = [self = weak_this.lock(), battle = system.weak_from_this().lock(), action,
                   on_shown](bool yes) {
        if (!yes || !self) {
            action();
            return;
        }
        const std::weak_ptr<const void> choice =
            open_player_selection(self->facade, 0, action);
        if (choice.expired()) {
            action();
            return;
        }
        if (on_shown)
            on_shown(self->facade.driver_a(), choice);
        self->adopt_token(choice, true);
    };
    std::weak_ptr<Interface::query_msgbox_t> box =
        Interface::make_query_msgbox(system, text, choices, std::move(answer), false);
    if (!box.expired())
        sound::play_se(u"se001");
    core::sweep_weak_refs(box);
    if (on_shown && !box.expired())
        on_shown(facade.driver_a(), box);
    return box;
}

} // namespace pellmar::battle
