#include "battle/unit/enemy_unit.h"

#include "battle/system.h"
#include "corex/formats/binary_writer.h"
#include "data/config/bt_config.h"
#include "data/info/ids.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/item/item_generation.h"
#include "data/state/dungeon.h"
#include "platform/clock.h"

namespace pellmar::battle::unit {

namespace {

/// A transformation, a boss or the party's side: none of them carries a found item.
constexpr std::uint32_t no_drop_flags =
    unit_flag::party_mutant | unit_flag::boss | unit_flag::mutant;

constexpr double hp_meaning_cap = 99999.0;

/// The share of hit points below which an enemy of `level` is in a pinch.
double pinch_ratio(std::int32_t level)
{
    const double first = btconfig_double(config::entry::enemy_pinch_ratio_first, 0.1);
    const double last = btconfig_double(config::entry::enemy_pinch_ratio_last, 0.4);
    if (first == last)
        return first;
    const double ratio = first + (level - 1) / 99.0 * (last - first);
    return std::clamp(ratio, std::min(first, last), std::max(first, last));
}

/// A number of steps that follows from the moment at which it is asked and from how often it
/// has been, so that bosses of one seed do not all act alike.
std::uint32_t reseed_steps()
{
    constexpr double step_seconds = 0.055;
    constexpr std::uint32_t spread = 13;
    static std::uint32_t asked = 0;
    const double moments = std::floor(platform::host_clock().seconds() / step_seconds);
    const auto moment = static_cast<std::uint64_t>(std::max(moments, 0.0));
    return static_cast<std::uint32_t>((moment + asked++) % spread);
}

std::int32_t take_row_amount(const info::skillinf_t& row, std::int32_t level)
{
    return data::cost_rule_t(row).compute(level);
}

} // namespace

enemy_unit_t::enemy_unit_t(const creation_t& creation, std::int32_t level)
    : npc_unit_t(creation)
{
    reseed();
    params_.base_level = level;
    params_.level.set_level(level, data::uncapped_level);
    params_.hp = unit_t::stat_max_hp();
    roll_carried_item();
    begin_watching();
}

enemy_unit_t::enemy_unit_t(const creation_t& creation, enemy_params_t params)
    : npc_unit_t(creation), params_(std::move(params))
{
    params_.level.fit_exp();
    // It comes back in the form that it had, transformation and all.
    const info::unitinf_t* row =
        params_.mutant_row != 0 ? info::find_unitinf(params_.mutant_row) : nullptr;
    set_data_row(row != nullptr ? *row : base_row(), flags.has(unit_flag::mutant),
                 has_condition(condition_id::shrink));
    begin_watching();
}

/// Only a boss draws its streams anew.
void enemy_unit_t::reseed()
{
    if (!is_boss())
        return;
    seeds.discard(reseed_steps());
    logic::ai_t& ai = get_ai();
    for (xorshift64_t* stream : {&ai.move_stream, &ai.pick_stream, &ai.order_stream, &ai.usage_stream})
        stream->discard(reseed_steps());
    if (ai.extra_stream)
        seed_extra_stream();
}

void enemy_unit_t::roll_carried_item()
{
    if (flags.has(no_drop_flags) || base_row().carries_nothing || row().scenery)
        return;
    xorshift32_t& engine = data::dungeon_stream(data::stream::drop);
    if (!engine.bernoulli(btconfig_float(config::entry::carried_item_chance, 0.0f)))
        return;
    const std::int32_t id =
        data::scan_config_thresholds(data::config_item_list::carried, engine);
    if (const info::unitinf_t* row = info::find_unitinf(id))
        params_.carried.push_back(make_carried_item(*row));
}

// What it carries

void enemy_unit_t::push_carried_front(data::item_t item)
{
    if (item.id == 0)
        return;
    if (item.is_equipment())
        item.wearer = 0;
    params_.carried.push_front(item);
}

bool enemy_unit_t::any_carried(const item_test_t& accept) const
{
    return std::any_of(params_.carried.begin(), params_.carried.end(), accept);
}

data::item_t enemy_unit_t::take_carried_if(const item_test_t& accept)
{
    const auto found = std::find_if(params_.carried.begin(), params_.carried.end(), accept);
    if (found == params_.carried.end())
        return {};
    const data::item_t item = *found;
    params_.carried.erase(found);
    return item;
}

std::deque<data::item_t> enemy_unit_t::take_all_carried()
{
    return std::exchange(params_.carried, {});
}

std::int32_t enemy_unit_t::money_for(const info::skillinf_t* row) const
{
    if (params_.money)
        return std::max(0, *params_.money);
    if (row != nullptr && row->type == info::action_type::take)
        return take_row_amount(*row, level());
    return 0;
}

std::int32_t enemy_unit_t::add_money(std::int32_t amount)
{
    const std::int32_t current = params_.money ? std::max(0, *params_.money) : 0;
    const std::int64_t sum = amount >= 0 ? std::int64_t{current} + amount : current;
    const auto next = static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX));
    if (next <= current)
        return 0;
    params_.money = next;
    return next - current;
}

