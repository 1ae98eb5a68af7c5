#pragma once

#include "battle/act/order.h"
#include "battle/interface/types.h"
#include "battle/stratum/grid.h"
#include "data/passive/passive_table.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <vector>

// What the rules note of every unit that an action touches, for the presentation to show later:
// where it stood and stands, what it lost or gained, whether it fell or was thrown into others,
// and what it may say.

namespace pellmar::battle::act {

class action_t;
struct pileup_t;
struct stage_t;
struct timing_t;
struct unit_t;

inline constexpr double no_double = std::numeric_limits<double>::quiet_NaN();

/// A member that stays behind when its owner is copied or moved: the copy starts afresh.
template <class T>
struct left_behind_t {
    left_behind_t() = default;
    left_behind_t(const left_behind_t&) {}
    left_behind_t(left_behind_t&&) noexcept {}
    left_behind_t& operator=(const left_behind_t&) { return *this; }
    left_behind_t& operator=(left_behind_t&&) noexcept { return *this; }

    T value{};
};

/// The change of a unit's hit points in one action, in HP.
struct hp_ex {
    hp_ex() = default;
    hp_ex(double before, double after, double reference, double total, bool saturate,
          std::int32_t kind)
        : before(before), after(after), reference(reference), total(total), saturate(saturate),
          kind(kind)
    {
    }
    hp_ex(double before, double after, double reference, double total)
        : hp_ex(before, after, reference, total, false, 0)
    {
    }

    /// The HP really lost or gained; the nominal amount when the change hit a bound or empties
    /// or fills the gauge whatever its size, but never less than the distance to the bound.
    static std::int32_t shown_value(const hp_ex& record);

    double before = no_double; ///< Before the first change; NaN until known.
    double after = 0.0;
    double reference = 0.0; ///< The maximum that the latest change was measured against.
    double total = 0.0;     ///< What was asked for; negative for damage.
    bool saturate = false;
    std::int32_t kind = 0; ///< Handed on to the footer.
};

/// The MP, TP or DP of a subject in one action. `first` has no value when the stat is unchanged.
struct stat_change_t {
    std::int32_t first = no_int_value;
    std::int32_t last = no_int_value;
    std::int32_t reference = 0;
    std::int32_t total = 0;

    bool changed() const { return first != no_int_value; }
    /// Notes one change from `before` to `after`, out of `reference`, of `change` asked for.
    void record(std::int32_t before, std::int32_t after, std::int32_t reference,
                std::int32_t change);
};

struct stat_changes_t {
    stat_change_t mp;
    stat_change_t tp;
    stat_change_t dp;
};

/// A unit thrown into another one by a knock-back: the hit unit and what the crash did to it.
struct crash_record_t {
    hp_ex hp;
    std::weak_ptr<pileup_t> pileup; ///< Whose crash time applies.
    serial_t id = 0;
    std::int32_t data_id = 0;
    const info::unitinf_t* row = nullptr;
    std::uint32_t flags = 0;
    stratum::grid_rect_t from;
    stratum::grid_rect_t to;
    stratum::dir_t dir = stratum::dir::none; ///< Of the crash.
    std::int32_t fate = 0;
    std::int32_t fate2 = 0;
    horizontal_t crash_cell = horizontal_t::none(); ///< What the unit is thrown against.
    bool bump = false; ///< It stops against that cell instead of passing it.
};

/// Whatever a part keeps of a participant between its passes over one action.
struct participant_cache_t {
    virtual ~participant_cache_t() = default;
};

/// What the rules use while they compute the action.
struct participant_scratch_t {
    std::int32_t first = 0;
    std::int32_t second = 0;
    bool flag = false;
};

namespace detail {

/// Who the unit is, as captured.
struct pre_unit_t {
    pre_unit_t() = default;
    explicit pre_unit_t(const unit::unit_t& unit);
    pre_unit_t(const pre_unit_t&) = default;
    pre_unit_t(pre_unit_t&&) = default;
    pre_unit_t& operator=(const pre_unit_t&) = default;
    pre_unit_t& operator=(pre_unit_t&&) = default;
    virtual ~pre_unit_t() = default;

