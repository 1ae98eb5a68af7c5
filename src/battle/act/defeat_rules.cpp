// What a defeat brings in the rules: experience and levels, money, DP, the companions' counters,
// drops, the records of the dungeon and the conditions that the fallen pass on. Nothing here
// makes an order: each consequence goes to the sink.

#include "battle/act/defeat_rules.h"

#include "battle/defeat_drops.h"
#include "battle/floor_creation.h"
#include "battle/floor_items.h"
#include "battle/logic/actions/condition_giving.h"
#include "battle/logic/placement.h"
#include "battle/scaled_rates.h"
#include "battle/system.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "corex/numbers.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/drop_tables.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/item/item_generation.h"
#include "data/passive/condition_table.h"
#include "data/state/dungeon.h"
#include "data/state/game_data.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "data/valet/valets.h"
#include "data/valet/youriki.h"

#include <cmath>

namespace pellmar::battle::act {

namespace {

constexpr std::int32_t default_money_limit = 99999999;

xorshift32_t& defeat_stream()
{
    return data::dungeon_stream(data::stream::defeat_drop);
}

bool is_mutant_kind(const unit::unit_t& unit)
{
    return unit.flags.has(unit_flag::mutant | unit_flag::party_mutant);
}

/// A null unit is neither player nor companion.
bool in_party(const unit::unit_t* unit)
{
    return unit && unit->in_party();
}

/// Entries 21 to 24 of the configuration, read once.
struct exp_shares_t {
    double victor = btconfig_double(config::entry::exp_share_victor, 0.5);
    double player = btconfig_double(config::entry::exp_share_player, 0.5);
    double companions = btconfig_double(config::entry::exp_share_companions, 0.5);
    double absent = btconfig_double(config::entry::exp_share_absent, 0.5);
};

const exp_shares_t& exp_shares()
{
    static const exp_shares_t shares;
    return shares;
}

std::int32_t share_of(double y)
{
    return y <= 0.0 ? 0 : std::max(1, real_to_int(y));
}

/// Gives `n` experience to a unit of the party on the floor, and reports the gain and any level
/// change. The unit keeps its own record: the player's in the party's level, a companion's in
/// the party's valets.
void gain_exp(unit::unit_t& gainer, const unit::unit_t& defeated, std::int32_t n,
              const defeat_sink_t& sink, bool& first)
{
    if (n < 1)
        return;
    sink.experience(gainer, defeated, n);
    const std::int32_t cap = gainer.level_cap();
    if (gainer.level() >= cap)
        return;
    const std::int32_t previous = gainer.level();
    const std::int32_t best_before = gainer.highest_level();
    const info::level_result_t result = gainer.add_exp(n);
    if (result.kind == info::level_change::new_best && gainer.is_player())
        data::bump_revision();
    if (!result.changed())
        return;
    if (best_before < cap && gainer.highest_level() >= cap)
        gainer.normalize_exp(true);
    sink.level(gainer, defeated, result, previous, first);
    first = false;
}

void gain_player_exp(player_unit_t& player, const unit::unit_t& defeated, std::int32_t n,
                     const defeat_sink_t& sink, bool& first)
{
    gain_exp(player, defeated, n, sink, first);
}

void gain_companion_exp(valet_unit_t& companion, const unit::unit_t& defeated, std::int32_t n,
                        const defeat_sink_t& sink, bool& first)
{
    gain_exp(companion, defeated, n, sink, first);
}

/// What the unit's experience passives add to the factor of a defeat.
void add_exp_bonus(const unit::unit_t& unit, double& factor)
{
    for (const info::passiveinf_t* p : unit.passives(info::passive::experience_bonus))
        factor += p->amount;
}

void each_unit_exp_bonus(system_t& system, double& factor)
{
    system.companions.for_each([&factor](valet_unit_t& unit) { add_exp_bonus(unit, factor); });
}

/// An absent companion catches up on its best experience, without a word.
void gain_absent_exp(data::valet_t& valet, std::int32_t absent_share, std::int32_t share,
                     bool& first)
{
    const std::int32_t best = data::best_experience(valet.id);
    const std::int32_t stored = valet.state.exp;
    const std::int64_t target = std::min<std::int64_t>(std::int64_t{best} + absent_share,
                                                       std::int64_t{stored} + share);
    const auto gain = static_cast<std::int32_t>(std::max<std::int64_t>(1, target - stored));
    const std::int32_t cap = data::valet_max_level();
    if (valet.state.level >= cap)
        return;
    const std::int32_t best_before = valet.state.best_level;
    const std::int64_t sum = std::int64_t{stored} + gain;
    const info::level_result_t result =
        valet.state.set_exp(static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX)), cap);
    if (!result.changed())
        return;
    first = false;
    if (best_before < cap && valet.state.best_level >= cap)
        valet.state.fit_exp(true);
}