std::int32_t enemy_unit_t::take_money(const info::skillinf_t& row, std::int32_t amount)
{
    if (row.type != info::action_type::take)
        return 0;
    const std::int32_t bound = take_row_amount(row, level());
    const std::int32_t current = money_for(&row);
    const std::int32_t taken = std::min(std::max(amount, 0), bound);
    const std::int32_t left = std::max(0, current - taken);
    if (current - left <= 0)
        return 0;
    params_.money = left;
    return current - left;
}

std::int32_t enemy_unit_t::take_all_money()
{
    if (!params_.money || *params_.money <= 0)
        return 0;
    return std::exchange(*params_.money, 0);
}

// Level and hit points

info::level_result_t enemy_unit_t::set_level(std::int32_t level)
{
    const std::int32_t old = params_.level.level;
    if (level == old)
        return {};
    const info::level_result_t result =
        params_.level.set_level(level, data::uncapped_level, level < old);
    params_.base_level = wrapping_add(params_.base_level, wrapping_sub(params_.level.level, old));
    if (result.kind == info::level_change::new_best)
        drop_caches();
    return result;
}

double enemy_unit_t::max_hp() const
{
    if (row().scenery)
        return row().explosive ? 1.0 : unit_t::stat_max_hp();
    // Healed beyond what its statistics give, it keeps that as its maximum.
    return std::max(unit_t::stat_max_hp(), params_.hp);
}

double enemy_unit_t::stat_max_hp() const
{
    return row().explosive ? 1.0 : unit_t::stat_max_hp();
}

bool enemy_unit_t::set_hp_capped(double hp, bool clamp, double cap)
{
    if (hp >= hp_meaning_cap)
        hp = cap;
    if (clamp && hp > params_.hp && !row().explosive) {
        params_.hp = std::min(cap, hp);
        return false;
    }
    params_.hp = hp;
    return hp > cap;
}

bool enemy_unit_t::is_in_pinch() const
{
    if (is_boss())
        return unit_t::is_in_pinch();
    if (hp() < 1.0)
        return true;
    const double maximum = std::max(1.0, max_hp());
    return std::min(hp(), maximum) / maximum <= pinch_ratio(level());
}

bool enemy_unit_t::is_lurking() const
{
    return has_condition(condition_id::lurking);
}

// Form

const data::passive_table_t& enemy_unit_t::passive_sources() const
{
    if (!passives_)
        passives_ = data::unit_passive_table(row(), skills(), flags.is_mutant());
    return *passives_;
}

bool enemy_unit_t::set_data_row(const info::unitinf_t& row, bool mutant, bool shrunk)
{
    const bool row_changed = unit_t::set_data_row(row, mutant, shrunk);
    const bool flag_changed = set_mutant_flag(unit_flag::mutant, mutant);
    if (!row_changed && !flag_changed)
        return false;
    params_.mutant_row = base_id() == info_id() ? 0 : info_id();
    return true;
}

void enemy_unit_t::drop_caches()
{
    passives_.reset();
    unit_t::drop_caches();
}

void enemy_unit_t::store(binary_writer_t& writer) const
{
    unit_t::store(writer);
    writer.put_binary("npc", params_.encode());
}

} // namespace pellmar::battle::unit
