#pragma once

#include "battle/interface/stage.h"
#include "corex/basic_string.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct D3DLIGHT9;

class binary_writer_t;
class tagged_value_t;

namespace pellmar::battle::act {
struct footer_value_t;
}

namespace pellmar::driver {
class container_t;
class has_push_t;
} // namespace pellmar::driver

namespace pellmar::puppet {
struct anime_timing_t;
struct face_ex;
} // namespace pellmar::puppet

namespace pellmar::sound {
struct voice_t;
}

namespace pellmar::Interface {

class action_informer_t;
class actor_t;
class cockpit_t;
class implement_t;
struct actor_init_t;

/// One of the two drivers.
enum class lane { a, b };

/// The one way in which a battle makes anything visible. A method that returns a `node_ptr` only
/// makes a command, with copies of its arguments; nothing happens until a driver reaches it:
///
///     view.driver_a()->push(view.run(unit, cell, 0.2))->push(view.se(u"sb001"));
///
/// A command for a unit that has no actor by then does nothing, and finishes.
class interface_t {
public:
    explicit interface_t(stage_t stage);
    interface_t(const interface_t&) = delete;
    interface_t& operator=(const interface_t&) = delete;
    ~interface_t();

    implement_t& implement() const { return *implement_; }
    cockpit_t& cockpit() const;

    // The drivers

    /// Carries the main sequence of the presentation.
    const std::shared_ptr<driver::container_t>& driver_a() const;
    /// Carries what runs beside it.
    const std::shared_ptr<driver::container_t>& driver_b() const;

    /// A join, already queued, that finishes when the commands that the lane now has for the
    /// units have. Unit 0 is left out.
    node_ptr nodes_of_actor(lane which, UNIT_ID unit) const;
    node_ptr nodes_of_actors(lane which, std::vector<UNIT_ID> units) const;
    /// A wait, already running in driver B, that finishes once the chain has passed `node`.
    node_ptr junction(const std::shared_ptr<driver::has_push_t>& node) const;
    /// Calls `action` as soon as driver A is idle. The battle lasts at least until then.
    std::shared_ptr<void> wait_drive(std::function<void()> action) const;

    // Waits and callbacks

    /// Takes at least one frame.
    node_ptr wait_time(double seconds) const;
    node_ptr wait_watch(watch_t watched) const;
    node_ptr waits_watch(std::vector<watch_t> watched) const;
    /// As `wait_watch`, and counts as a command of every unit.
    node_ptr odd(watch_t watched) const;
    /// Until the last script request has started.
    node_ptr wait_adv() const;

    node_ptr callback(std::function<void()> body) const;
    node_ptr actor_callback(UNIT_ID unit, std::function<void(actor_t&)> body) const;
    /// Keeps an object alive up to this point of a chain.
    node_ptr release(token_t token) const;
    template <class T>
    node_ptr release_all(std::vector<std::shared_ptr<T>> tokens) const
    {
        return release(std::make_shared<std::vector<std::shared_ptr<T>>>(std::move(tokens)));
    }

    // Time, sound and scripts

    /// While `watched` lives the skip input does not speed the battle up, unless the settings let
    /// it skip everything.
    node_ptr no_skip(watch_t watched) const;
    node_ptr no_skip_unless(bool skippable, watch_t watched) const;
    /// Keeps a stall, such as loading, out of the next frame's time.
    node_ptr drop_next_step() const;
    node_ptr clear_actor_move_time() const;
    /// Runs the resident auras a second ahead, so that they are in full swing when they show.
    node_ptr fast_forward_effects() const;
    /// How many effects of the group are running now. The rules ask here, never the effects.
    std::int32_t live_effect_count(int group) const;
    /// Stops time for as long as `receiver` keeps the holder that it is given.
    node_ptr the_world(std::function<void(token_t)> receiver) const;
    /// Holds the unit's actor, when it is shown, in stopped time for as long as `holder` lives.
    node_ptr hold_actor(UNIT_ID unit, token_t holder) const;

