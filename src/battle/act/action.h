#pragma once

#include "battle/act/order.h"
#include "battle/act/participants.h"
#include "battle/act/suborder.h"
#include "corex/basic_string.h"
#include "data/info/skill_row.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <variant>
#include <vector>

namespace pellmar::Interface {
class warp_t;
}

namespace pellmar::battle::logic {
struct thrown_item_t;
}

namespace pellmar::battle::act {

/// A step that a part's measure found for the user: the user's own motion follows it.
struct step_record_t {
    double start = 0.0;
    double time = 0.0;
    string_t motion;
    std::int32_t motion_class = 0;
};

/// The moments of one presented action, in seconds from the start of its stage. The builder, the
/// parts, the participants and the suborders read them, and some raise them.
struct timing_t {
    double t0 = 0.0;  ///< Where motion parts of mode 0x200 start.
    double t1 = 0.0;  ///< The impact.
    double t2 = 0.0;  ///< The end of the impact.
    double t3 = 0.0;  ///< The miss voice, and where motion parts start by default.
    double t4 = 0.0;
    double t5 = 0.0;  ///< The leap.
    double t6 = 0.0;  ///< The change of state.
    double t7 = 0.0;  ///< Where the end waits are counted from.
    double t8 = 0.0;  ///< The end of the user's motion; late log lines.
    double t9 = 0.0;
    double t10 = 0.0; ///< The leap's flight.
    bool stepped = false; ///< A step part plays; the user's motion gets time 0.
    std::shared_ptr<step_record_t> step;

    /// From the five markers of the user's motion.
    static timing_t from_markers(const std::array<double, 5>& markers);
};

/// A leap of the user through the air, onto a cell or out of the floor.
struct leap_record_t {
    virtual ~leap_record_t() = default;

    serial_t unit = 0;
    float distance = 0.0f; ///< In cells; it times the flight.
    horizontal_t from;
    horizontal_t to;
    horizontal_t land; ///< Where it ends up.
    token_t handle;    ///< Let go when the leap starts.
    float height = 0.0f; ///< Of the arc; 0.01 or less is none.
    float time_factor = 1.0f;
    double scale = 1.0; ///< Below 0.99 the landing is short.
    /// 0 lands on `land`; any other removes the actor at the end, 3 after a landing. Not 0: the
    /// motion's parts are measured; 1: its effects are launched.
    std::int32_t mode = 0;
    bool blur = false;
    wstring_t line; ///< For the log; empty for none.
};

/// What flies in place of a thrown unit: a "btEffect" row.
struct projectile_t {
    std::int32_t flags = 0;
    std::int32_t data_id = 0;
    std::int32_t effect_row = 0;
};

/// A unit thrown or carried by an action.
struct throw_record_t {
    /// A unit whose own actor flies, or a projectile; valueless shows no flight.
    using thrown_t = std::variant<serial_t, std::shared_ptr<const projectile_t>>;

    thrown_t thrown;
    std::int32_t timing = 0;
    std::int32_t arc_kind = 0; ///< 1 adds a random height to the flight.
    std::weak_ptr<const void> watch;
    token_t token; ///< Released at the end of the flight.
    horizontal_t target = horizontal_t::none();
    std::int32_t result = 0;
    wstring_t line; ///< Empty for no log line.
};

/// A unit whose state changes in the action, as the builder lists it.
struct state_record_t {
    state_record_t(const subject_t& subject, bool found);
    explicit state_record_t(const crash_record_t& crash);
    explicit state_record_t(const user_t& user);

    const unit_t* unit = nullptr; ///< Null for a partner record.
    serial_t id = 0;
    std::int32_t data_id = 0;
    const info::unitinf_t* row = nullptr;
    stratum::grid_rect_t area; ///< As presented.
    std::uint32_t flags = 0;
    /// `no_int_value`: nothing visible. 1 with any of the flag bits 8-15: a knock-out that the
    /// user remarks on.
    std::int32_t change = 0;
    std::int32_t change2 = 0;
    std::int32_t change3 = 0;
    bool late = false; ///< Its log lines wait for the end of the user's motion.
    std::shared_ptr<const unit_t> keep;
};

/// An item that a use sent flying from a unit onto the floor.
struct item_flight_t {
    enum kind_t : std::int32_t { intact = 0, broken = 1, partly_broken = 2 };