void roll_companion_counter(system_t& system, std::int32_t companion, unit::unit_t& defeated,
                            std::int32_t rolls, const defeat_sink_t& sink)
{
    std::int32_t sum = 0;
    for (std::int32_t i = 0; i < rolls; ++i) {
        const std::int32_t kind = youriki_drop(system, companion, defeated, false);
        if (kind == drop_result::none)
            continue;
        const info::floorinf_t* reference = reference_floor(system, reference_kind::youriki);
        sum += reference ? reference->drop_counts[kind == drop_result::boss ? 1 : 0] : 1;
    }
    if (sum <= 0)
        return;
    sink.counter(companion, defeated, sum);
    data::add_valet_youriki(companion, sum);
}

/// A roll for the kind of every companion still standing.
void each_live_unit_roll(system_t& system, unit::unit_t& defeated, std::int32_t rolls,
                         const defeat_sink_t& sink)
{
    system.companions.for_each([&](valet_unit_t& companion) {
        if (companion.is_alive())
            roll_companion_counter(system, companion.base_id(), defeated, rolls, sink);
    });
}

/// The group of a unit kind: its id with the last digit 0.
std::int32_t group_of(std::int32_t id)
{
    return id / 10 * 10;
}

/// Whether `unit`, a boss, was the last of its group; the group counts once.
bool clears_group(system_t& system, const unit::unit_t& unit)
{
    const std::int32_t group = group_of(unit.row().id);
    std::set<std::int32_t>& cleared = system.population.dp_groups;
    if (cleared.contains(group))
        return false;
    for (const unit_ptr& other : system.units.all()) {
        if (other.get() != &unit && !other->in_party() && other->is_alive() &&
            group_of(other->row().id) == group)
            return false;
    }
    cleared.insert(group);
    return true;
}

void dp_reward_step(system_t& system, const unit::unit_t& defeated, const unit::unit_t* defeating,
                    const info::skillinf_t* row, const defeat_sink_t& sink)
{
    if (row && row->no_dp_reward)
        return;
    // Any unit of the other side: an ordinary one gives the plain reward.
    if (!defeated.is_hostile())
        return;
    if (defeating && !defeating->in_party())
        return;
    if (defeated.row().explosive || defeated.row().scenery)
        return;
    std::int32_t k = 0;
    if (is_mutant_kind(defeated))
        k = 1;
    else if (defeated.is_boss() && (!defeated.base_row().boss_as_species || clears_group(system, defeated)))
        k = 2;
    const std::int32_t amount = dp_reward(system, config::entry::dp_reward + k);
    if (amount != 0)
        sink.dp(amount);
}

horizontal_t record_cell(const system_t& system, const unit::unit_t& unit)
{
    const player_ptr player = system.active_player();
    const stratum::grid_rect_t area = player ? player->area() : unit.area();
    return {area.x0 + area.width() / 2, area.z0 + area.height() / 2};
}

