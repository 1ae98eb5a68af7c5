#pragma once

#include "battle/fwd.h"
#include "core/input/input_info.h"
#include "core/nodes/inputter.h"
#include "core/nodes/suicider.h"
#include "core/pre_shared.h"
#include "corex/basic_string.h"
#include "data/horizontal.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

struct InputSnapshot;

namespace pellmar::driver {
class container_t;
class has_push_t;
} // namespace pellmar::driver

namespace pellmar::Interface {
class interface_t;
class query_msgbox_t;
} // namespace pellmar::Interface

namespace pellmar::data {
struct key_enable_t;
}

namespace pellmar::battle::logic {
struct margin_t;
struct use_context_t;
struct stay_record_t;
} // namespace pellmar::battle::logic

namespace pellmar::stratum {
struct overlay_t;
}

namespace pellmar::battle {

struct follow_up_t;
struct queued_use_t;
struct lower_event_result_t;
class log_batch_t;

/// The pointer over the field, as the last frame saw it.
struct pointer_t {
    static constexpr float none = std::numeric_limits<float>::quiet_NaN();
    static constexpr std::int32_t no_cell = std::numeric_limits<std::int32_t>::min();

    float screen_x = none;
    float screen_y = none;
    float world[3] = {none, none, none}; ///< On the ground plane.
    float grid_x = none;
    float grid_z = none;
    std::int32_t cell_x = no_cell;
    std::int32_t cell_z = no_cell;
    float centre_x = none; ///< Of the active player's area.
    float centre_z = none;
    float offset_x = none; ///< From that centre.
    float offset_z = none;
    std::int32_t rounded_x = 0;
    std::int32_t rounded_z = 0;
    float angle = none; ///< From the player to the pointer, in radians.
    std::int32_t direction = -1;
    float previous_x = none; ///< The screen position of the frame before.
    float previous_y = none;
    bool captured = false; ///< The window holds the pointer.
    bool inside = false;   ///< Captured, or inside the screen.
};

/// The unit or area under the pointer, and its outline on the floor.
struct hover_t {
    bool valid = false;
    /// Its outline on the floor and the request for the mouse cursor's shape over it.
    std::vector<std::shared_ptr<const void>> drawings;
    std::int32_t last_cell_x = pointer_t::no_cell; ///< `no_cell` forces a new look.
    std::int32_t last_cell_z = pointer_t::no_cell;
    std::int32_t x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    bool own_area = false;     ///< The rectangle is the player's own area.
    bool pointer_free = false; ///< The hover did not turn the player this frame.
    /// The rectangle is the player's own area, and stands for the foe that clings there.
    bool clinging_foe = false;
    /// A foe clung to the player when the hover last looked.
    bool foe_clung = false;
    float last_turn_x = -1.0f; ///< Where the pointer was when it last turned the player.
    float last_turn_y = -1.0f;
};

/// The highlight of the cell in front of the player.
struct front_marker_t {
    double next_time = 0.0;
    std::int32_t last_direction = -1;
    std::shared_ptr<stratum::overlay_t> drawing;
};

/// Two floor drawings shown together, as the map-view and diagonal guides are.
using guide_pair_t =
    std::pair<std::shared_ptr<stratum::overlay_t>, std::shared_ptr<stratum::overlay_t>>;

/// An area that the player passed or stopped on since the last settling.
struct met_area_t {
    std::int32_t x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    bool stopped = false;
};

/// The times of captured inputs start older than any window.
inline constexpr double empty_slot_time = std::numeric_limits<double>::lowest();

/// A click on a field cell, kept until the player may act.
struct cell_slot_t {
    double time = empty_slot_time;
    std::int32_t cell = -1;
    bool taken = false;
};

/// Keys of a press, kept until the player may act.
struct key_slot_t {
    double time = empty_slot_time;
    std::uint16_t keys = 0;
};

/// A numbered press (a shortcut or a special command), kept until the player may act.
struct number_slot_t {
    double time = empty_slot_time;
    std::int32_t number = 0;
    bool modifier = false;
};

// What the command readers hand to the commands.

/// Open the battle menu.
struct cancel_press_t {
    bool pressed = false;
    bool overlapped = false; ///< The key that fired is shared with another binding.
};

/// Use shortcut slot `number - 1` (1 to 10), or the special command `number`.
struct numbered_press_t {
    std::int32_t number = 0;
    bool overlapped = false;
};

/// Switch to the party member with this data id.
struct next_player_t {
    std::int32_t data_id = 0;
    bool by_pointer = false; ///< Mouse button 4 triggered it.
};

/// Turn to face `direction` (0 to 7, -1 none); `pointer` when the mouse pointer turned it.
struct face_t {
    std::int32_t direction = -1;
    bool pointer = false;
};

/// 0 none; 1 a step in direction `value`; 2 a turn pass facing `value` (-1: as the player
/// faces), `flag` when a unit stands that way; 3 a plain attack.
struct field_action_t {
    std::int32_t kind = 0;
    std::int32_t value = -1;
    bool flag = false;
};

/// What the driver did with the floor items at the player's feet.
struct pick_up_result_t {
    /// The bag did not take them, or the skip input was held.
    std::vector<std::shared_ptr<litem_t>> refused;
    std::vector<std::shared_ptr<litem_t>> picked;
    bool blocked = false; ///< The player stands on a floor object that ends the turn.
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
        /// The way that the walk goes; none to go the way the player faces.
        std::int32_t dir = -1;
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
    /// Idle but for the camp's menus opened over the battle: nothing runs under them, so the
    /// leader may be changed from them.
    bool idle_under_menus();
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
    /// Told of each box that a query shows, with the container that its presentation runs on.
    using shown_t = std::function<void(const std::shared_ptr<driver::container_t>& container,
                                       const std::weak_ptr<const void>& box)>;
    /// A yes/no box whose either answer leads to `action`; yes first passes the cockpit's
    /// selection of the player. `on_shown` hears of the box and of that selection. Empty when
    /// the box could not be made.
    std::weak_ptr<Interface::query_msgbox_t> open_query(const wstring_t& text,
                                                        const wstring_t& choices,
                                                        std::function<void()> action,
                                                        shown_t on_shown = {});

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
    pick_up_result_t auto_pick_up(player_unit_t& player);

