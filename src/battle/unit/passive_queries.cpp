#include "battle/unit/passive_queries.h"
#include "battle/system.h"

#include "battle/unit/unit.h"
#include "data/info/tables.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellmar::battle {
namespace {

/// Whether some row of the kind holds in every turn rather than in some.
bool any_every_turn(const unit_t& unit, info::passive kind)
{
    return unit.any_passive(kind, [](const info::passiveinf_t& row) { return row.subject < 1; });
}

/// 0 without rows of `kind`; 0 also when a row of `cancel` holds in every turn; else 1 when a
/// row of `kind` holds in every turn, and -1 when only in some.
int tempo(const unit_t& unit, info::passive kind, info::passive cancel, int every_turn)
{
    if (!unit.has_passive(kind))
        return 0;
    if (unit.has_passive(cancel) && any_every_turn(unit, cancel))
        return 0;
    return any_every_turn(unit, kind) ? every_turn : -every_turn;
}

void sort_once(std::vector<std::int32_t>& ids)
{
    std::ranges::sort(ids);
    ids.erase(std::ranges::unique(ids).begin(), ids.end());
}

} // namespace

int fast_tempo(const unit_t& unit)
{
    return tempo(unit, info::passive::fast, info::passive::slow, 1);
}

int slow_tempo(const unit_t& unit)
{
    return tempo(unit, info::passive::slow, info::passive::fast, -1);
}

double trap_chance(const unit_t& unit)
{
    double sum = 0.0;
    // Each term in single precision, the sum in double.
    for (const auto& [row, count] : unit.collect_passives(info::passive::trap_chance))
        sum += static_cast<float>(static_cast<float>(static_cast<unsigned>(count)) * row->rate);
    return sum;
}

double passive_value(const unit_t& unit, info::passive kind)
{
    double sum = 0;
    unit.any_passive(kind, [&](const info::passiveinf_t& row) {
        sum += row.amount;
        return false;
    });
    return sum;
}

float largest_amount(const unit_t& unit, info::passive kind)
{
    float best = 0;
    unit.any_passive(kind, [&](const info::passiveinf_t& row) {
        // A NaN never compares greater, so it never wins.
        if (row.amount > best)
            best = row.amount;
        return false;
    });
    return best;
}

std::vector<std::int32_t> passive_subjects(const unit_t& unit, info::passive kind)
{
    std::vector<std::int32_t> ids;
    if (!unit.has_passive(kind))
        return ids;
    unit.any_passive(kind, [&](const info::passiveinf_t& row) {
        if (row.subject != 0)
            ids.push_back(row.subject);
        return false;
    });
    sort_once(ids);
    return ids;
}

const info::passiveinf_t* find_passive(const unit_t& unit, info::passive kind,
                                       std::int32_t subject)
{
    const info::passiveinf_t* found = nullptr;
    unit.any_passive(kind, [&](const info::passiveinf_t& row) {
        if (row.subject == subject)
            found = &row;
        return found != nullptr;
    });
    return found;
}

data::passive_counts_t range_growth(const unit_t& unit, const info::skillinf_t& skill)
{
    if (!skill.range_grows)
        return {};
    return unit.collect_passives(info::passive::range_growth);
}

data::passive_counts_t attack_growth_passives(const unit_t& unit)
{
    const unit::attack_band_t band = unit.attack_band();
    const info::skillinf_t* row = band.row ? band.row : info::find_skillinf(band.skill_id);
    return row ? range_growth(unit, *row) : data::passive_counts_t{};
}

Interface::aura_param_t aura_size(const unit_t& unit)
{
    if (!unit.has_passive(info::passive::aura_size))
        return {};
    Interface::aura_param_t size{0.0f, 0.0f};
    unit.any_passive(info::passive::aura_size, [&](const info::passiveinf_t& row) {
        size.a = std::max(size.a, row.amount);
        size.b = std::max(size.b, row.rate);
        return false;
    });
    return size;
}

std::vector<Interface::aura_entry_t> condition_auras(const unit_t& unit)
{
    std::vector<Interface::aura_entry_t> auras;
    if (unit.is_lurking() || !unit.has_passive(info::passive::condition_effect))
        return auras;
    const Interface::aura_param_t size = aura_size(unit);
    unit.any_passive(info::passive::condition_effect, [&](const info::passiveinf_t& row) {
        if (row.subject != 0)
            auras.push_back({row.subject, size});
        return false;
    });
    return auras;
}

std::vector<std::int32_t> badge_ids(const unit_t& unit)
{
    std::vector<std::int32_t> ids;
    // The bogey's passives are the party's, and so are the badges that they give.
    if (unit.is_bogey())
        return ids;
    if (!unit.is_lurking() && unit.has_passive(info::passive::badge)) {
        unit.any_passive(info::passive::badge, [&](const info::passiveinf_t& row) {
            for (const std::int32_t id : {row.subject, row.arg_a}) {
                if (id != 0)
                    ids.push_back(id);
            }
            return false;
        });
    }
    // The player bears the mark of a floor where hunger runs faster.
    if (unit.is_player() && unit.system().floor_info.special.has(special_content_t::famine))
        ids.push_back(condition_id::famine);
    sort_once(ids);
    return ids;
}

trap_quota_t trap_quota_scan(const unit_t& unit, std::int32_t traps_on_floor)
{
    constexpr std::int32_t no_interval = std::numeric_limits<std::int32_t>::max();
    std::int32_t count = traps_on_floor;
    trap_quota_t quota{.added = 0, .interval = no_interval};
    if (unit.has_passive(info::passive::lays_traps)) {
        unit.any_passive(info::passive::lays_traps, [&](const info::passiveinf_t& row) {
            const std::int64_t room = std::int64_t{row.arg_b} - count;
            // A row whose count is negative lays nothing, but its interval still counts.
            std::int64_t laid = 0;
            if (room < row.arg_a)
                laid = room;
            else if (row.arg_a >= 0)
                laid = row.arg_a;
            if (laid > 0) {
                count += static_cast<std::int32_t>(laid);
                quota.added += static_cast<std::int32_t>(laid);
            }
            quota.interval = std::min(quota.interval, row.subject);
            return false;
        });
    }
    if (quota.interval == no_interval)
        quota.interval = 1;
    return quota;
}

void for_each_missing_permanent_condition(
    const unit_t& unit, const std::function<void(const info::conditioninf_t&)>& grant)
{
    if (!unit.has_passive(info::passive::permanent_condition))
        return;
    unit.any_passive(info::passive::permanent_condition, [&](const info::passiveinf_t& row) {
        if (!unit.has_condition(row.subject)) {
            if (const info::conditioninf_t* condition = info::find_conditioninf(row.subject))
                grant(*condition);
        }
        return false;
    });
}

} // namespace pellmar::battle
