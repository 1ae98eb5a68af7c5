#include "data/passive/passive_table.h"

#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/state/game_data.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "data/valet/youkon.h"

#include <algorithm>

namespace pellmar::data {
namespace {

/// Each youkon part has so many owner ids to itself.
constexpr std::int32_t youkon_part_span = 0x100;

info::passive kind_of(const passive_t& entry)
{
    return entry.row->kind;
}

/// All that the party's table depends on.
struct party_stamp_t {
    std::int32_t revision = 0;
    std::int32_t best_level = 0;
    std::size_t member_count = 0;

    bool operator==(const party_stamp_t&) const = default;
};

struct party_cache_t {
    party_stamp_t stamp;
    shared_passive_table_t table;
};

party_cache_t& party_cache()
{
    static party_cache_t cache;
    return cache;
}

void add_partner_passives(passive_table_t& table, std::int32_t level)
{
    if (exist_map().size() < 2)
        return;
    table.add_rows_of(passive_owner::partner);
    for (const auto& [support_id, members] : build_level_passive_map(level))
        table.add_rows_of(support_id);
}

} // namespace

void passive_table_t::add(const info::passiveinf_t& row, unsigned count)
{
    const auto same_kind = std::ranges::equal_range(entries_, row.kind, {}, kind_of);
    const auto same_row = std::ranges::find(same_kind, &row, &passive_t::row);
    if (same_row != same_kind.end())
        same_row->count += count;
    else
        entries_.insert(same_row, {&row, count});
}

void passive_table_t::add_rows_of(std::int32_t owner_id)
{
    for (const info::passiveinf_t& row : info::passiveinf_equal_range(owner_id))
        add(row);
}

void passive_table_t::add_rows_of(const info::skill_list_t& learned)
{
    for (const info::learned_skill_t& skill : learned)
        add_rows_of(skill.id());
}

void passive_table_t::add_all(const passive_table_t& other)
{
    for (const passive_t& entry : other.entries_)
        add(*entry.row, entry.count);
}

std::span<const passive_t> passive_table_t::of_kind(info::passive kind) const
{
    const auto [first, last] = std::ranges::equal_range(entries_, kind, {}, kind_of);
    return {first, last};
}

bool passive_table_t::has_subject(info::passive kind, std::int32_t subject) const
{
    return std::ranges::any_of(
        of_kind(kind), [subject](const passive_t& entry) { return entry.row->subject == subject; });
}

bool passive_table_t::for_each(info::passive kind, const passive_visitor_t& visit) const
{
    for (const passive_t& entry : of_kind(kind)) {
        for (unsigned i = 0; i < entry.count; ++i) {
            if (visit(*entry.row))
                return true;
        }
    }
    return false;
}

passive_counts_t passive_table_t::sum(info::passive kind) const
{
    passive_counts_t counts;
    for (const passive_t& entry : of_kind(kind))
        counts[entry.row] += static_cast<int>(entry.count);
    return counts;
}

passive_table_t build_passive_map(const item_t& item)
{
    passive_table_t table;
    if (item.empty())
        return table;
    table.add_rows_of(item.id);
    for (const std::int32_t ability : item.ability_ids())
        table.add_rows_of(ability);
    return table;
}

passive_table_t unit_passive_table(const info::unitinf_t& row, const info::skill_list_t& learned,
                                   bool transformed)
{
    passive_table_t table;
    table.add_rows_of(row.id);
    table.add_rows_of(learned);
    if (transformed && !row.plain_when_transformed)
        table.add_rows_of(condition_id::transformed);
    return table;
}

passive_table_t companion_passive_table(const info::unitinf_t& row,
                                        const info::skill_list_t& learned, bool transformed)
{
    passive_table_t table = unit_passive_table(row, learned, transformed);
    for (std::int32_t part = 1; part < youkon_total; ++part) {
        const std::int32_t points = std::min(valet_youkon(row.id, part), youkon_part_span - 1);
        for (std::int32_t point = 1; point <= points; ++point)
            table.add_rows_of(passive_owner::youkon + part * youkon_part_span + point);
    }
    return table;
}

passive_table_t member_passive_table(std::int32_t member)
{
    passive_table_t table;
    if (member == 0)
        return table;

    const std::int32_t level = player_record().best_level;
    table.add_rows_of(member);
    table.add_rows_of(info::expand_record_list(member, level));
    add_partner_passives(table, level);
    for (const item_t& item : party_items()) {
        if (item.is_worn() && item.wearer == member)
            table.add_all(build_passive_map(item));
    }
    return table;
}

shared_passive_table_t party_passive_table()
{
    party_cache_t& cache = party_cache();
    const party_stamp_t now{revision(), player_record().best_level, exist_map().size()};
    if (cache.stamp != now)
        cache = {now, std::make_shared<passive_table_t>(member_passive_table(active_player_id()))};
    return cache.table;
}

bool is_party_passive_table(const passive_table_t* table)
{
    return table && table == party_cache().table.get();
}

info::stats_t passive_stat_bonus(const passive_counts_t& counts, const info::stats_t& base)
{
    info::stats_t bonus{};
    for (const auto& [row, count] : counts) {
        const auto stat = static_cast<std::size_t>(row->subject);
        if (row->kind == info::passive::stat_bonus && stat < info::stat::count)
            bonus[stat] += (row->rate * base[stat] + row->amount) * count;
    }
    return bonus;
}

} // namespace pellmar::data
