#pragma once

#include "battle/logic/range_key.h"
#include "battle/stratum/direction.h"
#include "battle/unit/flags.h"
#include "battle/unit/object.h"
#include "corex/random.h"
#include "data/info/learning.h"
#include "data/passive/condition_table.h"
#include "data/state/level_state.h"

#include <optional>

namespace pellmar::battle::unit {

struct advance_conditions_result_t;

struct sight_t {
    std::int32_t range = 0;
    bool blind = false;

    bool operator==(const sight_t&) const = default;
};

/// The skill that a unit attacks with at its level.
struct attack_band_t {
    std::int32_t skill_id = 0;
    const info::skillinf_t* row = nullptr; ///< May be missing.
    std::int32_t range_id = logic::range_id::adjacent;
};

/// How a unit's basic attack is aimed.
struct basic_attack_t {
    bool widen = false;
    logic::range_key_t key;
    std::int32_t area_id = 0;
    bool by_weapon = false; ///< A weapon has replaced the range of the attack band.
};

/// The skills that the AI chooses from.
struct usable_skill_list_t {
    info::skill_list_t skills;
    std::int32_t reach = 0; ///< Of the one that reaches farthest, in cells.
};

/// A unit's part in a hold; see `hug_t`.
enum class hold_state : int { carrying = -1, free = 0, carried = 1 };

/// An object that fights. What it can be asked beyond this is in free functions: see
/// passive_queries.h, eligibility.h, hug.h and chain.h.
class unit_t : public object_t {
public:
    ~unit_t() override;

    unit_ptr shared_self() { return std::static_pointer_cast<unit_t>(shared_from_this()); }

    bool is_player() const { return flags.is_player(); }
    bool is_companion() const { return flags.is_companion(); }
    bool is_bogey() const { return flags.is_bogey(); }
    bool is_boss() const { return flags.is_boss(); }
    bool in_party() const { return flags.in_party(); }
    bool is_hostile() const { return flags.is_hostile(); }

    // Level

    virtual const data::level_state_t& level_state() const = 0;
    std::int32_t level() const { return level_state().level; }
    std::int32_t highest_level() const { return level_state().best_level; }
    virtual std::int32_t level_cap() const = 0;
    /// Does nothing to the player, whose level goes through `set_party_level`.
    virtual info::level_result_t set_level(std::int32_t /*level*/) { return {}; }
    virtual info::level_result_t add_exp(std::int32_t /*amount*/) { return {}; }
    /// Fits the experience to the level; with `reset`, to the level's start.
    virtual void normalize_exp(bool /*reset*/) {}
    virtual std::int32_t youriki_rank() const { return 0; }

    // Hit points

    /// As stored: a party unit's may be far above its maximum. See `capped_value`.
    virtual double hp() const = 0;
    virtual double max_hp() const { return stat_max_hp(); }
    /// The maximum that its statistics give, which an enemy can be healed beyond.
    virtual double stat_max_hp() const { return total_stats()[info::stat::max_hp]; }
    bool is_alive() const { return hp() >= 1.0; }
    /// The smaller of `limit` and its hit points; 0 when it has fallen.
    double clamp_to_hp(double limit) const;
    /// Its hit points as they are shown.
    double capped_value() const { return clamp_to_hp(max_hp()); }
    /// With `clamp` a gain stops at `cap`. True when it now has more than `cap`.
    virtual bool set_hp_capped(double hp, bool clamp, double cap) = 0;
    bool set_hp(double hp, bool clamp = false) { return set_hp_capped(hp, clamp, max_hp()); }
    virtual bool is_in_pinch() const;

    /// Adds to the fraction of a hit point that it is gaining or losing. A change of sign
    /// forgets what there was.
    void add_general(std::int32_t amount);
    /// Takes the whole hit points out of that fraction.
    std::int32_t take_general_points();

    // Statistics

    /// What its row, level and transformation give, before any bonus.
    const info::stats_t& compute_stat_block() const;
    virtual info::stats_t passive_stat_bonus(const info::stats_t& base) const;
    virtual info::stats_t equipment_bonus_for(const info::stats_t& /*base*/) const { return {}; }
    info::stats_t equipment_bonus() const { return equipment_bonus_for(compute_stat_block()); }
    /// With both bonuses; the maximum of hit points is at least 1.
    info::stats_t total_stats() const;

    std::int32_t race_id() const { return row().race_id; }
    /// The element of its attacks: its weapon's, if it wears one.
    virtual std::int32_t effective_race_id() const { return race_id(); }
    virtual sight_t sight() const = 0;

    // Skills. The references last until `drop_caches`.

    /// The skills and passive skills that it has learned.
    const info::skill_list_t& skills() const;
    const usable_skill_list_t& usable_skills() const;
    attack_band_t attack_band() const;
    virtual basic_attack_t basic_attack() const;
    virtual bool has_weapon() const { return false; }

    // Passives: its own, those of its conditions, and those that the floor appends.

