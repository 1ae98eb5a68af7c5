#pragma once

#include "battle/fwd.h"
#include "corex/random.h"
#include "data/info/passive_row.h"

#include <array>
#include <functional>
#include <span>
#include <vector>

/// Passives that work by chance: one roll for each key and stamp, and three boosts on the chance
/// (in a pinch, in a crowd of opponents, in the battle's mode).
namespace pellmar::battle::logic {

/// One roll of one passive.
struct activation_roll_t {
    /// How the roll stands.
    enum state_t : std::int32_t { fails = 0, needs_boosts = 1, passes = 2 };
    /// Whether a boost is decided, and whether it applies.
    enum boost_t : std::int32_t { undecided = 0, not_applying = 1, applying = 2 };

    /// Rolls at once; read `state` afterwards. `rates` are the three boosts in percent.
    activation_roll_t(system_t& system, const unit_t& unit, std::int32_t key,
                      std::array<std::int32_t, 3> rates, double chance);

    /// Works out `multiplier`, once.
    void resolve();

    system_t& system;
    const unit_t& unit;
    std::array<std::int32_t, 3> rates; ///< Pinch, crowd, mode; 100 changes nothing.
    double chance;
    std::int32_t state = needs_boosts;
    std::int32_t pinch_cache = undecided;
    std::int32_t crowd_cache = undecided;
    std::int32_t mode_cache = undecided;
    double multiplier;
    double roll = std::numeric_limits<double>::max();

private:
    void decide_pinch_and_mode();
    void decide_crowd();
    double factor(std::size_t boost, std::int32_t cache) const;
};

/// Makes the rolls from here on one event, in which each key rolls at most once. The skill
/// execution, the turn and the advance of conditions call it as they begin.
void begin_roll_stamp();

/// The chance of a passive row before its boosts.
using passive_weight_t = std::function<float(const info::passiveinf_t&)>;
/// The row's own chance, its `amount`.
float record_rate(const info::passiveinf_t& row);

/// Whether one row of the unit's works now.
bool passive_activates(const unit_t& unit, const info::passiveinf_t& row,
                       const passive_weight_t& weight);
/// The same with the row's own rate.
bool passive_triggers(const unit_t& unit, const info::passiveinf_t& row);

/// A support skill and whether the unit's current row may call on it.
struct passive_source_t {
    std::int32_t source = 0; ///< 0 when it is not open.
    bool open = false;
};
/// Only the partner's support skills can be open, and only to those whom the party's best level
/// lists for them.
passive_source_t passive_source_open(const system_t& system, const unit_t& unit,
                                     std::int32_t source);

namespace SUPPORT {
struct hit_support_passive_t {
    const info::passiveinf_t* record = nullptr;
};
using handler_t =
    std::function<bool(gameid::RACE_ID race, const info::passiveinf_t& record,
                       const info::skillinf_t& row, const hit_support_passive_t& element)>;

/// Offers the handler, in random order, the skills of the unit's working passives of the kind,
/// until it answers true. The race is that of the partner of the two main characters, or 0.
bool collect_hit_support(const unit_t& unit, info::passive kind, const handler_t& handler);
} // namespace SUPPORT

/// The working passives of one kind, in random order.
std::vector<SUPPORT::hit_support_passive_t>
collect_activated_passives(const unit_t& unit, info::passive kind, const passive_weight_t& weight);
std::vector<SUPPORT::hit_support_passive_t> collect_activated_by_rate(const unit_t& unit,
                                                                      info::passive kind);

/// Queues a support skill for the partner, after a hit within `context`. True when it did.
bool trigger_hit_support(unit_t& unit, info::passive kind, const use_context_t& context);
void queue_support(unit_t& unit, const use_context_t& context, gameid::RACE_ID race,
                   const info::skillinf_t& row);
/// The unit uses a support skill now, in the name of `source_id`, appending to `orders`.
void use_support_now(order_list_t& orders, unit_t& unit, std::int32_t source_id,
                     const info::skillinf_t& row);
/// Support of a moment outside a skill's use: the first working one is used now. True when one
/// was.
bool fire_support_now(order_list_t& orders, unit_t& unit, info::passive kind);

struct weighted_id_t {
    double weight = 0;
    std::int32_t id = 0;
};
/// One id, by weight; the last when the weights fall short. The list must not be empty.
std::int32_t weighted_pick(xorshift32_t& engine, std::span<const weighted_id_t> list);

} // namespace pellmar::battle::logic