/// Notes what the defeat leaves for the party's record: a kotodama, or else youkon.
void record_defeat(system_t& system, const unit::unit_t& unit, bool mutant)
{
    const std::int32_t cell = stratum::grid_index(record_cell(system, unit));
    if (const std::int32_t kotodama = kotodama_drop(system, unit.row().id, unit.is_boss());
        kotodama != 0) {
        data::dung2_for_change().kotodama_list.push_back({kotodama, cell});
        return;
    }
    const std::int32_t count = youkon_drop_count(system, youkon_drop(system, unit.is_boss(), mutant));
    for (std::int32_t i = 0; i < count; ++i)
        data::dung2_for_change().youkon_list.push_back(cell);
}

void drop_floor_object(system_t& system, unit::unit_t& defeated, dead_reason reason,
                       const defeat_sink_t& sink)
{
    if (reason == defeat_reason::no_rewards || defeated.row().explosive)
        return;
    xorshift32_t& stream = defeat_stream();
    if (!Xorshift::bernoulli(stream, btconfig_double(config::entry::scenery_drop_chance, 0.1)))
        return;
    const std::int32_t missile_weight = btconfig_int(config::entry::scenery_missile_weight, 1);
    const info::weighted_rows_t table =
        info::select_entries(info::drop_list::items, system.floor_info.level, system.difficulty.id);
    std::vector<weighted_entry_t> entries;
    std::vector<const info::unitinf_t*> rows;
    double total = 0.0;
    for (const info::weighted_row_t& entry : table.entries) {
        if (!entry.row->dropped_by_scenery)
            continue;
        double weight = entry.weight;
        if (entry.row->kind == info::unit_kind::missile)
            weight *= missile_weight;
        entries.push_back({weight, rows.size()});
        rows.push_back(entry.row);
        total += weight;
    }
    const std::uint64_t* pick = weighted_pick(stream, entries, total);
    if (!pick)
        return;
    present_put_item(defeated, found_item(system, *rows[*pick]), put_kind::drop, sink);
}

void mutant_drop(system_t& system, const unit::unit_t& unit, const defeat_sink_t& sink)
{
    if (unit.row().no_mutant_drop || !unit.flags.has(unit_flag::mutant))
        return;
    const std::int32_t stage = system.floor_info.row ? system.floor_info.row->stage_id : 0;
    const double chance = system.difficulty.mutant_drop_chances[info::stage_column(stage)];
    xorshift32_t& stream = defeat_stream();
    if (!Xorshift::bernoulli(stream, chance))
        return;
    const std::int32_t id = data::scan_config_thresholds(data::config_item_list::mutant, stream);
    if (const info::unitinf_t* row = id != 0 ? info::find_unitinf(id) : nullptr)
        present_put_item(unit, found_item(system, *row), put_kind::drop, sink);
}

/// What one unit received from a defeat.
struct received_t {
    unit_ptr unit;
    std::vector<std::int32_t> before;
    std::vector<const info::conditioninf_t*> records;
};
using received_map_t = std::map<serial_t, received_t>;

/// The condition of a parting passive goes to every unit made as its kind.
void apply_defeat_condition(system_t& system, const info::passiveinf_t& passive,
                            received_map_t& received)
{
    const info::conditioninf_t* condition = info::find_conditioninf(passive.subject);
    if (!condition)
        return;
    for (const unit_ptr& unit : system.units) {
        if (unit->base_id() != passive.arg_a)
            continue;
        const std::vector<std::int32_t> before = unit->collect_conditions();
        const logic::add_result_t added = logic::add_condition_to_unit(
            nullptr, *unit, *condition, 0, logic::duration_from_table, 0);
        if (!added.added || unit->collect_conditions() == before)
            continue;
        auto [at, fresh] = received.try_emplace(unit->serial(), received_t{unit, before, {}});
        at->second.records.push_back(condition);
    }
}

void apply_defeat_conditions(system_t& system, const unit::unit_t& defeated,
                             const defeat_sink_t& sink)
{
    received_map_t received;
    for (const info::passiveinf_t* passive : defeated.passives(info::passive::parting_condition))
        apply_defeat_condition(system, *passive, received);
    for (auto& [serial, entry] : received)
        sink.conditions(defeated, *entry.unit, entry.records, entry.before,
                        entry.unit->collect_conditions());
}

} // namespace

