#include "data/info/learning.h"

#include "data/info/table_caches.h"
#include "data/info/tables.h"
#include "data/state/party.h"

#include <algorithm>

namespace pellmar::info {
namespace {

/// More species of companion than any skill asks for.
constexpr std::int32_t all_species = 99;

bool is_learned(const skill_entry_t& entry, std::int32_t level, std::int32_t rank)
{
    if (rank >= open_bound)
        return true;
    if (entry.comes_with_rank())
        return rank >= entry.until;
    return entry.from_level <= level && level < entry.until;
}

double mutation_factor(const growinf_t& growth, mutation_t mutation)
{
    if (mutation.great_mutant)
        return growth.great_mutant_factor;
    if (mutation.mutant)
        return growth.mutant_factor;
    return mutation.party_mutant ? growth.party_mutant_factor : 1.0;
}

} // namespace

skill_list_t expand_record_list(std::int32_t id, std::int32_t level, std::int32_t rank)
{
    skill_list_t learned;
    if (const masterinf_t* master = id != 0 ? find_masterinf(id) : nullptr) {
        for (const skill_entry_t& entry : master->entries) {
            if (entry.skill_id != 0 && is_learned(entry, level, rank))
                learned.push_back({entry});
        }
    }
    return learned;
}

deviltry_t build_deviltry_skill_list(std::int32_t species_count)
{
    std::vector<deviltryinf_t> rows(deviltry_rows().begin(), deviltry_rows().end());
    std::ranges::stable_sort(rows, {}, &deviltryinf_t::order);

    deviltry_t deviltry;
    for (const deviltryinf_t& row : rows) {
        const skillinf_t* skill = find_skillinf(row.id);
        if (!skill || row.count > species_count)
            continue;
        deviltry.skills.push_back({{.skill_id = row.id, .until = open_bound}});
        deviltry.max = std::max<std::int32_t>(deviltry.max, skill->dp_cost);
        deviltry.curve.try_emplace(skill->dp_cost, row.gain_rate);
    }
    return deviltry;
}

const deviltry_t& full_deviltry()
{
    auto& cached = detail::table_caches().full_deviltry;
    if (!cached)
        cached = build_deviltry_skill_list(all_species);
    return *cached;
}

stats_t compute_base_stats(const unitinf_t& row, std::int32_t level, mutation_t mutation)
{
    stats_t stats;
    std::ranges::copy(row.base_stats, stats.begin());
    if (const growinf_t* growth = find_growinf(row.growth_id)) {
        const double levels_gained = std::max(level, 1) - 1;
        const double factor = mutation_factor(*growth, mutation);
        for (std::size_t i = 0; i < stat::count; ++i)
            stats[i] = (stats[i] + growth->per_level[i] * levels_gained) * factor;
    }
    return stats;
}

} // namespace pellmar::info

namespace pellmar::data {
namespace {

/// The rows of a kind that the members teach one another at a level.
std::vector<const info::passiveinf_t*> partner_rows(info::passive kind, std::int32_t level)
{
    std::vector<const info::passiveinf_t*> rows;
    if (exist_map().size() < 2)
        return rows;
    for (const info::passiveinf_t& row : info::passiveinf_equal_range(passive_owner::partner)) {
        const bool in_range =
            info::low_half(row.arg_a) <= level && level < info::high_half(row.arg_a);
        const bool withdrawn =
            row.arg_c == info::open_bound ||
            (kind == info::passive::partner_skill && row.amount == info::open_bound);
        if (row.kind == kind && row.subject != 0 && in_range && !withdrawn)
            rows.push_back(&row);
    }
    return rows;
}

} // namespace

void apply_passive_entries(info::skill_list_t& list, info::passive kind, std::int32_t level,
                           bool enabled)
{
    for (const info::passiveinf_t* row : partner_rows(kind, level)) {
        const info::skill_entry_t entry{row->subject, info::low_half(row->arg_a),
                                        info::high_half(row->arg_a), row->amount};
        list.push_back({entry, row->arg_c, enabled});
    }
}

level_passive_map_t build_level_passive_map(std::int32_t level)
{
    level_passive_map_t map;
    for (const info::passiveinf_t* row : partner_rows(info::passive::partner_passive, level))
        map[row->subject].emplace(row->arg_c, row);
    return map;
}

bool passive_source_has(const level_passive_map_t& map, std::int32_t source, std::int32_t member)
{
    const auto found = map.find(source);
    return member != 0 && found != map.end() && found->second.contains(member);
}

bool growth_allows(const level_passive_map_t& map, std::int32_t source, std::int32_t member)
{
    const auto found = map.find(source);
    return found != map.end() && !found->second.contains(member);
}

} // namespace pellmar::data
