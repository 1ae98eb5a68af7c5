#pragma once

#include "battle/logic/ai_record.h"
#include "battle/unit/unit.h"

namespace pellmar::battle::unit {

/// What a watchful unit makes of its surroundings.
enum class reaction : int { none = 0, sensed = 1, lost = 2 };

/// How a unit with `passive::watches` hides when an opponent comes near.
struct watch_state_t {
    bool enabled = false;
    bool fresh = false;       ///< Just placed: it senses at once, even before the battle begins.
    bool registered = false;  ///< It is among the battle's watchers.
    double shown_value = 1.0; ///< How much of it shows, as its actor was last told.
    token_t token;            ///< Of the present hiding; empty while it is shown.
};

/// A unit that the AI drives.
class npc_unit_t : public unit_t {
public:
    class complete_resist_passives_t;

    npc_ptr shared_self() { return std::static_pointer_cast<npc_unit_t>(shared_from_this()); }

    /// Made on first use.
    logic::ai_t& get_ai() const;
    logic::log_t& get_logic_log() const override { return get_ai(); }
    std::vector<stratum::grid_no> ai_route() const override;
    /// Made on first use, with the disguise that its passives give it.
    logic::lurk_record_t& lurk_record() const;
    /// The stream for judging whether to heal, made on first use.
    xorshift64_t& extra_stream() const;
    /// Starts that stream afresh from the unit's seeds.
    void seed_extra_stream() const;

    /// What its family knows about who resists what; null when its row has no family. The class
    /// is in complete_resist.h.
    std::shared_ptr<complete_resist_passives_t> complete_resist_passives() const;

    bool is_hidden() const override { return watch.enabled && get_ai().hidden; }
    bool is_present() const override { return !is_hidden(); }

    /// Enters a watchful unit among the battle's watchers, once.
    void register_watch();
    /// Looks around. With `forced` it gives up hiding as soon as it senses nobody.
    reaction react(bool forced);
    /// How much of it shows while it hides.
    virtual double react_value() const { return 0.0; }

    /// Reacts, and hides or shows as that asks: -1 when it hides, 1 when it shows, else 0.
    int reaction_step(order_list_t& orders, bool forced, const unit_t* observer);
    /// The same, forced, as part of a skill's presentation.
    int reaction_step_sub(act::action_t& action);

    watch_state_t watch;
    /// Counts it as shown whatever `is_present` answers; an end of a hug clears it, and the
    /// cells that its watch meddles with are read only while it or `is_present` holds.
    bool shown = false;

protected:
    explicit npc_unit_t(const creation_t& creation);

    /// The last step of a kind's construction, when its passives can be asked.
    void begin_watching();
    virtual bool senses_opponent() { return false; }
    /// The sight that enemies and companions have.
    sight_t configured_sight() const;

private:
    friend creation_t;

    void store_logic(binary_writer_t& writer) const override;

    mutable std::shared_ptr<logic::ai_t> ai_;
    mutable std::shared_ptr<complete_resist_passives_t> resist_group_;
};

} // namespace pellmar::battle::unit
