// The battle's driver as a node of the battle's core: when the player waits, and for what.

#include "battle/driver/idle.h"
#include "battle/driver/main.h"
#include "battle/driver/state_texts.h"
#include "battle/interface/hud/cockpit.h"
#include "battle/interface/hud/message_box.h"
#include "battle/interface/interface.h"
#include "battle/logic/player_view.h"
#include "battle/logic/skill_use.h"
#include "battle/system.h"
#include "battle/unit/player_unit.h"
#include "core/nodes/driver.h"
#include "core/process.h"
#include "corex/clock.h"
#include "data/text/bt_text.h"
#include "device/sound/sound_effects.h"

#include <algorithm>
#include <cmath>

namespace pellmar::battle {

namespace {

/// The log text that a side floor greets the party with.
constexpr std::int32_t special_floor_greeting = 6;

/// The sound of a box that opens, or of input that was taken.
constexpr std::u16string_view accept_se = u"se001";

} // namespace

std::shared_ptr<main_t> main_t::create(system_t& owner)
{
    return pre_shared::make<main_t>(owner);
}

main_t::main_t(const std::shared_ptr<main_t>& self, system_t& owner)
    : system(owner), facade(owner.facade())
{
    owner.add(self);
    // The battle's screen lasts as long as its driver does.
    owner.lifelines.push(self);
    debug_text_handles = register_state_texts(*this);
    if (owner.floor_info.kind() != info::floor_kind::special)
        return;
    const wstring_t greeting = bt_text_expand(special_floor_greeting).text();
    if (greeting.empty())
        return;
    facade.cockpit().log(logic::use_serial, greeting);
    adopt_token(Interface::make_notice_msgbox(owner, greeting, {}), false);
}

main_t::~main_t() = default;

bool main_t::busy()
{
    if (!event_tokens.empty()) {
        while (!event_tokens.empty() && event_tokens.back().expired())
            event_tokens.pop_back();
        // The time spent before a box does not count for what it held up.
        if (event_tokens.empty())
            core::frame_clock.skip_one_step = true;
    }
    if (facade.driver_a()->first_live_node() || !event_tokens.empty() ||
        system.progress.blocking != 0)
        return true;
    return waits_for_top();
}

bool main_t::waits_for_top()
{
    std::optional<std::uint64_t>& awaited = system.progress.awaited_top;
    if (!awaited)
        return false;
    const CProcess* top = ProcessStack::top();
    if (!top || top->serial() != *awaited)
        return true;
    awaited.reset();
    return false;
}

bool main_t::player_phase() const
{
    const turn_counters_t& turn = system.turn;
    return turn.marked_player == turn.player && turn.marked_round == turn.round;
}

bool main_t::idle_now()
{
    return player_phase() && !busy() && GetElapsedSeconds() > hold_off_until;
}

bool main_t::idle_under_menus()
{
    const auto is_menus = [this](const std::weak_ptr<const void>& token) {
        return !token.owner_before(camp_menus) && !camp_menus.owner_before(token);
    };
    const bool only_menus = std::all_of(
        event_tokens.begin(), event_tokens.end(),
        [&](const std::weak_ptr<const void>& token) { return token.expired() || is_menus(token); });
    return only_menus && player_phase() && !facade.driver_a()->first_live_node() &&
           GetElapsedSeconds() > hold_off_until;
}

bool main_t::accepts_input(const inputter::state_t& state)
{
    return state.focused && state.stepping && idle_now();
}

bool main_t::in_control_or_idle()
{
    return in_control || idle_now();
}

bool main_t::settle_needed()
{
    return lowers != nullptr || (!player_phase() && !busy());
}

void main_t::extend_hold_off(double delay)
{
    if (std::isnan(delay))
        return;
    const double until = GetElapsedSeconds() + delay;
    hold_off_until = std::isnan(hold_off_until) ? until : std::max(hold_off_until, until);
}

bool main_t::adopt_token(const std::weak_ptr<const void>& token, bool play)
{
    if (token.expired())
        return false;
    core::sweep_weak_refs(token);
    event_tokens.push_back(token);
    if (play)
        sound::play_se(accept_se);
    return true;
}

void main_t::take_input(const inputter::state_t& state, bool play)
{
    if (play)
        sound::play_se(accept_se);
    state.consume();
    refresh_control(state);
}

bool main_t::open_box(const inputter::state_t& state, const std::weak_ptr<const void>& box)
{
    if (box.expired())
        return false;
    adopt_token(box, false);
    take_input(state, true);
    swallow_next = true;
    return true;
}

void main_t::refresh_floor_start_view()
{
    // The opening's log lines are a group of their own.
    ++logic::use_serial;
    if (const player_ptr player = system.active_player())
        logic::refresh_view_now(*player);
    // What the pointer pointed at before the floor was left is looked at anew.
    hover.last_cell_x = pointer_t::no_cell;
    hover.last_cell_z = pointer_t::no_cell;
}

bool idle_elapsed(const system_t& system)
{
    const std::shared_ptr<main_t> driver = system.progress.driver.lock();
    return driver && driver->idle_now();
}

bool idle_under_menus(const system_t& system)
{
    const std::shared_ptr<main_t> driver = system.progress.driver.lock();
    return driver && driver->idle_under_menus();
}

} // namespace pellmar::battle