    node_ptr se(wstring_t name, float volume = 1.0f) const;
    node_ptr music(music_request request) const;
    /// `speaker` is the id that the voices are filed under.
    node_ptr speak(std::int32_t speaker, std::int32_t voice_no, responses_t responses = {}) const;
    node_ptr speak_voice(std::vector<sound::voice_t> candidates, responses_t responses = {}) const;
    /// Has the battle's script run a label.
    node_ptr request_adv(std::string label, std::function<void()> on_start = {},
                         std::function<void()> on_end = {}) const;

    // The camera. A speed that is not given is the usual one.

    node_ptr set_player_actor(UNIT_ID unit) const;
    /// Has the camera follow an actor.
    node_ptr regard(UNIT_ID unit) const;
    node_ptr reset_regard() const;
    node_ptr snap_camera() const;
    node_ptr look_at(const D3DXVECTOR3& point, float speed = not_given) const;
    node_ptr look_at_speeds(const D3DXVECTOR3& point, const D3DXVECTOR3& speeds) const;
    node_ptr look_at_cell(horizontal_t cell, float height = 0, float speed = not_given) const;
    node_ptr look_at_cell(grid_point_t point, float height = 0, float speed = not_given) const;
    /// Looks at the middle of the cells that a unit stands on.
    node_ptr look_at_unit(const grid_rect_t& area, float height = 0, float speed = not_given) const;
    node_ptr orbit(float yaw, float pitch, float distance, float speed) const;
    node_ptr orbit3(float yaw, float pitch, float distance, const D3DXVECTOR3& speeds) const;
    /// In these four, a value that is not given goes back to the floor's own.
    node_ptr view(float yaw, float pitch, float distance, float speed) const;
    node_ptr view3(float yaw, float pitch, float distance, const D3DXVECTOR3& speeds) const;
    node_ptr perspective(float field_of_view, float aspect, float speed) const;
    node_ptr perspective0(float field_of_view, float speed) const;
    node_ptr shake(float amplitude, double duration) const;
    /// A light that shines while anyone holds `token`; the command does until it has run.
    node_ptr light(token_t token, const D3DLIGHT9& light, double fade_in, double fade_out) const;

    // Questions about actors

    /// Whether the unit's actor is being hidden on request.
    bool is_busy(UNIT_ID unit) const;
    bool alt_level_effect(UNIT_ID unit) const;
    /// Answers for a unit whose actor is gone too. Null for one that never had any.
    const action_informer_t* informer_of(UNIT_ID unit) const;
    /// Zero without an actor.
    extent_t unit_extent(UNIT_ID unit, float extra_height = 0) const;
    bool volume_of_unit(rs_volume_t& volume, UNIT_ID unit) const;
    /// In seconds; 0 when it is not known.
    double motion_length(UNIT_ID unit, const string_t& name) const;
    double motion_length(UNIT_ID unit, std::int32_t motion) const;
    puppet::anime_timing_t motion_event(UNIT_ID unit, const string_t& name) const;
    /// The same for a look, which need not be on the floor.
    puppet::anime_timing_t motion_timing(std::int32_t look_id, const string_t& name) const;

    // An actor's life and look

    node_ptr add_actor(std::shared_ptr<const actor_init_t> init) const;
    node_ptr erase_actor(UNIT_ID unit) const;
    /// Fades the actor out and erases it.
    node_ptr dead(UNIT_ID unit, bool at_once) const;
    node_ptr preload(std::vector<std::int32_t> look_ids) const;
    /// Loads the look of a unit type now, without a command; nothing for an unknown type.
    void preload_unit(std::int32_t unit_type) const;
    node_ptr modify_actor(UNIT_ID unit, std::int32_t look_id, float base_scale, float look_alpha,
                          marker_kind_t shown_kind) const;
    /// Puts the model of a look into a slot of the body.
    node_ptr equip(UNIT_ID unit, std::int32_t slot, std::int32_t look_id) const;
    /// Keeps an object for as long as the actor lives.
    node_ptr add_handle(UNIT_ID unit, token_t handle) const;
    node_ptr change_aura(UNIT_ID unit, const aura_entry_t& aura, bool on) const;
    node_ptr actor_condition(UNIT_ID unit, std::vector<std::int32_t> icons,
                             std::vector<aura_entry_t> auras) const;
    node_ptr footer_text(UNIT_ID unit, wstring_t text) const;
    node_ptr footer_hp(UNIT_ID unit, double hp, double max_hp, bool pinch) const;
    node_ptr set_footer(UNIT_ID unit, const battle::act::footer_value_t& value) const;
    /// Hides the party's HP bars while `watched` lives.
    node_ptr suppress_hp_plates(watch_t watched) const;
    /// Goes to an opacity in `ramp` seconds, and returns in the last `back` seconds before `end`.
    node_ptr alpha(UNIT_ID unit, double to, double end, double ramp, double back) const;
    node_ptr scale(UNIT_ID unit, float target, double duration) const;
    node_ptr fade_actor(UNIT_ID unit, bool show, bool at_once) const;
    node_ptr show_actor(UNIT_ID unit, fade_request_t request) const;
    node_ptr hide_actor(UNIT_ID unit, fade_request_t request, double alpha = 0.0) const;
    /// A burst of dust around the actor.
    node_ptr puff(UNIT_ID unit, std::int32_t size) const;

