#include "data/info/drop_tables.h"

#include "corex/code_page.h"
#include "corex/formats/fld.h"
#include "corex/text.h"
#include "data/info/table_caches.h"
#include "data/info/tables.h"
#include "data/numbered_document.h"
#include "data/state/dungeon.h"

#include <set>

namespace pellmar::info {
namespace {

using drop_table_t = fld_t<droppedinf_t>;

/// The dungeons that have a drop table of their own.
enum class drop_dungeon { ordinary, first_maze, second_maze, solitude };

drop_dungeon current_drop_dungeon()
{
    const data::special_dungeon_t& dungeon = data::special_dungeon();
    switch (dungeon.kind) {
    case data::dungeon_kind::maze:
        return dungeon.grade > 1 ? drop_dungeon::second_maze : drop_dungeon::first_maze;
    case data::dungeon_kind::solitude: return drop_dungeon::solitude;
    default: return drop_dungeon::ordinary;
    }
}

const drop_table_t& drop_table(const std::string& name)
{
    static std::map<std::string, drop_table_t> tables;
    return tables.try_emplace(name, utf8_to_wide(name)).first->second;
}

bool counts_in(const droppedinf_t& row, drop_dungeon dungeon)
{
    const std::array counts = {row.in_dungeons, row.in_first_maze, row.in_second_maze,
                               row.in_solitude};
    return counts[static_cast<std::size_t>(dungeon)];
}

bool suits_placement_level(const droppedinf_t& row, std::int32_t level)
{
    return !(level < 0 ? row.not_below_zero : level == 0 ? row.not_at_zero : row.not_above_zero);
}

/// The rows of a list that hold here. What the difficulty says about an id is final.
std::vector<const droppedinf_t*> rows_in_force(drop_list list, std::int32_t difficulty)
{
    const drop_dungeon dungeon = current_drop_dungeon();
    const std::int32_t placement_level = data::special_dungeon().placement_level();
    const auto belongs = [&](const droppedinf_t& row) {
        return row.list == list && suits_placement_level(row, placement_level);
    };

    std::vector<const droppedinf_t*> rows;
    std::set<std::int32_t> overridden;
    for (const droppedinf_t& row : drop_table(difficulty_drop_table_name(difficulty))) {
        if (belongs(row) && counts_in(row, dungeon)) {
            rows.push_back(&row);
            overridden.insert(row.id);
        }
    }
    for (const droppedinf_t& row : drop_table(dungeon_drop_table_name())) {
        if (belongs(row) && !overridden.contains(row.id))
            rows.push_back(&row);
    }
    return rows;
}

weighted_rows_t entries_at(drop_list list, std::int32_t level, std::int32_t difficulty, bool always)
{
    weighted_rows_t table;
    for (const droppedinf_t* entry : rows_in_force(list, difficulty)) {
        const double weight = entry->weight_at(level);
        const unitinf_t* row = find_unitinf(entry->id);
        if (entry->always == always && weight > 0 && row)
            table.add(weight, *row);
    }
    return table;
}

/// The object of "btParam" that belongs to a skill.
const tagged_value_t& skill_parameters(std::int32_t skill_id)
{
    auto& document = detail::table_caches().skill_parameters;
    if (!document)
        document = data::load_numbered_document(u"btParam");
    return (*document)[std::to_string(skill_id & ~extra_rows_bit)];
}

const tagged_value_t* nth_list(const tagged_value_t& lists, std::size_t number)
{
    const auto all = lists.elements();
    if (all.empty())
        return nullptr;
    const auto rest = all.subspan(std::min(number, all.size() - 1));
    const auto found = std::ranges::find_if(rest, &tagged_value_t::is_object);
    return found != rest.end() ? &*found : nullptr;
}

} // namespace

void weighted_rows_t::add(double weight, const unitinf_t& row)
{
    entries.push_back({weight, &row});
    total += weight;
}

weighted_rows_t select_entries(drop_list list, std::int32_t level, std::int32_t difficulty)
{
    return entries_at(list, level, difficulty, false);
}

std::vector<const unitinf_t*> fixed_entries(drop_list list, std::int32_t level,
                                            std::int32_t difficulty)
{
    std::vector<const unitinf_t*> rows;
    for (const weighted_row_t& entry : entries_at(list, level, difficulty, true).entries)
        rows.push_back(entry.row);
    return rows;
}

std::string dungeon_drop_table_name()
{
    constexpr std::array names = {"droppedinf_nml_dungeon_t", "droppedinf_kaeraz1_t",
                                  "droppedinf_kaeraz2_t", "droppedinf_kodoku1_t"};
    return names[static_cast<std::size_t>(current_drop_dungeon())];
}

std::string difficulty_drop_table_name(std::int32_t difficulty)
{
    if (difficulty >= 2)
        return "droppedinf_nightmare_t";
    if (difficulty <= -2)
        return "droppedinf_veryeasy_t";
    return difficulty == 0 ? "droppedinf_normal_t" : "droppedinf_easy_t";
}

weighted_rows_t deliverable_table(std::int32_t skill_id, std::size_t number, bool split)
{
    weighted_rows_t table;
    const tagged_value_t* list = nth_list(skill_parameters(skill_id)["deliverable"], number);
    if (!list)
        return table;

    for (const auto& [key, value] : list->members()) {
        const double weight = leading_real(key);
        if (!(weight > 0))
            continue;
        const auto ids = value.is_array() ? value.elements() : std::span(&value, 1);
        for (const tagged_value_t& stored : ids) {
            const std::int32_t id = stored.value_or(0);
            if (const unitinf_t* row = id != 0 ? find_unitinf(id) : nullptr)
                table.add(split ? weight / static_cast<double>(ids.size()) : weight, *row);
        }
    }
    return table;
}

std::size_t deliverable_list_count(std::int32_t skill_id)
{
    return skill_parameters(skill_id)["deliverable"].elements().size();
}

const tagged_value_t& skill_parameter_object(std::int32_t skill_id)
{
    return skill_parameters(skill_id);
}

double skill_area_ratio(std::int32_t skill_id)
{
    return skill_parameters(skill_id)["area-ratio"].value_or(0.25);
}

const unitinf_t* draw_weighted(xorshift64_t& stream, const weighted_rows_t& table)
{
    if (table.entries.empty() || !(table.total > 0))
        return nullptr;
    double left = Xorshift::uniform_real(stream, 0.0, table.total);
    for (const weighted_row_t& entry : table.entries) {
        if (entry.weight >= left)
            return entry.row;
        left -= entry.weight;
    }
    return table.entries.back().row;
}

} // namespace pellmar::info
