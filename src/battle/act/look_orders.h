#pragma once

#include "battle/act/footer_value.h"
#include "battle/act/order.h"
#include "battle/act/suborder.h"
#include "battle/interface/types.h"
#include "battle/stratum/grid.h"
#include "corex/basic_string.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

// The small orders that change how the field looks without moving anyone: an actor's look, pose,
// badges, auras and fades; the radar's markers, footers, item pop-ups and the scope; spoken lines,
// sounds and log lines; and the states of the whole screen. Each queues its nodes after the anchor
// that the order rule gives it; all but the markers and the end of a hug return that anchor, so
// they cost the chain of their units no time.

namespace pellmar::sound {
struct voice_t;
}

namespace pellmar::battle::act {

/// Who the order is bound to, and where its nodes start (see `toppable_t`).
struct placement_t {
    serial_t target = 0;
    std::vector<serial_t> targets;
    bool chain = false;
    bool second = true;

    /// After the unit's nodes so far, on the second driver or the main one.
    static placement_t unit(serial_t unit, bool second);
    /// After the listed units' nodes so far.
    static placement_t list(std::vector<serial_t> units, bool second);
    /// After nothing in particular, on the second driver, or after all of the main one.
    static placement_t none(bool second);
    /// After the unit's previous order of the sequence, which waits for what this returns.
    static placement_t chained(serial_t unit);
    static placement_t chained(std::vector<serial_t> units);
};

/// The order that the placement describes, with nothing of its own yet.
class placed_t : public toppable_t {
public:
    explicit placed_t(const placement_t& place);
};

// An actor's look

/// A unit's actor takes on a new look, by default with the transformation's show.
class modify_actor_t : public placed_t, public has_target_t {
public:
    using placed_t::placed_t;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    serial_t subject = 0;
    stratum::grid_rect_t subject_area;
    bool force = true; ///< Shows the transformation even while the actor is busy.
    std::int32_t shape = 0;
    float shape_a = 1.0f; ///< The mutant's scale.
    float shape_b = 1.0f; ///< The shrink scale: a shrunk figure is drawn that much smaller.
    bool shape_flag = false;
    bool plain = false; ///< Without the show.
    bool fast = false;  ///< With the shortest waits.
    Interface::marker_kind_t marker = 0;
    footer_value_t footer; ///< A name wins over the hit points.
};

/// A pose that stays on the actor while a passive lasts.
class set_passive_t : public placed_t, public has_target_t {
public:
    using placed_t::placed_t;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    std::int32_t pose = 0;
    bool on = true;
    bool restart = false; ///< Begins a pose anew that runs already.
};

/// The badges and effects of a unit's conditions.
class actor_condition_t : public placed_t, public has_target_t {
public:
    using placed_t::placed_t;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    std::vector<std::int32_t> conditions;
    std::vector<Interface::aura_entry_t> condition_extras;
};

class change_aura_t : public placed_t, public has_target_t {
public:
    using placed_t::placed_t;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    std::int32_t aura = 0; ///< 1 to 21.
    float aura_a = 1.0f;
    float aura_b = 1.0f;
    bool on = true;
};

/// A white flash on the unit.
class flash_unit_t : public placed_t, public has_target_t {
public:
    using placed_t::placed_t;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;
};

/// A unit that was held lets go: it stands on `cell`, faces `direction`, and then the hold ends.
class end_hug_t : public placed_t, public has_target_t {
public:
    using placed_t::placed_t;

    /// Returns the end of the hold.
    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    horizontal_t cell{};
    stratum::dir_t direction = 0;
};

/// Fades an actor out, down to `level`, while `watch` lives.
class hide_t : public placed_t {
public:
    using placed_t::placed_t;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    std::weak_ptr<const void> watch;
    double level = 0.0;
    serial_t unit = 0;
    std::int32_t priority = 0;
    bool option_a = false;
    bool option_b = false;
};

/// Shows an actor while `watch` lives, against the requests that hide it.
class show_t : public placed_t {
public:
    using placed_t::placed_t;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    std::weak_ptr<const void> watch;
    serial_t unit = 0;
    std::int32_t priority = 0;
    bool option_a = false;
    bool option_b = false;
};

/// Several actors fade out at once; one whose watched object is gone is left as it is.
class hides_t : public placed_t {
public:
    struct entry_t {
        std::weak_ptr<const void> watch;
        double level = 0.0;
        serial_t unit = 0;
    };

