#pragma once

#include "corex/formats/tagged_value.h"
#include "corex/random.h"
#include "data/info/list_rows.h"

#include <string>
#include <vector>

namespace pellmar::info {

struct unitinf_t;

struct weighted_row_t {
    double weight = 0;
    const unitinf_t* row = nullptr; ///< Never null in a table.
};

/// Unit rows to draw from.
struct weighted_rows_t {
    std::vector<weighted_row_t> entries;
    double total = 0;

    void add(double weight, const unitinf_t& row);
};

/// One row of `table`, each as likely as its weight; null from an empty table.
const unitinf_t* draw_weighted(xorshift64_t& stream, const weighted_rows_t& table);

/// What is drawn for a floor of `level` in the current dungeon: the difficulty's table, then
/// whatever the dungeon's own table adds. Stoppers also go by the dungeon's placement level.
weighted_rows_t select_entries(drop_list list, std::int32_t level, std::int32_t difficulty);

/// What every such floor holds once, from the same two tables.
std::vector<const unitinf_t*> fixed_entries(drop_list list, std::int32_t level,
                                            std::int32_t difficulty);

/// The names of those two tables.
std::string dungeon_drop_table_name();
std::string difficulty_drop_table_name(std::int32_t difficulty);

/// List `number` of the units or items that a skill brings, from "btParam"; the last list when
/// there are fewer. With `split`, ids that are given together share their weight.
weighted_rows_t deliverable_table(std::int32_t skill_id, std::size_t number, bool split = false);

/// How many deliverable lists the skill has.
std::size_t deliverable_list_count(std::int32_t skill_id);

/// The object of "btParam" that belongs to a skill; empty when it has none.
const tagged_value_t& skill_parameter_object(std::int32_t skill_id);

/// The share of its area that a scattering skill fills.
double skill_area_ratio(std::int32_t skill_id);

} // namespace pellmar::info
