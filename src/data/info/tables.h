#pragma once

#include "data/info/floor_row.h"
#include "data/info/growth_rows.h"
#include "data/info/list_rows.h"
#include "data/info/passive_row.h"
#include "data/info/skill_row.h"
#include "data/info/unit_row.h"

#include <span>

/// The read-only tables. Each loads on first use and reads as empty when its file is bad. Rows
/// keep their addresses until `reset_tables`, and the finders answer null for an unknown id.
namespace pellmar::info {

std::span<const unitinf_t> unit_rows();
const unitinf_t* find_unitinf(std::int32_t id);

std::span<const skillinf_t> skill_rows();
/// The first row under the id.
const skillinf_t* find_skillinf(std::int32_t id);
/// All rows under exactly that id, in table order.
std::span<const skillinf_t> skillinf_equal_range(std::int32_t id);

std::span<const passiveinf_t> passiveinf_equal_range(std::int32_t owner_id);

std::span<const conditioninf_t> condition_rows();
const conditioninf_t* find_conditioninf(std::int32_t id);

std::span<const floorinf_t> floor_rows();
const floorinf_t* find_floorinf(std::int32_t id);
/// Also takes a stage id, for the first floor of that stage.
const floorinf_t* find_floorinf_or_serial(std::int32_t id);

const difficultyinf_t* find_difficultyinf(std::int32_t id);
/// The value of the script variable "Difficulty".
std::int32_t difficulty_id();
/// Its row; one that changes nothing when the table has none.
const difficultyinf_t& current_difficulty();

std::span<const levelinf_t> level_rows();
/// The experience at which a level begins: 0 below level 1, the largest int past the table.
std::int32_t level_exp_threshold(std::int32_t level);

const growinf_t* find_growinf(std::int32_t id);
const masterinf_t* find_masterinf(std::int32_t id);

/// What capturing the unit gives. A shape-changer's companion variant joins as that variant.
const captureinf_t* find_capture_record(std::int32_t unit_id);

std::span<const deviltryinf_t> deviltry_rows();
const deviltryinf_t* find_deviltryinf(std::int32_t skill_id);

std::span<const shopinf_t> shopinf_equal_range(std::int32_t id);
std::span<const exchangeinf_t> exchangeinf_equal_range(std::int32_t id);

/// The number of a unit in the catalogue of companions; 0 when it is not listed.
std::int32_t valet_race_number(std::int32_t unit_id);

/// Forgets all tables, texts and settings that were read from the game's files. Nothing that
/// points into them may be used afterwards, so the game state is reset as well.
void reset_tables();

} // namespace pellmar::info