    using placed_t::placed_t;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    std::vector<entry_t> entries;
    bool option_b = false;
};

/// One "btSingly" effect, from an area onto a unit, `delay` seconds on.
class singly_od : public placed_t {
public:
    using placed_t::placed_t;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    std::int32_t number = 0;
    stratum::grid_rect_t origin;
    serial_t unit = 0;
    stratum::grid_rect_t target_area;
    double delay = 0.0;
};

// Markers, footers, pop-ups and the scope

/// Refreshes the radar's marks of these units.
class marker_t : public placed_t {
public:
    using placed_t::placed_t;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    std::set<serial_t> units;
};

/// The switch that every actor's marker reads: true hides the marks.
class marker_blind_t : public placed_t {
public:
    using placed_t::placed_t;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    bool blind = false;
};

/// Takes up a new marker mode, when one is set, and refreshes every actor's marker.
class upd_marker_t : public placed_t {
public:
    using placed_t::placed_t;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    bool set_mode = false;
    std::int32_t mode = 0;
    bool keep_radar = false; ///< A mode switched off leaves the radar's marked cells.
};

class footer_t : public placed_t, public has_target_t {
public:
    using placed_t::placed_t;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    wstring_t text;
};

/// An item's icon pops up over a cell.
class pop_item_t : public placed_t {
public:
    using placed_t::placed_t;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    std::int32_t item = 0;
    horizontal_t cell{};
    bool second_style = false;
};

/// The same pop-up at moment N of an action (a `timing_kind`).
template <int N>
class burn_item_t final : public timing_suborder_t {
public:
    burn_item_t() : timing_suborder_t(N) {}

    void issue_at(Interface::interface_t& face, const anchor_t& at) override;

    std::int32_t second_style = 0;
    horizontal_t cell{};
    std::int32_t item = 0;
};

/// The cockpit's scope display, for as long as `subject` lives.
class scope_t : public placed_t {
public:
    using placed_t::placed_t;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    std::int32_t unit = 0;
    std::weak_ptr<const void> subject; ///< Not kept alive by the order.
    bool flag = false;
};

// Speech, sound and the log

/// A unit's spoken line.
class speak_t : public placed_t {
public:
    using placed_t::placed_t;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    std::shared_ptr<std::vector<sound::voice_t>> voices;
};

/// A sound and voices, which start together; either may be left empty.
class se_speak_t : public placed_t, public has_target_t {
public:
    using placed_t::placed_t;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    wstring_t se_name;
    std::vector<sound::voice_t> voice_list;
};

/// A line of the battle log, `delay` seconds on.
class log_t : public placed_t {
public:
    /// With the serial of the action that is current.
    log_t(const placement_t& place, wstring_t text, double delay = 0.0);
    /// Handing the line `owner`, which keeps a line without words.
    log_t(const placement_t& place, wstring_t text, std::weak_ptr<const void> owner,
          double delay = 0.0);

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    std::uint64_t serial = 0; ///< The `action_counter` when it was made.
    wstring_t log_text;
    std::weak_ptr<const void> owner;
    double delay = 0.0;
};

// The whole screen

class show_alert_t : public placed_t {
public:
    using placed_t::placed_t;
    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;
    bool on = false;
};

class show_anacoustic_t : public placed_t {
public:
    using placed_t::placed_t;
    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;
    bool on = false;
};

class show_loss_t : public placed_t {
public:
    using placed_t::placed_t;
    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;
    bool on = false;
};

/// The darkening of one source; a level of 0 or less takes it away.
class show_dark_t : public placed_t {
public:
    using placed_t::placed_t;
    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;
    float level = 0.0f;
    std::int32_t key = 1;
};

/// The floor's music comes back after time has stood still.
class restore_the_world_t : public placed_t {
public:
    using placed_t::placed_t;
    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;
};

} // namespace pellmar::battle::act