    // The command readers: capture forms note a press in its slot, consume forms hand it out
    // while the player may act.

    /// Notes the presses of the frame in their slots, unless a box or event holds the player.
    void capture_inputs(const inputter::state_t& state);
    /// The map-view, look-around and diagonal-only keys as the frame holds them.
    void read_held_keys(const inputter::state_t& state);

    cancel_press_t read_cancel(const inputter::state_t& state, bool capture);
    numbered_press_t read_shortcut(const inputter::state_t& state, bool capture);
    numbered_press_t read_special_command(const inputter::state_t& state, bool capture);
    next_player_t read_next_player(const inputter::state_t& state);
    face_t read_direction(const inputter::state_t& state);
    field_action_t read_field_action(const inputter::state_t& state);
    /// F2 opens the battle manual while the player may act.
    void open_operation_guide(const inputter::state_t& state);
    void open_manual(const inputter::state_t& state);
    /// The log history that the player asked for opens while the player may act; asked for
    /// while the battle is busy, it does not open later.
    void open_log_history(const inputter::state_t& state);
    /// The middle button and the display keys step the radar through hidden, small and large.
    void cycle_hud_mode(const inputter::state_t& state);

    // The pointer over the field, the hover and the guides on the floor

    void update_pointer(const inputter::state_t& state, player_unit_t* player);
    void update_hover();
    /// The cell of the floor under the pointer, whatever figure is drawn over it.
    horizontal_t hover_cell(const player_ptr& player) const;
    void refresh_hover_drawings(const inputter::state_t& state);
    void update_map_view_guide();
    /// Makes the map-view guide's drawings anew for the player's facing, while it is shown.
    void rebuild_map_view_guide();
    void update_diagonal_guide();
    void update_front_marker(bool quiet_off);

    // The debug console and the state report

    /// True when the console handled the frame and the battle is ending.
    bool debug_console(const inputter::state_t& state);
    static void write_state_report(system_t& system);

    // The player's commands

    bool field_action(const inputter::state_t& input, const field_action_t& action);
    bool special_command(const inputter::state_t& input, std::int32_t skill_id);
    void open_battle_menu(const inputter::state_t& input);
    void switch_to_player(const inputter::state_t& input, const std::int32_t& member_id);
    void turn_to_face(const inputter::state_t& input, const face_t& face);

    // The turns: actions that cost the player a turn, and what follows a move

    /// A skill or item used as the player's turn; the orders are released.
    void start_player_action(unit_t& player, bool dash, const inputter::state_t& input,
                             logic::use_context_t& context);
    order_list_t begin_player_action(unit_t& player, bool dash, const inputter::state_t& input,
                                     logic::use_context_t& context);
    /// A turn passed on the spot, for a change of equipment; `record` goes into the still order.
    order_list_t begin_turn_pass(player_unit_t& player, bool dash, const inputter::state_t& input,
                                 const logic::stay_record_t& record);
    /// A step of one cell; a direction above 8 adds no step.
    order_list_t begin_step_turn(player_unit_t& player, bool dash, const inputter::state_t& input,
                                 std::int32_t direction);
    /// The player passes the turn where it stands, facing `value` (-1 as it faces).
    order_list_t begin_turn_pass_in_place(player_unit_t& player, bool dash,
                                          const inputter::state_t& input, std::int32_t value);
    /// The player's turn without a command: the rules decide.
    order_list_t begin_auto_turn(player_unit_t& player, bool dash, bool world_only);
    void auto_turn(player_unit_t& player, bool dash, bool world_only);
    /// The player's plain attack as its turn.
    void start_attack_turn(player_unit_t& player, bool dash, const inputter::state_t& input);
    /// After a move: an automatic turn while the player may not act, or the player's phase.
    void player_turn_end();
    /// The player's next skills without a command, run in order; the last one is the turn.
    void run_follow_up_uses(player_unit_t& player, const inputter::state_t& input,
                            std::deque<follow_up_t>& queue);
    /// One use of a skill by `user`, with the switch of the player that its row asks for.
    void run_event_sequence(unit_t& user, const inputter::state_t& input,
                            logic::use_context_t& context);
    /// The use itself, at once or as the player's turn.
    void perform_use(unit_t& user, const inputter::state_t& input, logic::use_context_t& context);

