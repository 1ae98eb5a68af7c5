#include "battle/logic/activation_roll.h"

#include "battle/logic/area_geometry.h"
#include "battle/system.h"
#include "battle/unit/unit.h"
#include "data/info/learning.h"
#include "data/state/game_data.h"
#include "data/state/party.h"
#include "data/state/script_values.h"

#include <cmath>
#include <map>

namespace pellmar::battle::logic {
namespace {

/// What the passives of one key have rolled.
struct key_stream_t {
    std::int32_t last_stamp = 0;
    xorshift64_t engine;
};

/// The seed of the passives' streams: the script's last two seed integers, or a fixed one.
xorshift64_t seeded_engine(std::uint32_t key)
{
    const auto low = static_cast<std::uint32_t>(data::get_ivalue(data::ivalue::seed_3)) ^ key;
    const auto high = static_cast<std::uint32_t>(data::get_ivalue(data::ivalue::seed_2));
    if (low == 0 && high == 0)
        return xorshift64_t(key ^ 0x159A55E5u, 0x075BCD15u);
    return xorshift64_t(low, high);
}

/// What lasts from roll to roll, until the game data is reset.
struct roll_memory_t {
    std::map<std::int32_t, key_stream_t> streams;
    std::int32_t stamp = 0;
    std::int32_t counter = 0;
    std::optional<xorshift64_t> shuffle;

    roll_memory_t()
    {
        data::add_reset_listener([this](data::reset_scope) {
            streams.clear();
            shuffle.reset();
        });
    }

    std::int32_t next_stamp()
    {
        counter = counter == -1 ? 1 : counter + 1;
        return counter;
    }