    // Place and facing

    /// Keeps the actor's height.
    node_ptr locate(UNIT_ID unit, horizontal_t cell) const;
    node_ptr place(UNIT_ID unit, horizontal_t cell, float height) const;
    node_ptr drop_at(UNIT_ID unit, grid_point_t point, float height) const;
    node_ptr set_altitude(UNIT_ID unit, float height) const;
    /// Turns the actor, unless there is no direction. `tilt` leans it by its place on the screen;
    /// `refresh` has the body take that up at once.
    node_ptr settle_actor(UNIT_ID unit, dir_t direction, bool tilt = false,
                          bool refresh = false) const;
    node_ptr face(UNIT_ID unit, float yaw, bool tilt = false, bool refresh = false) const;
    /// Moves only the body, to a point or to a follower's place beside it.
    node_ptr place_body(UNIT_ID unit, bool beside, grid_point_t point) const;
    /// The body with the lowest serial goes beside the point, and the next onto it.
    node_ptr place_bodies(std::vector<UNIT_ID> units, grid_point_t point) const;
    /// Has the others walk beside the first.
    node_ptr connect(std::vector<UNIT_ID> units) const;
    /// Suspends the `follower_pause` bits of the unit's followers while `watched` lives.
    node_ptr support(UNIT_ID unit, watch_t watched, std::int32_t which) const;
    node_ptr begin_hug(UNIT_ID unit, UNIT_ID carrier, bool quick) const;
    /// Without the lift, and anew even if the unit clings to that carrier already.
    node_ptr begin_hug_now(UNIT_ID unit, UNIT_ID carrier) const;
    node_ptr end_hug(UNIT_ID unit) const;

    // The body's motions. `hold` is kept until the next motion takes the body.

    /// Holds a motion while `watched` lives; `restart` begins it anew if it is held already.
    node_ptr motion(UNIT_ID unit, std::int32_t motion, watch_t watched, token_t hold = {},
                    bool restart = false) const;
    /// Plays a motion once, for at least `min_time`.
    node_ptr play_motion(UNIT_ID unit, std::int32_t motion, double min_time = 0.0,
                         token_t hold = {}) const;
    node_ptr play_motion(UNIT_ID unit, string_t name, std::int32_t face_id, bool play_flag,
                         double min_time = 0.0, token_t hold = {}) const;
    /// Holds a motion until it is switched off again.
    node_ptr set_passive(UNIT_ID unit, std::int32_t motion, bool on, bool restart) const;
    /// Ends a motion that was played once and has come to rest in its last pose.
    node_ptr halt_motion(UNIT_ID unit) const;

    // Movements; they finish when the actor has arrived