    // The floor objects met

    /// What the player meets on a trap; `not_stepped` when it only passed it.
    lower_event_result_t trap_event(ltrap_t& trap, player_unit_t& player, log_batch_t& messages,
                                    bool not_stepped);
    /// The skill that a trap shows, played by the player on itself; the end of its presentation,
    /// or null when the skill is unknown.
    std::shared_ptr<driver::has_push_t> show_trap_skill(player_unit_t& player,
                                                        std::int32_t skill_id);
    /// The partner's stepping in for the player, after `chain`; the end of it.
    std::shared_ptr<driver::has_push_t> show_partner_support(
        std::shared_ptr<driver::has_push_t> chain, player_unit_t& player, std::int32_t partner);
    /// The trap's own skill used on the player; negative when the player was moved.
    std::int32_t use_trap_skill(ltrap_t& trap, player_unit_t& player, log_batch_t& messages,
                                bool takes_effect);
    /// The question of stairs or an exit, after `chain`; the box while it is open.
    std::weak_ptr<const void> trap_exit_query(const std::shared_ptr<driver::has_push_t>& chain,
                                              ltrap_t& trap, player_unit_t& player,
                                              log_batch_t& messages);
    /// The player stops on a floor item and picks it up.
    lower_event_result_t item_event(litem_t& item, player_unit_t& player, log_batch_t& messages);
    /// The trap under the player, set off as if it had stepped on it: 6 when it showed
    /// something, else -1.
    std::int32_t trigger_trap_underfoot(const info::unitinf_t* row);
    /// A log line shown after everything queued before it.
    void append_log_line(const wstring_t& text);

    system_t& system;
    Interface::interface_t& facade;
    /// Things that the player waits for: open boxes and queued script events.
    std::vector<std::weak_ptr<const void>> event_tokens;
    /// The camp's menus last opened over the battle: its menu or its shortcut list.
    std::weak_ptr<const void> camp_menus;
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
    /// The window menu's backlog was asked for since the last frame.
    bool log_history_asked = false;
    /// The player's input is not taken before this time of the host's clock.
    double hold_off_until = 0.0;
    std::unique_ptr<walk_t> walk;

    /// Handles of the debug text suppliers; dropping one unregisters it.
    std::vector<std::shared_ptr<void>> debug_text_handles;
    /// A direction input kept from an earlier frame for the direction reader.
    std::unique_ptr<input_info::direction_input_t> held_direction;
    bool right_latch = false; ///< The right button went down over the field.
    std::unique_ptr<pointer_t> pointer = std::make_unique<pointer_t>();
    pointer_t* pointer_view = pointer.get();
    hover_t hover;
    bool map_view_held = false;
    std::unique_ptr<guide_pair_t> map_view_guide;
    std::uint16_t buffered_keys = 0; ///< Key flags of the frame, for the direction reader.
    bool diagonal_held = false;      ///< Only diagonal directions are taken.
    std::unique_ptr<guide_pair_t> diagonal_guide;
    std::vector<met_area_t> met_areas;
    front_marker_t front_marker;
    bool input_captured = false;
    cell_slot_t cell_slot;
    key_slot_t confirm_slot;
    key_slot_t cancel_slot;
    number_slot_t shortcut_slot;
    number_slot_t command_slot;
    /// Puts the battle's skip and direction keys in force while the battle is on top.
    std::shared_ptr<void> key_assignment;

    // Between frames, for the command readers and the pointer