    xorshift64_t& shuffle_engine()
    {
        if (!shuffle)
            shuffle = seeded_engine(0);
        return *shuffle;
    }
};

roll_memory_t& memory()
{
    static roll_memory_t instance;
    return instance;
}

/// Three or more visible opponents of the party close by, or one transformed.
bool in_crowd(const unit_t& unit)
{
    constexpr std::int32_t crowd_distance = 3;
    constexpr int crowd_size = 3;
    int counted = 0;
    for (const unit_ptr& other : unit.system().units) {
        if (!other || !other->is_hostile() || other->row().scenery || other->is_concealed() ||
            other->is_lurking() || area_distance(unit.area(), other->area()) > crowd_distance)
            continue;
        if (other->flags.has(unit_flag::any_mutant) || ++counted == crowd_size)
            return true;
    }
    return false;
}

bool is_boss_floor(const system_t& system)
{
    return system.floor_info.kind() == info::floor_kind::boss;
}

} // namespace

void begin_roll_stamp()
{
    roll_memory_t& rolls = memory();
    rolls.stamp = rolls.next_stamp();
}

activation_roll_t::activation_roll_t(system_t& system, const unit_t& unit, std::int32_t key,
                                     std::array<std::int32_t, 3> rates, double chance)
    : system(system), unit(unit), rates(rates), chance(chance),
      multiplier(std::numeric_limits<double>::quiet_NaN())
{
    if (chance <= 0 || !system.progress.setup_ended) {
        state = fails;
        return;
    }
    roll_memory_t& rolls = memory();
    if (rolls.stamp == 0)
        rolls.stamp = rolls.next_stamp();
    const auto [stream, made] = rolls.streams.try_emplace(key);
    if (made) {
        stream->second.engine = seeded_engine(static_cast<std::uint32_t>(key));
    } else if (wrapping_sub(rolls.stamp, stream->second.last_stamp) <= 0) {
        state = fails;
        return;
    }
    stream->second.last_stamp = rolls.stamp;
    roll = stream->second.engine.canonical();

    if (chance >= roll) {
        state = passes;
        return;
    }
    const double full =
        chance * (rates[0] / 100.0) * (rates[1] / 100.0) * (rates[2] / 100.0);
    if (full < roll) {
        state = fails;
        return;
    }
    const bool crowd_known = rates[1] == 100 || is_boss_floor(system);
    if (rates[1] == 100)
        crowd_cache = not_applying;
    if (is_boss_floor(system))
        crowd_cache = applying;
    if (crowd_known) {
        resolve();
        state = multiplier >= roll ? passes : fails;
        return;
    }
    decide_pinch_and_mode();
    const double boosted =
        rates[1] / 100.0 * (factor(0, pinch_cache) * chance) * factor(2, mode_cache);
    state = boosted >= roll ? needs_boosts : fails;
}

double activation_roll_t::factor(std::size_t boost, std::int32_t cache) const
{
    return cache == applying ? rates[boost] / 100.0 : 1.0;
}

void activation_roll_t::decide_pinch_and_mode()
{
    if (pinch_cache == undecided)
        pinch_cache = rates[0] != 100 && unit.is_in_pinch() ? applying : not_applying;
    if (mode_cache == undecided)
        mode_cache = rates[2] != 100 && system.progress.passive_mode != 0 ? applying : not_applying;
}

void activation_roll_t::decide_crowd()
{
    if (crowd_cache != undecided)
        return;
    if (rates[1] == 100)
        crowd_cache = not_applying;
    else if (is_boss_floor(system))
        crowd_cache = applying;
    else
        crowd_cache = in_crowd(unit) ? applying : not_applying;
}

void activation_roll_t::resolve()
{
    if (!std::isnan(multiplier))
        return;
    decide_pinch_and_mode();
    decide_crowd();
    multiplier = factor(0, pinch_cache) * chance * factor(1, crowd_cache) * factor(2, mode_cache);
}

float record_rate(const info::passiveinf_t& row)
{
    // The first real of the row: the second means something else to some kinds, such as the
    // mode of a trap support.
    return row.amount;
}

bool passive_activates(const unit_t& unit, const info::passiveinf_t& row,
                       const passive_weight_t& weight)
{
    const std::int32_t key = row.source();
    activation_roll_t roll(unit.system(), unit, key, {row.subject, row.arg_a, row.arg_b},
                           weight(row));
    if (roll.state == activation_roll_t::fails)
        return false;
    if (!passive_source_open(unit.system(), unit, key).open)
        return false;
    if (roll.state == activation_roll_t::passes)
        return true;
    roll.resolve();
    return roll.multiplier >= roll.roll;
}

bool passive_triggers(const unit_t& unit, const info::passiveinf_t& row)
{
    return passive_activates(unit, row, record_rate);
}

passive_source_t passive_source_open(const system_t& system, const unit_t& unit,
                                     std::int32_t source)
{
    constexpr std::uint32_t partner_family = 0x13;
    if ((static_cast<std::uint32_t>(source) >> 24) != partner_family)
        return {};
    const bool open = data::passive_source_has(system.passive_key_table(), source, unit.info_id());
    return {open ? source : 0, open};
}

std::vector<SUPPORT::hit_support_passive_t>
collect_activated_passives(const unit_t& unit, info::passive kind, const passive_weight_t& weight)
{
    std::vector<SUPPORT::hit_support_passive_t> activated;
    if (!unit.has_passive(kind))
        return activated;
    unit.any_passive(kind, [&](const info::passiveinf_t& row) {
        if (passive_activates(unit, row, weight))
            activated.push_back({&row});
        return false;
    });
    if (activated.size() >= 2)
        Xorshift::shuffle(memory().shuffle_engine(), activated);
    return activated;
}

std::vector<SUPPORT::hit_support_passive_t> collect_activated_by_rate(const unit_t& unit,
                                                                      info::passive kind)
{
    return collect_activated_passives(unit, kind, record_rate);
}

} // namespace pellmar::battle::logic

namespace pellmar::battle {

const data::level_passive_map_t& system_t::passive_key_table() const
{
    const std::int32_t level = data::player_record().best_level;
    if (caches_.passive_key_level != level) {
        caches_.passive_keys = data::build_level_passive_map(level);
        caches_.passive_key_level = level;
    }
    return caches_.passive_keys;
}

const info::skill_list_t& system_t::level_passive_list() const
{
    const std::int32_t level = data::player_record().best_level;
    if (caches_.passive_list_level != level) {
        caches_.passive_list.clear();
        data::apply_passive_entries(caches_.passive_list, info::passive::partner_passive, level,
                                    false);
        caches_.passive_list_level = level;
    }
    return caches_.passive_list;
}

} // namespace pellmar::battle