    node_ptr run(UNIT_ID unit, horizontal_t destination, double seconds_per_cell) const;
    node_ptr fly(UNIT_ID unit, horizontal_t destination, double time) const;
    /// Lifts the actor out of sight.
    node_ptr launch(UNIT_ID unit, double speed) const;
    /// A hop in place, of which `span` is the share that is made.
    node_ptr toss(UNIT_ID unit, float height, double duration, double span = 1.0) const;
    /// Falls to the ground.
    node_ptr subside(UNIT_ID unit, double speed) const;
    /// Falls through it.
    node_ptr drop(UNIT_ID unit, double speed) const;
    /// While `watched` lives the actor grows with its altitude, to `scale` at `height`.
    node_ptr hiscale(UNIT_ID unit, watch_t watched, float height, float scale) const;
    node_ptr step(UNIT_ID unit, grid_point_t from, float angle, step_plan_t plan) const;
    node_ptr step(UNIT_ID unit, horizontal_t from, dir_t direction, step_plan_t plan) const;
    /// Hops backwards, and turns to `direction` on landing.
    node_ptr stepback(UNIT_ID unit, grid_point_t destination, dir_t direction, float height,
                      double duration) const;
    /// Hops to a cell, or with no height slides there.
    node_ptr move2(UNIT_ID unit, horizontal_t destination, dir_t direction, double duration,
                   bool puffs, float height) const;
    node_ptr recipro(UNIT_ID unit, horizontal_t back, grid_point_t out, double time_out,
                     double time_stay, double time_back) const;
    /// Hops onto an anchor of another actor's body, wherever that moves meanwhile.
    node_ptr dynamic(UNIT_ID unit, UNIT_ID target, std::int32_t anchor, double duration,
                     float height) const;
    /// Leaves afterimages while `watched` lives.
    node_ptr blur(UNIT_ID unit, watch_t watched) const;
    /// Keeps the unit occupied while `watched` lives.
    node_ptr unit_wait(UNIT_ID unit, watch_t watched) const;

    // Movements that are only set off; the command itself finishes at once

    /// Once `watched` is gone, swings the body half a turn onto `point`, fading in or out.
    node_ptr swap(UNIT_ID unit, bool inward, grid_point_t point, watch_t watched,
                  double duration) const;
    /// Likewise: the first goes to `point`, and the second to where the first was.
    node_ptr swap_pair(UNIT_ID first, UNIT_ID second, grid_point_t point, watch_t watched,
                       double duration) const;
    /// The actor stays at the warp's destination at least while `watched` is held.
    node_ptr warp(UNIT_ID unit, std::shared_ptr<warp_t> warp, token_t watched) const;

    // Effects and pop-ups. A `singly_id` names a row of "btSingly".

    node_ptr effect(std::int32_t singly_id, const grid_rect_t& user_area, UNIT_ID target,
                    const grid_rect_t& target_area) const;
    node_ptr launch_singly_at_actor(std::int32_t singly_id, UNIT_ID unit) const;
    node_ptr launch_singly_at_cell(std::int32_t singly_id, horizontal_t cell) const;
    /// A loss when `value` is negative, or when it is 0 and `alternate` is set; else a gain.
    node_ptr pop_number(const grid_rect_t& area, UNIT_ID unit, float extra_height, double value,
                        bool alternate) const;
    /// The same halfway between two areas.
    node_ptr pop_number_at(const grid_rect_t& area, const grid_rect_t& other, UNIT_ID unit,
                           float extra_height, double value, bool alternate) const;
    node_ptr pop_level(const grid_rect_t& area, UNIT_ID unit, float extra_height,
                       bool with_sound) const;
    node_ptr pop_mark(const grid_rect_t& area, UNIT_ID unit, float extra_height = 0) const;
    node_ptr pop_exclamation(horizontal_t cell) const;
    node_ptr pop_item(std::int32_t object_id, horizontal_t cell, std::int32_t profile) const;
    node_ptr popup_youkon(horizontal_t cell) const;
    node_ptr popup_kotodama(std::int32_t kotodama, horizontal_t cell) const;
    node_ptr popup_capture(gameid::RACE_ID race, horizontal_t cell) const;
    /// Puts out the cockpit's indicator 13.
    node_ptr clear_indicator13() const;
    /// A figure that appears for one motion.
    node_ptr satellite(gameid::RACE_ID race, const D3DXVECTOR3& position, float scale,
                       float facing, string_t motion, const puppet::face_ex& face, double total,
                       double fade_in, double fade_out) const;

    // The radar