    /// The walk toward the pointer does not step before this time of the host's clock.
    double pointer_step_time = 0.0;
    /// The square under the pointer when the left button went down, while it is held, and the
    /// host's clock then. A walk by the held button never steps onto a trap the party knows of;
    /// only a click on the trap's own square, let go soon and over it, does.
    std::optional<horizontal_t> pressed_cell;
    double pressed_time = 0.0;
    /// The held direction of the keys or the stick, with the times at which it may step.
    input_info::direction_input_t direction_record;
    bool direction_live = false; ///< A direction is held while the player may act.
    /// The step counter as the condition refresh last saw it, and the quiet time since.
    std::int32_t condition_steps_seen = 0;
    double condition_quiet_time = 0.0;
    /// The game data's revision when the party's figures were last matched to what they hold.
    std::int32_t figures_revision = std::numeric_limits<std::int32_t>::min();

private:
    /// Whether the battle waits for its screen to come back on top; once it is there, the wait
    /// is over.
    bool waits_for_top();

    // The frame's parts
    void assign_keys_while_on_top(const inputter::state_t& state);
    void hand_off_script_events(const inputter::state_t& state);
    void refresh_conditions_when_quiet(const inputter::state_t& state);
    /// A party member's figure holds a weapon while the member does, and shows empty hands when
    /// it has none: a worn weapon taken, dropped, jarred loose or put away.
    void show_held_weapons();
    void read_commands(const inputter::state_t& state);
    void switch_player_by_wheel(const inputter::state_t& state);
    void use_shortcut(const inputter::state_t& state, std::int32_t number);

    // The readers' own steps
    data::key_enable_t key_enable(const inputter::state_t& state) const;
    /// In control, unresolved and with the frame's input still to be had.
    bool may_act(const inputter::state_t& state) const;
    key_slot_t take_key_slot(key_slot_t& slot);
    number_slot_t take_number_slot(number_slot_t& slot);
    cell_slot_t take_cell_slot();
    bool diagonal_ok(std::int32_t direction) const;
    /// A step by key or stick: the mouse no longer drives the player, and the hover is looked
    /// at anew.
    void leave_pointer_mode();
    /// The player's sight as the searches of the field use it: blind in a corridor.
    logic::margin_t sight_margin(const player_unit_t& player) const;
    std::int32_t look_round(const player_unit_t& player) const;
    /// A unit in the way that a step into it acts on rather than faces.
    bool unit_stands_toward(const player_unit_t& player, std::int32_t direction) const;
    /// Whether a trap that the party knows of lies on the cells of a step that way.
    bool known_trap_toward(const player_unit_t& player, std::int32_t direction) const;
    /// Whether `cell` is on the cells of a step that way.
    bool cell_at_step(const player_unit_t& player, std::int32_t direction,
                      const horizontal_t& cell) const;
    /// The square of a click of the left button that came up this frame: down and up over the
    /// same square within a click's time.
    std::optional<horizontal_t> take_left_click(const InputSnapshot& in, double now);
    void refresh_direction_record(const inputter::state_t& state, bool may);
    bool shows_guides() const;

    bool pump_work(const inputter::state_t& state);
    /// Starts the next skill of a queue that waits for the player, one a frame while the battle
    /// is still. True when the pump is over for this frame.
    template <typename Entry>
    bool pump_uses(const inputter::state_t& state, std::deque<Entry>& queue);
    void pump_scripted_uses(const inputter::state_t& state);
    void use_queued(const inputter::state_t& state, player_unit_t& player,
                    const queued_use_t& use);
    bool react_to_player();
    void show_unguarded_player();
    bool pump_follow_ups(const inputter::state_t& state);
    bool pump_walk(const inputter::state_t& state);
    void join_pending_guest();
    void react_pending();
    void run_defeat();
    bool check_reserved_win(bool was_in_control);

    // The phases of the settling, and the end of every turn operation
    void settle_collect();
    /// True when the object met moved the player, so that the settling starts over.
    bool settle_meet();
    void settle_finish();
    /// Hands the turn's orders to the presentation and waits in `new_mode`. Without `input`, the
    /// next frame runs without time instead.
    void submit_turn(const order_list_t& orders, std::int32_t new_mode,
                     const inputter::state_t* input);
};

/// The cockpit's box that picks the player `step` places away from the present one; `then` runs
/// when it has closed. Empty when it did not open.
std::weak_ptr<const void> open_player_selection(Interface::interface_t& facade, std::int32_t step,
                                                std::function<void()> then);

// What the use of an item tells

/// A copy of `row` owned by `rows`, marked as the skill of an item's use.
const info::skillinf_t& clone_skill_row(std::vector<std::unique_ptr<info::skillinf_t>>& rows,
                                        const info::skillinf_t& row);
/// A line for each item appraised by a use, in order of id, the closing line when asked, and
/// the footer over those items.
void build_appraisal_log(const std::set<std::int32_t>& ids, bool closing, act::action_t& action);

// The debug texts

/// Puts the pointer's three lines on the battle's debug overlay, for `debug_text_handles`: the
/// cell line, the float line and the screen line. Each stays as long as its handle.
std::vector<std::shared_ptr<void>> register_state_texts(main_t& driver);

} // namespace pellmar::battle