std::int32_t dp_reward(const system_t& system, int entry)
{
    return scaled_config_rate(system, entry);
}

double defeat_exp_value(const unit::unit_t& unit)
{
    const system_t& system = unit.system();
    if (system.difficulty.fixed_levels)
        return 0.0;
    const std::int32_t level = unit.level();
    // The level an enemy of this floor is made at: the floor's level with the difficulty's
    // offset for it, the offset table read by the floor level, as every other reader of the
    // table reads it. Its entries are offsets, so taking an entry alone as the level would weigh
    // every enemy against a level near 0.
    const std::int32_t floor_level =
        enemy_level(system, std::nullopt, level_mode::with_difficulty, unit.is_boss());
    const double base = unit.base_row().experience;
    if (std::isnan(base))
        return 0.0;
    const std::int32_t shift = unit.base_row().exp_halvings;
    const std::int64_t d = std::int64_t{level} - floor_level;
    double x = 0.0;
    if (d > 1) {
        const std::span<const info::levelinf_t> table = info::level_rows();
        // Without a level table the bonus of a level difference counts as 0.
        double bonus = 0.0;
        if (!table.empty())
            bonus = table[static_cast<std::size_t>(std::min<std::int64_t>(d, table.size() - 1))]
                        .experience_bonus;
        x = std::ceil(static_cast<double>(d) * base * 0.04 + base + bonus);
    } else {
        x = std::abs(base) + 1.0;
    }
    if (shift > 0)
        x = std::ldexp(x, -shift);
    if (base < 0)
        x = -x;
    x = std::floor(std::max(x, 1.0));
    switch (system.floor_info.dungeon) {
    case data::dungeon_kind::maze:
        x *= btconfig_double(config::entry::maze_exp_factor, 1.0);
        break;
    case data::dungeon_kind::solitude:
        x *= btconfig_double(config::entry::solitude_exp_factor, 1.0);
        break;
    default: break;
    }
    return x;
}

void share_exp(system_t& system, const unit::unit_t* defeating, const unit::unit_t& defeated,
               const defeat_sink_t& sink, double experience)
{
    const double x = experience * static_cast<double>(system.difficulty.experience_rate);
    if (!(x > 0.0))
        return;
    std::int32_t player_share = 0;
    std::int32_t companion_share = 0;
    std::int32_t absent_share = 0;
    if (defeated.flags.has(unit_flag::boss | unit_flag::mutant)) {
        player_share = companion_share = absent_share = std::max(1, real_to_int(x));
    } else {
        const exp_shares_t& shares = exp_shares();
        const bool by_player = defeating && defeating->is_player();
        const bool by_companion = defeating && defeating->is_companion();
        player_share = share_of(x * (by_player ? shares.victor : shares.player));
        companion_share = share_of(x * (by_companion ? shares.victor : shares.companions));
        absent_share = share_of(x * shares.absent);
    }
    bool first = true;
    if (const player_ptr player = system.active_player(); player && player->is_alive())
        gain_player_exp(*player, defeated, player_share, sink, first);
    // Every companion of the party's record; a guest, who is only lent, learns nothing.
    std::vector<std::int32_t> ids;
    for (const auto& [id, valet] : data::valet_map())
        ids.push_back(id);
    for (const std::int32_t id : ids) {
        data::valet_t* valet = data::find_valet_for_change(id);
        if (!valet || valet->temporary)
            continue;
        if (const valet_ptr unit = system.companions.find_unit(id, false))
            gain_companion_exp(*unit, defeated, companion_share, sink, first);
        else
            gain_absent_exp(*valet, absent_share, companion_share, first);
    }
}

void count_companion_rolls(system_t& system, unit::unit_t& defeated,
                           const defeat_sink_t& sink)
{
    static const std::int32_t rolls = btconfig_int(config::entry::youriki_rolls, 1);
    unit::unit_t& unit = defeated;
    if (defeated.is_boss()) {
        for (const auto& [id, valet] : data::valet_map()) {
            const info::unitinf_t* row = info::find_unitinf(id);
            if (row && !row->guest)
                roll_companion_counter(system, id, unit, rolls, sink);
        }
        return;
    }
    if (data::active_valet_set().empty())
        return;
    each_live_unit_roll(system, unit, rolls, sink);
}

