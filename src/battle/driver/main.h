#pragma once

#include "battle/fwd.h"
#include "core/nodes/inputter.h"
#include "core/nodes/suicider.h"
#include "core/pre_shared.h"
#include "corex/basic_string.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace pellmar::Interface {
class interface_t;
class query_msgbox_t;
} // namespace pellmar::Interface

namespace pellmar::battle::logic {
struct use_context_t;
}

namespace pellmar::battle {

struct follow_up_t;

/// What the driver did with the floor items at the player's feet.
struct pickup_result_t {
    std::vector<std::shared_ptr<litem_t>> left;
    std::vector<std::shared_ptr<litem_t>> picked;
    bool stop = false; ///< The player stands on a floor object that ends the turn.
};

/// The battle's driver: it takes the player's commands and advances the turns, frame by frame.
/// The battle holds it weakly; the core owns it until it ends itself, and the battle makes a new
/// one when it is asked for after that.
class main_t : public suicider::node_t,
               public noncopyable,
               public suicider::has_on_suicide,
               public inputter::node_t,
               public pre_shared::detail::_has_weak_this_t<main_t> {
public:
    /// The floor objects that the settling after a move has still to meet.
    struct lowers_t;

    /// A walk of several steps that a skill started, and the units that follow the player.
    struct walk_t {
        std::int32_t remaining = 0;
        bool started = true;
        std::int32_t last_x = 0;
        std::int32_t last_z = 0;
        std::map<serial_t, std::pair<std::int32_t, std::int32_t>> followers;
    };

    /// Enters the new driver in the battle's core.
    static std::shared_ptr<main_t> create(system_t& owner);
    main_t(const std::shared_ptr<main_t>& self, system_t& owner);
    ~main_t() override;

    void on_suicide(bool) override {}
    /// The frame: capture, the queued work, the control state, and the player's commands.
    void on_input(const inputter::state_t& state) override;

    // Waiting

    /// Whether a presentation, a box, a queued event or a blocking request is still running.
    /// The closing of the last box keeps its time out of the next frame.
    bool busy();
    /// The player's phase has come: the turn marker equals the battle's counters.
    bool player_phase() const;
    /// The player's phase, nothing busy, and the hold-off time has passed.
    bool idle_now();
    bool accepts_input(const inputter::state_t& state);
    bool in_control_or_idle();
    /// Whether the settling after a move has more to do.
    bool settle_needed();
    /// Keeps the player's input off for `delay` seconds more; NaN changes nothing.
    void extend_hold_off(double delay);
    /// The player waits while `token` lives. False for one that is already gone.
    bool adopt_token(const std::weak_ptr<const void>& token, bool play);
    /// Uses the frame's input up and brings the control state up to date.
    void take_input(const inputter::state_t& state, bool play);
    /// Waits for a box that a command opened; false when it did not open.
    bool open_box(const inputter::state_t& state, const std::weak_ptr<const void>& box);

    // The control state and the end of the battle

    void refresh_flags(const inputter::state_t& state);
    /// The flags, then the defeat test and the reserved victory.
    void refresh_control(const inputter::state_t& state);
    /// A yes/no box whose either answer leads to `action`; yes first passes the cockpit's
    /// selection of the player. Empty when the box could not be made.
    std::weak_ptr<Interface::query_msgbox_t> open_query(const wstring_t& text,
                                                        const wstring_t& choices,
                                                        std::function<void()> action);

    // The settling and the turns, which the frame hands its work to

    /// One step of the settling after a move: the floor objects met, then the turn's end.
    void settle_step(const inputter::state_t& state);

    /// Brings the view up to date as a floor opens.
    void refresh_floor_start_view();

    /// Whether the player has queued commands that are still being carried out: a walk.
    bool holds_pending_commands() const { return walk != nullptr; }
    /// Whether the battle is coming to its end, so that the world no longer moves.
    bool is_ending() const;
    /// Picks up, or leaves, the items at the player's feet.
    pickup_result_t pick_up_at_feet(player_unit_t& player);

    system_t& system;
    Interface::interface_t& facade;
    /// Things that the player waits for: open boxes and queued script events.
    std::vector<std::weak_ptr<const void>> event_tokens;
    std::int32_t wheel_mark = 0;
    double last_step_time = 0.0; ///< Of the last step of a walk, by the host's clock.

    bool idle = false;
    bool in_control = false; ///< Idle, with a player unit to command.
    bool unresolved = true;  ///< The battle has no result yet.
    bool defeat_armed = true;
    /// The kind of the player's last action, which a held input may repeat: 0 none, 1 a step,
    /// 2 a pass, 3 a plain attack, 4 a skill or item, 5 the turn closed after a move.
    std::int32_t mode = 0;
    std::int32_t settle_phase = 0;
    std::shared_ptr<lowers_t> lowers;
    bool swallow_next = false;
    /// The player's input is not taken before this time of the host's clock.
    double hold_off_until = 0.0;
    std::unique_ptr<walk_t> walk;

private:
    void pump_work(const inputter::state_t& state);
    bool pump_follow_ups(const inputter::state_t& state);
    bool pump_handovers(const inputter::state_t& state);
    void react_pending();
    void run_defeat();
    void check_reserved_win(bool was_in_control);
};

/// The player's next skills without a command, run in order.
void run_follow_up_uses(player_unit_t& player, const inputter::state_t& input,
                        std::deque<follow_up_t>& queue);
/// The cockpit's box that picks the player `step` places away from the present one; `then` runs
/// when it has closed. Empty when it did not open.
std::weak_ptr<const void> open_player_selection(Interface::interface_t& facade, std::int32_t step,
                                                std::function<void()> then);
/// One use of a skill by `user`, with all the events that come before and after it.
void run_event_sequence(unit_t& user, const inputter::state_t& input,
                        logic::use_context_t& context);

} // namespace pellmar::battle