    serial_t id = 0;
    std::int32_t data_id = 0; ///< Of the row in force: the unit's kind.
    const info::unitinf_t* row = nullptr;
    /// The unit's flag word. Bit 0: the player's character, whose gauges the cockpit shows;
    /// bit 1: a valet, with a panel of its own.
    std::uint32_t flags = 0;
    bool silent = false; ///< Plays no voice.
    bool veiled = false;
    bool veil_set = false;
    bool veiled_now = false; ///< Kept up to date by the rules during the action.
    bool hidden = false;
    bool hidden_set = false;
    bool concealed = false; ///< Hidden or veiled, and nothing reveals it.
    bool concealed_set = false;
};

} // namespace detail

/// Who the unit is, and where.
struct pre_unit_t : detail::pre_unit_t {
    pre_unit_t() = default;
    explicit pre_unit_t(const unit::unit_t& unit);

    virtual bool has_crash() const { return false; }

    stratum::grid_rect_t area;       ///< As captured.
    stratum::grid_rect_t shown_area; ///< Moved by the rules as the unit moves in the action.
    left_behind_t<std::unique_ptr<participant_cache_t>> cache;
    std::vector<std::int32_t> voice_codes; ///< The reactions that the rules chose.
    Interface::responses_t voice_options;  ///< Handed on with every voice of the unit.
    std::vector<std::int32_t> voice_candidates; ///< One of these is picked at random.
    left_behind_t<participant_scratch_t> scratch;
};

/// The areas of a unit that is relocated together with another.
struct rider_t {
    stratum::grid_rect_t area;
    stratum::grid_rect_t shown_area;
};

/// A further unit that shows a reaction.
struct unit_t : pre_unit_t {
    unit_t() = default;
    explicit unit_t(const unit::unit_t& unit);

    /// Shows the unit's result at its moment of the action; true when it showed something.
    virtual bool present_state(Interface::interface_t& face, stage_t& stage,
                               const timing_t& timing, action_t& action);
    /// Shows the unit's HP reaction after `anchor`, which then moves to its end. True when it
    /// showed something.
    virtual bool react(Interface::interface_t& face, anchor_t& anchor, action_t& action,
                       double delay);

    /// Notes one change of its hit points.
    void record_hp_change(double before, double after, double reference, double change,
                          std::int32_t kind);

    /// 1 when the unit is defeated; `no_int_value` when it leaves the floor without that.
    std::int32_t fate = 0;
    std::int32_t fate2 = 0; ///< Chooses the log line of a change that is no defeat.
    double peak = no_double;
    std::int32_t fate3 = 0; ///< Positive: the unit's state changes.
    std::shared_ptr<hp_ex> hp;
    double extra = 0.0; ///< Shown apart from the HP change; when positive, a reaction even without.
    std::map<serial_t, rider_t> riders;
    bool touched = false;
};

/// The acting unit of an action.
struct user_t : unit_t {
    user_t() = default;
    user_t(const unit::unit_t& unit, bool lingers, bool conditions_dirty,
           const info::skillinf_t& row);

    system_t* system = nullptr;
    stratum::dir_t settle_dir = stratum::dir::none; ///< Where it faces once the action is over.
    bool swapped = false; ///< It took the place of the unit it swapped with.
    std::int32_t warp_arg = 0;
    bool lingers = false;
    data::passive_counts_t passives; ///< Those that grow the skill's range, if it can grow.
    bool conditions_dirty = false;   ///< Its condition icons are refreshed before the action.
    std::vector<std::int32_t> conditions;
    std::vector<Interface::aura_entry_t> condition_extras;
    std::shared_ptr<const unit_t> keep;
};

/// Makes the user of an action.
user_t make_user(const unit::unit_t& unit, bool lingers, bool conditions_dirty,
                 const info::skillinf_t& row);

/// The part of a subject or a pile-up that other units may crash into.
struct pre_subject_t {
    virtual ~pre_subject_t() = default;