    std::shared_ptr<litem_t> item;
    horizontal_t cell{};
    std::shared_ptr<const void> token; ///< The item's actor shows once this is let go.
    kind_t kind = intact;
    wstring_t line; ///< What is told of the breaking.
};

/// The items that fly from one unit in a use.
struct item_drop_record_t {
    stratum::grid_point_t from{};
    stratum::grid_rect_t area;
    std::vector<item_flight_t> flights;
};

/// The order of one use of a skill: its participants, what the rules made of it, and the motion
/// that shows it. Its `enqueue` runs the act builder.
class action_t : public busiable_t {
public:
    /// `supporter` answers for the action, `forced_voice` plays miss voices regardless, and a
    /// `destination` makes the user warp there.
    action_t(const user_t& user, std::int32_t supporter, bool forced_voice,
             const std::shared_ptr<const logic::warping_t>& destination,
             std::uint8_t option_bits, const info::skillinf_t& skill, std::int32_t value2);

    void enqueue(sequence_t& seq) override;

    bool several_users() const { return user_count > 1; }

    system_t* system = nullptr;
    serial_t active_id = 0;
    stratum::grid_rect_t active_area{no_int_value, no_int_value, no_int_value, no_int_value};
    std::uint64_t serial = 0; ///< The `action_counter` when it was made.
    info::skillinf_t skill{};
    std::int32_t value2 = 0;
    /// Bit 0: the participants' voices 12 and 13 go to the impact; bit 1: 33 and 34 to `t8`.
    std::uint8_t option_bits = 0;
    user_t user;
    subject_list_t subjects;
    std::map<std::int32_t, pre_unit_t> followers; ///< Walk together with the user.
    std::vector<subject_t*> multi_hits;
    std::vector<subject_t*> supported;
    std::vector<state_record_t> changes;
    std::int32_t supporter_id = 0; ///< The look of the supporting figure; 0 for none.
    std::vector<serial_t> valets;  ///< Those that flash with the action.
    std::map<std::int32_t, unit_t> others;
    std::shared_ptr<Interface::warp_t> warp;
    std::int32_t motion_id = 0;
    stratum::grid_rect_t user_area0;
    std::unique_ptr<leap_record_t> leap;
    std::unique_ptr<std::vector<throw_record_t>> throws;
    std::int32_t user_count = 1;
    bool forced_voice = false;
    suborder_list_t suborders; ///< An entry may be null.
    double extra_wait = 0.0;
    std::map<serial_t, stratum::grid_rect_t> beam_targets; ///< Of the effect that reaches several.
    /// The units that turned the action back, once each, where they stood.
    std::map<serial_t, stratum::grid_rect_t> reflections;
    std::unique_ptr<std::vector<std::int32_t>> preloads;
    bool allow_group_focus = true; ///< False: the camera is not moved to the targets.
    bool react_at_user = false;    ///< Reactions and hit marks show on the user's areas.
    std::unique_ptr<std::vector<std::int32_t>> items;
    std::uintptr_t effect_extras = 0; ///< Handed to the effect launches by address.
    std::int32_t motion_serial = 0;
    bool guarded_any = false; ///< A target of an attack blocked it.
    double absorbed = 0.0;    ///< What the user drew from its targets.
    std::unique_ptr<item_drop_record_t> item_drop;

    // What the run of the use decided.

    /// 0 nothing happened, 1 only an effect on the floor, 2 something was affected, 3 an action
    /// went beyond a plain hit.
    std::int32_t outcome = 0;
    stratum::grid_rect_t target_area;       ///< Of the group that the use went for.
    std::vector<horizontal_t> covered_cells; ///< Its cells.
    std::vector<stratum::grid_no> marked_cells; ///< Those that the player's use covered.
    std::vector<serial_t> revealed_traps;
    std::vector<serial_t> removed_items; ///< Floor items that the use took away.
    bool forced_target = false; ///< Its target was given, not searched for.
    bool follow_up = false;     ///< An action asks whether the user flicks its weapon.
    std::vector<serial_t> kills; ///< The units that fell to the user's own death blow.
    std::vector<std::shared_ptr<logic::thrown_item_t>> thrown_items;

protected:
    /// Belongs to no battle: for a record whose participants are filled in by hand.
    action_t() = default;
};

/// Counts the uses of skills and the decisions of the AI. An action takes its serial from it,
/// and the log sorts its lines by that.
extern std::uint64_t action_counter;

/// Notes the battle's active player and its area; without one, none and the no-value area.
void capture_active_player(action_t& action, const system_t& system);

/// Shows an action: the act builder.
anchor_t build_sequence(action_t& action, sequence_t& seq);

/// The motion number of a skill row.
std::int32_t motion_of(const info::skillinf_t& skill);

/// What shows the user's warp of an action; empty without a destination.
std::shared_ptr<Interface::warp_t> make_warp_record(
    const user_t& user, std::int32_t value,
    const std::shared_ptr<const logic::warping_t>& destination);

} // namespace pellmar::battle::act