    bool has_passive(info::passive kind) const;
    /// The rows that apply, each as often as it does, source by source.
    std::vector<const info::passiveinf_t*> passives(info::passive kind) const;
    /// Shows the same rows until `accept` answers true, and tells whether it did.
    bool any_passive(info::passive kind, const data::passive_visitor_t& accept) const;
    /// Each row once, with its count, in the order of the table.
    data::passive_counts_t collect_passives(info::passive kind) const;

    /// Its own alone. The reference lasts until anything about the unit changes.
    virtual const data::passive_table_t& passive_sources() const = 0;
    const std::shared_ptr<const data::append_conditions_t>& append_conditions() const;

    // Conditions. Their operations are the table's.

    virtual const data::condition_table_t& conditions() const = 0;
    virtual data::condition_table_t& conditions_for_change() = 0;
    bool has_condition(std::int32_t id) const { return conditions().has(id); }
    /// Ascending, each once.
    std::vector<std::int32_t> collect_conditions() const { return conditions().ids(); }
    void copy_conditions_from(const unit_t& other);
    /// One turn passes for its conditions. The result is in advance_conditions.h.
    virtual advance_conditions_result_t advance_conditions();

    // Form

    /// Transforms it. True when anything changed.
    virtual bool set_data_row(const info::unitinf_t& row, bool mutant, bool shrunk);
    /// Forgets all that was worked out from its row, flags and level.
    virtual void drop_caches();

    /// Only an enemy can be: it passes for a thing on the floor until it is woken.
    virtual bool is_lurking() const { return false; }
    /// Scenery, or lurking.
    bool is_no_real_target() const { return row().scenery || is_lurking(); }
    /// The same, but for an explosive, which does act in the end.
    bool is_inert() const { return (row().scenery && !base_row().explosive) || is_lurking(); }

    bool is_shrunk() const { return shrunk_; }
    /// It has sensed an opponent and gone into hiding.
    virtual bool is_hidden() const { return false; }
    /// Shrunk or hidden, and not revealed: the rules pass it over. See meddling.h.
    bool is_concealed() const { return (shrunk_ || is_hidden()) && reveal_.expired(); }
    /// It is not concealed while anyone holds this.
    token_t reveal_token();

    // Holds and warps

    hold_state hold() const;
    bool is_in_hold() const { return hold() != hold_state::free; }
    /// Forgets its own end of a hold.
    void release_hold();
    /// Where it really is: during a pending warp, the area that it will return to.
    stratum::grid_rect_t effective_area() const;

    // Memory

    /// The player's `pc_t`, or anyone else's `ai_t`. Asking a const unit changes nothing in it.
    virtual logic::log_t& get_logic_log() const = 0;
    /// The `resting` of that record, which lapses when the unit is no longer slow.
    std::int32_t logic_mark() const;
    /// The stream that its skills' random aims are seeded from, made on first use.
    xorshift64_t& seed_stream() const;
    /// The cells of its planned path; none for the player.
    virtual std::vector<stratum::grid_no> ai_route() const { return {}; }

    bool can_voice(std::int32_t kind) const override;
    void store(binary_writer_t& writer) const override;
    bool relink(const serial_map_t& serials) override;

    unit_flags_t flags;
    stratum::dir_t dir;
    xorshift64_t seeds;   ///< What its streams begin from; never drawn from.
    std::int32_t general; ///< See `add_general`.
    /// While set, a companion may not knock units out of the player's reach.
    bool guard = false;

    std::shared_ptr<hug_t> hug;   ///< While it carries another unit.
    std::weak_ptr<hug_t> held_by; ///< While another unit carries it.
    std::vector<std::weak_ptr<logic::warping_t>> pending_warps;

protected:
    explicit unit_t(const creation_t& creation);

    /// Mirrors a transformation in `flag`, and tells whether that changed it.
    bool set_mutant_flag(std::uint32_t flag, bool on);
    /// For a party unit, whose conditions have come with it from the floor before.
    void adopt_form_of_conditions();
    /// Writes the record that it has, if it has made one, under its key.
    virtual void store_logic(binary_writer_t& writer) const = 0;

private:
    struct stat_cache_t {
        std::int32_t level;
        unit_flags_t flags;
        info::stats_t block;
    };

    data::passive_sources_t all_sources() const;

    bool shrunk_ = false;
    std::weak_ptr<int> reveal_;

    mutable std::optional<stat_cache_t> stat_cache_;
    mutable std::optional<info::skill_list_t> skills_;
    // Kept twice: without, and with, a passive that replaces the basic attack.
    mutable std::optional<usable_skill_list_t> usable_skills_[2];
    mutable std::optional<attack_band_t> attack_band_;
    mutable bool attack_band_replaced_ = false; ///< Whether the replacing passive made the band.
    mutable std::shared_ptr<const data::append_conditions_t> append_conditions_;
};

} // namespace pellmar::battle::unit