    stratum::dir_t dir = stratum::dir::none;
    std::unique_ptr<crash_record_t> crash; ///< When the unit was thrown into another.
    std::shared_ptr<pileup_t> next;        ///< The first pile-up of the chain behind it.
    bool chained = false;
    /// The participant that contains this part. It follows the participant when that is moved.
    pre_unit_t* owner = nullptr;

protected:
    explicit pre_subject_t(pre_unit_t* owner) : owner(owner) {}
    pre_subject_t(pre_subject_t&& other, pre_unit_t* owner) noexcept;
    pre_subject_t& operator=(pre_subject_t&& other) noexcept;
};

/// A unit that the action reached.
struct subject_t : unit_t, pre_subject_t {
    /// Of no unit yet: every field empty.
    subject_t() : pre_subject_t(this) {}
    explicit subject_t(const unit::unit_t& unit);
    subject_t(subject_t&& other) noexcept;
    subject_t& operator=(subject_t&& other) noexcept;

    bool has_crash() const override { return crash != nullptr; }
    bool present_state(Interface::interface_t& face, stage_t& stage, const timing_t& timing,
                       action_t& action) override;
    bool react(Interface::interface_t& face, anchor_t& anchor, action_t& action,
               double delay) override;

    bool hit_more_than_once() const { return hits > 1; }
    bool hit_more_than_twice() const { return hits > 2; }

    std::unique_ptr<stat_changes_t> stats;
    bool mark0 = false;
    bool skip = false;  ///< Not among the subjects that were hit again and again.
    bool quiet = false; ///< No "no effect" pop-up; its miss voice needs a forced voice.
    std::int32_t hits = 0; ///< At most 1 counts as no hit when nothing else was shown.
    std::int32_t alt_data_id = 0; ///< Who answers for it; speaks its miss voice too.
    serial_t support_unit = 0;    ///< That one, when it stands on the floor.
    bool alt_voice = false;
    bool critical = false;  ///< An attack hit it critically.
    bool reflected = false; ///< It turned an attack back on its user.
    std::int32_t knocked_out_hit = 0; ///< 1: a unit that cannot fall struck itself down.
    /// How it leaves the floor by a capture: a `capture_kind`, 0 when it was not captured.
    std::int32_t capture_kind = 0;
    bool valet_return = false; ///< A companion that was taken back.
    std::int32_t hide_marker = 0; ///< `no_int_value`: a removal hid it from view.

private:
    /// Presents one crash record `t` seconds after the anchor, beside the subject's reaction.
    void present_crash(Interface::interface_t& face, const anchor_t& anchor,
                       const crash_record_t& record, double t,
                       const stratum::grid_rect_t& position) const;
};

/// When a pile-up is hit, and by what.
struct crash_timing_t {
    double travel = 0.0; ///< Of the unit that hits it.
    double ratio = 1.0;  ///< The share of that travel done at the hit.
    double crash_time = 0.0; ///< After the reaction moment of the action.
    double start_at = 0.0;   ///< When it starts to move, likewise.
    std::unique_ptr<crash_record_t> crash;
};

/// A unit hit by another that was knocked into it, in a chain behind a subject.
struct pileup_t : pre_unit_t, pre_subject_t, crash_timing_t {
    pileup_t(const unit::unit_t& unit, stratum::dir_t dir, const stratum::grid_rect_t& from,
             const stratum::grid_rect_t& to, std::int32_t voice_code);
    pileup_t(pileup_t&& other) noexcept;
    pileup_t& operator=(pileup_t&& other) noexcept;

    bool has_crash() const override { return pre_subject_t::crash != nullptr; }
};

/// Queues what an HP change shows, and returns the node after which the unit's next nodes
/// follow. `record` may be null; `extra` is an amount shown apart from the main number.
anchor_t present_hp_change(Interface::interface_t& face, anchor_t anchor, serial_t unit,
                           std::uint32_t flags, const stratum::grid_rect_t& position,
                           const stratum::grid_rect_t& position2, const hp_ex* record,
                           bool popup_style, double extra);

/// What `pick_voices` works in.
struct voice_context_t {
    Interface::interface_t& face;
    stage_t& stage;
    action_t& action;
    const timing_t& timing;
};

/// Chooses the participant's voices and queues them at their moments; `start` is when the
/// impact voices begin.
void pick_voices(const voice_context_t& context, pre_unit_t& participant, double start);

} // namespace pellmar::battle::act