    /// Makes the cockpit's radar, the first time, and shows it in `mode`.
    node_ptr radar(radar_mode mode) const;
    /// Marks these units as in sight, and no others.
    node_ptr marker(unit_set_t units) const;
    /// Forgets that these units were discovered.
    node_ptr reset_marker(unit_set_t units) const;
    /// Takes up a change of the `reveal` bits. With `keep_map` a revealed map stays so.
    node_ptr update_marker(bool keep_map) const;
    /// Sets the `reveal` bits.
    node_ptr update_markers(std::int32_t reveal_flags) const;
    node_ptr hide_marker(UNIT_ID unit, watch_t watched) const;
    /// While set, the marks of units that come into sight show a frame late.
    node_ptr marker_blind(bool blind) const;
    /// Keeps the unit's mark off the radar while `watched` lives, even if it is discovered.
    node_ptr add_radar_token(UNIT_ID unit, watch_t watched) const;
    node_ptr touch_radar(std::vector<stratum::grid_no> cells) const;
    /// Has the marks of a kind ping again.
    node_ptr clear_radar_flag(marker_kind_t kind) const;

    /// Writes the discovered units as the member "marker" of the open object.
    void save_markers(binary_writer_t& writer) const;
    unit_set_t load_markers(const tagged_value_t& stored) const;
    /// Starts the marks afresh from the units that are in sight.
    void remark(const unit_set_t& units, bool keep_map) const;

    // The log

    node_ptr log(std::uint64_t sort_key, wstring_t text) const;
    /// The line stays while `watched` lives. It is left out if `skip` is true by then.
    node_ptr log_unless(std::uint64_t sort_key, wstring_t text, watch_t watched,
                        std::shared_ptr<const bool> skip = {}) const;
    /// The whole history as plain text.
    std::u16string write_log() const;

    // Panels and gauges. An `actor_id` is the id of the look whose portrait is shown.

    node_ptr set_pc_hp(double hp, double max_hp, bool immediate) const;
    node_ptr set_pc_level(std::int32_t level) const;
    node_ptr set_pc_portrait(std::int32_t actor_id) const;
    node_ptr set_mp(std::int32_t mp, std::int32_t max_mp) const;
    node_ptr mp_flash(std::int32_t pip) const;
    /// Also has the unit look hungry, or no longer so.
    node_ptr set_tp(UNIT_ID unit, std::int32_t tp, std::int32_t max_tp, bool restart) const;
    node_ptr set_dp(std::int32_t dp, bool immediate) const;
    node_ptr add_valet_cockpit(UNIT_ID unit, std::int32_t actor_id, std::int32_t level, double hp,
                               double max_hp, std::int32_t order, bool trailing) const;
    node_ptr set_valet_hp(UNIT_ID unit, double hp, double max_hp) const;
    node_ptr set_valet_hp_of_actor(std::int32_t actor_id, double hp, double max_hp) const;
    node_ptr set_valet_level(UNIT_ID unit, std::int32_t level) const;
    node_ptr set_valet_level_of_actor(std::int32_t actor_id, std::int32_t level) const;
    node_ptr relocate_valets() const;
    /// A caption shows while `link` is held.
    node_ptr caption(wstring_t title, token_t link, bool wide) const;
    node_ptr caption2(wstring_t title, wstring_t subtitle, token_t link) const;

    // States of the whole screen

    node_ptr scope(std::int32_t size, watch_t keeper, bool visible) const;
    node_ptr loss(bool on, bool immediate) const;
    /// Sets the darkness that one source asks for; the strongest shows.
    node_ptr dark(std::int32_t source, float level) const;
    node_ptr alert(bool on) const;
    node_ptr anacoustic(bool on) const;
    node_ptr miasma(std::int32_t level, bool immediate) const;

private:
    std::shared_ptr<implement_t> implement_;
};

/// The follower that was connected last, of those that still follow.
connection_t newest_connection();
/// Where the figure that answers for a unit runs to when the unit on `area` is struck facing
/// `direction`, in cells.
grid_point_t support_stand_point(const grid_rect_t& area, dir_t direction);
/// Where a follower stands when its leader is on `cell` and faces `direction`.
grid_point_t beside_cell(dir_t direction, horizontal_t cell);

} // namespace pellmar::Interface