void take_money(unit::unit_t& defeated, const defeat_sink_t& sink)
{
    auto* enemy = defeated.as<enemy_unit_t>();
    if (!enemy)
        return;
    const std::int32_t m = enemy->take_all_money();
    if (m < 1)
        return;
    const std::int64_t current = std::max(data::party_money(), 0);
    const std::int64_t cap = btconfig_int(config::entry::money_limit, default_money_limit);
    const std::int64_t now = std::min(cap, current + m);
    if (now - current < 1)
        return;
    data::set_ivalue(data::ivalue::money, static_cast<std::int32_t>(now));
    sink.money(defeated, static_cast<std::int32_t>(now - current));
}

bool present_put_item(const unit::unit_t& unit, const data::item_t& item, std::int32_t kind,
                      const defeat_sink_t& sink)
{
    const info::unitinf_t* row = item.id != 0 ? info::find_unitinf(item.id) : nullptr;
    if (!row)
        return false;
    system_t& system = unit.system();
    const logic::place_result_t place =
        logic::find_place_near(unit.position(), unit.dir, logic::placement_t::of(system, *row));
    const horizontal_t at = place.found ? place.position : unit.position();
    auto handle = std::make_shared<int>(0);
    const std::int32_t mode = kind == put_kind::drop ? drop_mode::fallen : drop_mode::kept;
    const put_item_t put = put_item(system, *row, at, mode, item, handle);
    if (!put.item)
        return false;
    sink.item(unit, put.item, put.actor, std::move(handle));
    return true;
}

void process_defeat(unit::unit_t& defeated, unit::unit_t* defeating, const info::skillinf_t* row,
                    dead_reason reason, const defeat_sink_t& sink)
{
    system_t& system = defeated.system();
    if (defeated.has_passive(info::passive::darkens))
        sink.darkens();

    if (defeated.row().scenery) {
        system.pending_object.reset();
        drop_floor_object(system, defeated, reason, sink);
        return;
    }

    if ((defeated.is_boss() && !defeated.base_row().minor_boss) ||
        system.floor_info.kind() == info::floor_kind::small_room) {
        const stratum::grid_rect_t area = defeated.area();
        data::set_ivalue(data::ivalue::boss_x, area.x0 + area.width() / 2 - 2);
        data::set_ivalue(data::ivalue::boss_z, area.z0 + area.height() / 2 - 2);
        data::set_ivalue(data::ivalue::boss_direction, defeated.dir);
    }

    if (reason != defeat_reason::no_rewards) {
        if (!defeated.is_boss()) {
            system.population.enemy_defeated = true;
            data::defeated_kinds_for_change().insert(defeated.row().id);
        }
        if (reason < 3) {
            double e = defeat_exp_value(defeated);
            if (e > 0) {
                double factor = 1.0;
                if (const player_ptr player = system.active_player())
                    add_exp_bonus(*player, factor);
                each_unit_exp_bonus(system, factor);
                e *= factor;
            }
            share_exp(system, defeating, defeated, sink, e);
            if (in_party(defeating))
                count_companion_rolls(system, defeated, sink);
            take_money(defeated, sink);
        }
        dp_reward_step(system, defeated, defeating, row, sink);

        if (auto* enemy = defeated.as<enemy_unit_t>()) {
            for (const data::item_t& item : enemy->take_all_carried())
                present_put_item(defeated, item, put_kind::carried, sink);
        }

        const auto* npc = defeated.as<npc_unit_t>();
        if (!(npc && npc->get_ai().same_group_condition)) {
            const bool mutant = is_mutant_kind(defeated);
            if (defeated.flags.has(unit_flag::enemy) || mutant)
                record_defeat(system, defeated, mutant);
            mutant_drop(system, defeated, sink);
        }
    }
    apply_defeat_conditions(system, defeated, sink);
}

} // namespace pellmar::battle::act
