#include "data/passive/condition_table.h"

#include "corex/formats/binary_writer.h"
#include "corex/formats/tagged_value.h"
#include "data/info/tables.h"
#include "data/state/status.h"

#include <algorithm>

namespace pellmar::data {
namespace {

/// A condition of n turns is still there when they have run down to 0.
constexpr double expiry_turns = -0.1;

void sort_unique(std::vector<std::int32_t>& ids)
{
    std::ranges::sort(ids);
    ids.erase(std::ranges::unique(ids).begin(), ids.end());
}

/// True when that ends the entry.
bool run_down(condition_entry_t& entry, double turns)
{
    entry.turns -= turns;
    return entry.turns < expiry_turns;
}

double tick_speed(std::int32_t id, const condition_tick_t& tick)
{
    double speed = 1.0;
    for (const auto& [row, count] : tick.speeds) {
        if (row->subject == id)
            speed += count * static_cast<double>(row->amount);
    }
    return tick.halved && id != condition_id::sleep ? speed * 0.5 : speed;
}

const condition_table_t* conditions_of(const passive_sources_t& sources)
{
    const bool party_stands_in =
        !sources.conditions && is_party_passive_table(sources.own) && has_status();
    return party_stands_in ? &status().conditions : sources.conditions;
}

/// Every row of the kind, as often as it applies.
std::vector<const info::passiveinf_t*> gather(info::passive kind, const passive_sources_t& sources)
{
    std::vector<const info::passiveinf_t*> rows;
    const auto add_table = [&](const passive_table_t* table) {
        for (const passive_t& entry : table ? table->of_kind(kind) : std::span<const passive_t>())
            rows.insert(rows.end(), entry.count, entry.row);
    };

    add_table(sources.own);
    if (const condition_table_t* conditions = conditions_of(sources)) {
        for (const condition_entry_t& entry : conditions->entries()) {
            if (entry.row->kind == kind)
                rows.push_back(entry.row);
        }
    }
    add_table(sources.appended);
    return rows;
}

} // namespace

std::vector<std::int32_t> condition_table_t::ids() const
{
    std::vector<std::int32_t> ids;
    for (const condition_entry_t& entry : entries_)
        ids.push_back(entry.id());
    sort_unique(ids);
    return ids;
}

bool condition_table_t::has(std::int32_t condition_id) const
{
    return std::ranges::find(entries_, condition_id, &condition_entry_t::id) != entries_.end();
}

bool condition_table_t::contains(info::passive kind) const
{
    return std::ranges::any_of(
        entries_, [kind](const condition_entry_t& entry) { return entry.row->kind == kind; });
}

condition_change_t condition_table_t::add(const info::conditioninf_t& condition, double turns)
{
    const auto rows = info::passiveinf_equal_range(condition.id);
    if (rows.empty())
        return {};
    condition_change_t change{true, ids()};
    for (const info::passiveinf_t& row : rows)
        insert({&row, &condition, turns});
    return change;
}

// Mend: the same passive row put on again keeps the larger value, and only that row; merging
// by kind and condition would fold two rows of one kind (two resistances of one condition, say)
// into one and lose the other.
void condition_table_t::insert(const condition_entry_t& entry)
{
    const auto held = std::ranges::find(entries_, entry.row, &condition_entry_t::row);
    if (held != entries_.end())
        held->turns = std::max(held->turns, entry.turns);
    else
        entries_.push_back(entry);
}

condition_change_t condition_table_t::remove_if(const std::function<bool(condition_entry_t&)>& ends)
{
    condition_change_t change;
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        if (!ends(*entry)) {
            ++entry;
            continue;
        }
        if (!change.changed)
            change = {true, ids()};
        entry = entries_.erase(entry);
    }
    return change;
}

condition_change_t condition_table_t::remove(std::int32_t condition_id)
{
    return remove_if([=](const condition_entry_t& entry) { return entry.id() == condition_id; });
}

condition_change_t condition_table_t::remove_curable()
{
    return remove_if([](const condition_entry_t& entry) { return entry.row->curable; });
}

condition_change_t condition_table_t::clear()
{
    return remove_if([](const condition_entry_t&) { return true; });
}

condition_update_t condition_table_t::update_conditions()
{
    const bool changed = remove_if([](const condition_entry_t& entry) {
                             return entry.turns < expiry_turns;
                         }).changed;
    return {changed, ids()};
}

condition_move_t condition_table_t::move_transferable(condition_table_t& to, bool to_companion)
{
    if (&to == this)
        return {};
    std::vector<std::int32_t> to_before = to.ids();
    condition_change_t change = remove_if([&](const condition_entry_t& entry) {
        const info::conditioninf_t& condition = *entry.condition;
        if (!condition.transferable || (to_companion && condition.not_on_companions))
            return false;
        to.insert(entry);
        return true;
    });
    if (!change.changed)
        return {};
    return {true, std::move(change.ids_before), std::move(to_before)};
}

condition_change_t condition_table_t::tick(std::int32_t condition_id)
{
    return remove_if([=](condition_entry_t& entry) {
        return entry.id() == condition_id && run_down(entry, 1.0);
    });
}

condition_change_t condition_table_t::advance(const condition_tick_t& tick,
                                              std::vector<std::int32_t>* reported)
{
    condition_change_t change = remove_if([&](condition_entry_t& entry) {
        const info::conditioninf_t& condition = *entry.condition;
        if (condition.never_ticks || (condition.follows_player && tick.frozen))
            return false;
        const bool ended = run_down(entry, tick_speed(entry.id(), tick));
        if (ended && condition.follows_player && reported)
            reported->push_back(entry.id());
        return ended;
    });
    if (reported)
        sort_unique(*reported);
    return change;
}

void condition_table_t::store(binary_writer_t& writer) const
{
    const auto table = writer.array();
    for (const condition_entry_t& entry : entries_) {
        const auto fields = writer.array();
        writer.put(entry.id());
        writer.put(entry.row - info::passiveinf_equal_range(entry.id()).data());
        writer.put(entry.turns);
    }
}

condition_table_t condition_table_t::restore(const tagged_value_t& stored)
{
    condition_table_t table;
    for (const tagged_value_t& element : stored.elements()) {
        std::int32_t id = 0;
        std::uint32_t row_number = 0;
        double turns = 0;
        tagged_cursor_t(element) >> id >> row_number >> turns;

        const info::conditioninf_t* condition = info::find_conditioninf(id);
        const auto rows = info::passiveinf_equal_range(id);
        if (condition && row_number < rows.size())
            table.insert({&rows[row_number], condition, turns});
    }
    return table;
}

// Mend: the unit's own table counts also when it has no condition table to read (the party
// before its status record exists), as it does for the walks and the collections below.
bool has_unit_effect(info::passive kind, const passive_sources_t& sources)
{
    const condition_table_t* conditions = conditions_of(sources);
    return (sources.own && sources.own->contains(kind)) ||
           (conditions && conditions->contains(kind)) ||
           (sources.appended && sources.appended->contains(kind));
}

bool has_unit_effect(info::passive kind, const passive_sources_t& sources,
                     const passive_visitor_t& visit)
{
    return std::ranges::any_of(gather(kind, sources),
                               [&](const info::passiveinf_t* row) { return visit(*row); });
}

passive_counts_t collect_unit_effects(info::passive kind, const passive_sources_t& sources)
{
    passive_counts_t counts;
    for (const info::passiveinf_t* row : gather(kind, sources))
        ++counts[row];
    return counts;
}

} // namespace pellmar::data
